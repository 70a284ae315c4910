#pragma once

// The one table of the values the scenes set: every number the game's rules leave to the
// forest's makers, each with the reason for it. Code reads these constants; nothing else in the
// game hard-codes a tuning number that belongs to a scene.

namespace acorn::chosen {

// ---------------------------------------------------------------- player movement and camera

// ---------------------------------------------------------------- forests

// ---------------------------------------------------------------- items and houses

// How many of each collectible a forest holds. Summer is the season of plenty; winter keeps
// roughly half, so storing food before the cold matters.
struct ItemCounts {
  int berries, mushrooms, acorns, toadstools, branches;
};
inline constexpr ItemCounts kSummerItems{60, 40, 50, 15, 60};
inline constexpr ItemCounts kWinterItems{30, 20, 25, 8, 35};
// The golden acorns of the summer forest: the game's fixed limit of thirty, all placed.
inline constexpr int kGoldCorns = 30;
// Ice acorns of the winter forest; every other one lies under a snow heap, so digging pays.
inline constexpr int kIceCorns = 20;
// Winter items that also lie under a heap: a few, so a heap is a small surprise.
inline constexpr int kBuriedWinterItems = 10;
// Items spread over the walkable middle of the forest, away from its edges.
inline constexpr float kItemAreaHalfSize = 105.0f;

// What each kind is worth. Eating value (quality) restores health and satiety; points are the
// food units a house stores. Berries are common and light, acorns keep best, mushrooms feed
// most; a toadstool poisons (negative quality); a branch adds nest durability when repairing.
struct ItemValues {
  int quality;
  int points;
  float spawnChance;
  float spawnInterval;
  float pickScale;
};
inline constexpr ItemValues kBerryValues{10, 10, 0.5f, 10.0f, 0.8f};
inline constexpr ItemValues kMushroomValues{15, 12, 0.4f, 15.0f, 0.7f};
inline constexpr ItemValues kAcornValues{8, 15, 0.5f, 12.0f, 0.8f};
inline constexpr ItemValues kToadstoolValues{-15, 0, 0.5f, 20.0f, 0.7f};
inline constexpr ItemValues kBranchValues{10, 0, 0.6f, 10.0f, 0.6f};
// A house holds a comfortable winter's stock; twenty branches make a nest.
inline constexpr int kHouseMaxFood = 20;
inline constexpr int kHouseCompleteNest = 20;
// 1, not the default 10: with 10 the heap would only feed a player missing more than 100 of
// hunger or health, which never happens, and the food heap would be useless.
inline constexpr float kFoodFromHeapMultiplier = 1.0f;

// ---------------------------------------------------------------- seasons and winter

// ---------------------------------------------------------------- quests

}  // namespace acorn::chosen
