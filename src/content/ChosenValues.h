#pragma once

// The one table of the values the scenes set: every number the game's rules leave to the
// forest's makers, each with the reason for it. Code reads these constants; nothing else in the
// game hard-codes a tuning number that belongs to a scene.

namespace acorn::chosen {

// ---------------------------------------------------------------- player movement and camera

// ---------------------------------------------------------------- forests

// Both forests grow from this seed, so a player who knows where the old oak stood in summer
// finds it again under the snow, and every run of the game walks the same woods.
inline constexpr unsigned kForestSeed = 20261;

// Enough trees that the squirrel is never more than a short dash from a trunk to flee up, few
// enough that the glide paths between crowns stay open.
inline constexpr int kTreeCount = 195;
// Trunks stand at least this far apart so the squirrel can run between them and the crowns
// do not melt into one green roof.
inline constexpr float kTreeSpacing = 5.5f;
// Boulders to hide behind and jump from; a handful per clearing.
inline constexpr int kRockCount = 40;
// Nothing grows right outside a house door: the player must see the hollow from its clearing.
inline constexpr float kHouseClearing = 8.0f;
// Houses are spread over the wood so that carrying food home is a real journey.
inline constexpr float kHouseSpacing = 45.0f;
// The first house stands within this distance (along each axis) of the middle of the wood, a
// little farther when the middle is hilly, so the squirrel wakes
// with forest on every side and every direction leads somewhere.
inline constexpr float kFirstHouseFromMiddle = 20.0f;
// The squirrel wakes on open ground a few steps in front of the first house's door.
inline constexpr float kStartBeforeFirstHouse = 5.0f;
// A house stands on nearly level ground: at most this rise across its footprint, in metres.
inline constexpr float kHouseMaxRise = 1.2f;
// Ponds are filled to this share of their depth; the rest is the muddy bank to drink from.
inline constexpr float kPondFill = 0.55f;

// Leaves drop pixels below this alpha: low, so the crowns look full; the camera raises its own
// copy of the value to see through a crown between it and the squirrel.
inline constexpr float kCrownCutout = 0.15f;
// Beyond this distance a tree is drawn with its plain trunk and coarse crown; nearer, with
// every limb. Scaled by the quality setting's detail bias.
inline constexpr float kTreeDetailDistance = 45.0f;
// The wood fades into mist before its edge; nothing beyond the mist is drawn.
inline constexpr float kSummerFogStart = 35.0f;
inline constexpr float kSummerFogEnd = 140.0f;
// Winter air is thick with snow: the mist comes closer.
inline constexpr float kWinterFogStart = 25.0f;
inline constexpr float kWinterFogEnd = 115.0f;
inline constexpr float kViewDistanceBeyondFog = 10.0f;

// Effects sit above the music so a click or a wolf's bite is always heard.
inline constexpr float kEffectVolume = 0.8f;
// The season tracks are a quiet bed under the forest's sounds.
inline constexpr float kSeasonTrackVolume = 0.35f;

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
