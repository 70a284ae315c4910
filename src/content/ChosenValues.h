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
inline constexpr int kTreeCount = 180;
// Trunks stand at least this far apart so the squirrel can run between them and the crowns
// do not melt into one green roof.
inline constexpr float kTreeSpacing = 6.0f;
// Boulders to hide behind and jump from; a handful per clearing.
inline constexpr int kRockCount = 40;
// Nothing grows right outside a house door: the player must see the hollow from its clearing.
inline constexpr float kHouseClearing = 8.0f;
// Houses are spread over the wood so that carrying food home is a real journey.
inline constexpr float kHouseSpacing = 45.0f;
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

// ---------------------------------------------------------------- seasons and winter

// ---------------------------------------------------------------- quests

}  // namespace acorn::chosen
