/*
 * Loads the service settings, creates the local providers and copies the relevant settings into
 * them, then unlocks achievements and keeps the service labels in the game's language. Open
 * creates the providers, so it must run before they are handed out. Later edits to the settings
 * reach them only through another ApplySettings call.
 */
#include "services/ServiceHub.h"

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/ScreenState.h"
#include "platform/core/World.h"
#include "services/GPScript.h"
#include "services/ServiceTexts.h"

namespace acorn {

void ServiceHub::Awake() {
  // An existing package marks the hub as already opened; opening again would replace providers
  // that others may hold.
  if (!package) Open(world());
}

void ServiceHub::Open(platform::World& w) {
  // The callbacks capture the world by reference, so it must outlive whatever keeps them.
  auto log = [&w](const std::string& line) { w.log().Write(line); };
  settings = platform::ServiceSettings::Load(w.persistentDataPath(), log);
  analytics = std::make_shared<platform::LocalAnalyticsService>(
      w.persistentDataPath(), [&w] { return w.deviceClock().WallClockMs(); }, log);
  package = std::make_shared<platform::LocalPublisherPackage>(w.persistentDataPath(), log);
  achievements = std::make_shared<platform::LocalAchievementsService>(w.persistentDataPath(), log);
  ApplySettings();
}

void ServiceHub::ApplySettings() {
  if (package) {
    package->sponsorSeconds = settings.rewardedSeconds;
    package->pages = {settings.privacyUrl, settings.serviceUrl, settings.moreGamesUrl};
  }
  if (achievements) achievements->signInSucceeds = !settings.signInFails;
}

const char* ServiceHub::AchievementId(AchievementsEvent event) {
  static constexpr const char* kIds[] = {
      "FLY_START",     "FLY_END",    "GOLD_CORN",    "FAMILY_CREATED",  "ENEMY_DEFEAT",
      "HOUSE_VISITED", "LEVEL_UP",   "FOOD_EATED",   "REGION_EXPLORED", "ICE_CORN",
      "DIGGED",        "CHILD_GROW", "WINTER_PASSED"};
  int i = ToInt(event);
  // The event's value is the index, so the table must keep the enum's order: 0 gives FLY_START, 12
  // gives WINTER_PASSED, and 13 or a negative value gives an empty string.
  return i >= 0 && i < static_cast<int>(std::size(kIds)) ? kIds[i] : "";
}

// Only a signed-in player earns achievements, as with the service itself.
void ServiceHub::Achieve(AchievementsEvent event) {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm || !pm->gpScript || !pm->gpScript->authenticated) return;
  if (achievements) achievements->Unlock(AchievementId(event));
}

void ServiceHub::Update() {
  ScreenState* wm = Managers::screen.get();
  int language = wm ? wm->Language() : 0;
  // Without a canvas the language is not recorded, so the labels are still written once a canvas
  // is set. The initial -1 makes that first write happen for language 0 too.
  if (language == shownLanguage_ || !canvas) return;
  shownLanguage_ = language;
  for (const Localised& l : localised)
    canvas->SetText(l.label, ServiceTextOf(language, static_cast<ServiceText>(l.text)));
}

ServiceHub* ServiceHub::Of(const platform::World& world) {
  return world.FindObjectOfType<ServiceHub>(true);
}

}  // namespace acorn
