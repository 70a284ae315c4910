#pragma once

// The one table of the values the scenes set: every number the game's rules leave to the
// forest's makers, each with the reason for it. Code reads these constants; nothing else in the
// game hard-codes a tuning number that belongs to a scene.

namespace acorn::chosen {

// ---------------------------------------------------------------- player movement and camera

// ---------------------------------------------------------------- forests

// ---------------------------------------------------------------- items and houses

// ---------------------------------------------------------------- seasons and winter

// ---------------------------------------------------------------- quests

}  // namespace acorn::chosen
