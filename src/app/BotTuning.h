#pragma once

// Shared by the files of the bot only: how it reads the game's bars and how long it keeps at
// things, and a few small readings of the scene.

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "core/Managers.h"
#include "platform/physics/Collider.h"
#include "ui/WindowManager.h"
#include "world/ItemScript.h"

namespace acorn::bot {

// How the bot reads its bars: below these shares of the maximum it sees to the need first.
inline constexpr float kHungryShare = 0.4f;
inline constexpr float kFullShare = 0.9f;  // a hurt squirrel eats until it is this full
inline constexpr float kSleepyShare = 0.25f;
// The season's last minutes are spent at home so the change comes with a sleep in the nest.
inline constexpr float kSeasonEndMinutes = 1.0f;
// A goal is kept at least this long, so the bot does not dither between two.
inline constexpr double kThinkInterval = 0.5;
inline constexpr double kScanInterval = 5.0;
// Inside a hollow: this near the way out it should be offered; else a step back of this long.
inline constexpr float kInExitZone = 0.6f;
inline constexpr double kStepBackFor = 0.8;
// Food or water it can't get to in this long is given up for a while.
inline constexpr double kGiveUpAfter = 45.0;
inline constexpr double kGiveUpFor = 40.0;
// Whatever the goal, a climb and a glide now and then, as a player does for the fun of it.
inline constexpr double kClimbEvery = 150.0;
inline constexpr double kClimbFor = 4.0;
inline constexpr double kClimbSearch = 25.0;
// Stuck: less than this far in this long with the stick forward.
inline constexpr float kStuckDistance = 0.6f;
inline constexpr double kStuckCheck = 1.5;
inline constexpr double kUnstickFor = 0.8;
// Fights: a weak animal this close is attacked; a strong one this close is run from.
inline constexpr float kFightRange = 10.0f;
inline constexpr float kFleeRange = 14.0f;
inline constexpr float kBite = 2.2f;
// A fight is taken when the bot would win in under this share of the time the animal needs,
// and only with some health left.
inline constexpr float kFightMargin = 0.6f;
// Health is counted in points, not as a share: a squirrel of a high level has a large maximum
// that only sleep fills, and 35 points is what a few bites take away at any level.
inline constexpr int kHurtHealth = 35;
// The child's buttons are pressed at most this often.
inline constexpr double kChildCareEvery = 4.0;

inline float Flat(glm::vec3 v) {
  v.y = 0.0f;
  return glm::length(v);
}

// An item lying where a player sees it and can walk into it.
inline bool Shown(const ItemScript& item) {
  if (item.state != ItemState::IDLE || !item.isActiveAndEnabled()) return false;
  return item.collider && item.collider->isActiveAndEnabled();
}

inline const char* GoalName(int goal) {
  static constexpr const char* kNames[] = {"none", "drink", "eat",   "sleep", "store", "gather",
                                           "mate", "child", "fight", "flee",  "climb"};
  return kNames[goal];
}

inline WindowManager* Windows() {
  return Managers::windowManager.get();
}

}  // namespace acorn::bot
