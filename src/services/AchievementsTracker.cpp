/*
 * Turns game progress into achievement events, all of which leave through Achieve. Quest events
 * are pushed in by the callback that Start hangs on the quest spawner, while level, season and
 * gliding are polled by Update. The polled values are compared with those of the frame before, so
 * each is reported on its change and not on every frame it lasts.
 */
#include "services/AchievementsTracker.h"

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/core/World.h"
#include "player/PlayerMove.h"
#include "quests/QuestSpawner.h"
#include "services/ServiceHub.h"
#include "world/SeasonManager.h"

namespace acorn {

int AchievementsTracker::AchievementFor(QuestEvent event) {
  switch (event) {
    case QuestEvent::FOOD_EATED:
      return ToInt(AchievementsEvent::FOOD_EATED);
    case QuestEvent::AI_KILLED:
      return ToInt(AchievementsEvent::ENEMY_DEFEAT);
    case QuestEvent::HOUSE_ENTER:
      return ToInt(AchievementsEvent::HOUSE_VISITED);
    case QuestEvent::HAVE_WIFE:
      return ToInt(AchievementsEvent::FAMILY_CREATED);
    case QuestEvent::GOLD_CORN_FINDED:
      return ToInt(AchievementsEvent::GOLD_CORN);
    case QuestEvent::TERRITORY_EXPLORED:
      return ToInt(AchievementsEvent::REGION_EXPLORED);
    case QuestEvent::CHILD_GROW_ACTION:
      return ToInt(AchievementsEvent::CHILD_GROW);
    case QuestEvent::ICE_CORN_FINDED:
      return ToInt(AchievementsEvent::ICE_CORN);
    default:
      return -1;
  }
}

void AchievementsTracker::Start() {
  platform::Ref<AchievementsTracker> self(this);
  if (QuestSpawner* spawner = world().FindObjectOfType<QuestSpawner>(true)) {
    // The callback can outlive this component, so it holds a Ref and tests it before use.
    spawner->links.questEvent = [self](QuestEvent e, int, int) {
      int a = AchievementFor(e);
      if (self && a >= 0) self->Achieve(static_cast<AchievementsEvent>(a));
    };
  }
}

void AchievementsTracker::Achieve(AchievementsEvent event) {
  if (ServiceHub* hub = GetComponent<ServiceHub>()) hub->Achieve(event);
}

void AchievementsTracker::Update() {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm || !pm->dataLoadComplete) return;
  // The initial -1 means no level seen yet: a save loaded at level 7 is only recorded, and the
  // later step to 8 reports. A jump of several levels in one frame reports once.
  if (lastLevel_ >= 0 && pm->level > lastLevel_) Achieve(AchievementsEvent::LEVEL_UP);
  lastLevel_ = pm->level;
  if (SeasonManager* sm = Managers::seasonManager.get()) {
    int season = ToInt(sm->curSeason);
    // Only a direct step from winter to summer between two polls counts.
    if (lastSeason_ == ToInt(Season::WINTER) && season == ToInt(Season::SUMMER))
      Achieve(AchievementsEvent::WINTER_PASSED);
    lastSeason_ = season;
  }
  bool gliding = pm->playerMove && pm->playerMove->WingsVisible();
  if (gliding && !gliding_) Achieve(AchievementsEvent::FLY_START);
  if (!gliding && gliding_) Achieve(AchievementsEvent::FLY_END);
  gliding_ = gliding;
}

}  // namespace acorn
