#pragma once

#include "core/GameTypes.h"
#include "platform/core/Component.h"

namespace acorn {

// Unlocks the achievements whose moments the game can tell: the quest events (a meal, a hunt,
// a house, a mate, a golden or ice acorn, an explored region, the child's growth), a level
// gained, a glide begun and ended, a snow heap dug and a winter lived through. Only a
// signed-in player earns them.
class AchievementsTracker : public platform::Component {
 public:
  void Start() override;
  void Update() override;
  // The achievement a quest event earns, or -1 for none.
  static int AchievementFor(QuestEvent event);

 private:
  void Achieve(AchievementsEvent event);
  int lastLevel_ = -1;
  int lastSeason_ = -1;
  bool gliding_ = false;
};

}  // namespace acorn
