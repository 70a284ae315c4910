/*
 * Gathers play counters over one period, keeps them on disk between runs and sends them as
 * averages and per-minute rates once the period is over. Start restores the saved counters and
 * then calls SendAnalytics, which either saves them again or sends them, deletes the file and
 * zeroes them. Pause and quit go through the same call. Finished quests are counted through a
 * callback on the quest spawner, while the frame-rate meter adds its minutes and samples straight
 * to the public fields.
 */
#include "services/AnalyticsScript.h"

#include "core/SaveFileStore.h"
#include "platform/core/World.h"
#include "quests/QuestSpawner.h"
#include "services/ServiceHub.h"

namespace acorn {

namespace {

// No minutes played gives 0 instead of a division by zero; 3 deaths in 60 minutes give 0.05.
double PerMinute(double count, float minutes) {
  return minutes > 0.0f ? count / minutes : 0.0;
}

}  // namespace

void AnalyticsScript::Start() {
  platform::World& w = world();
  platform::Ref<AnalyticsScript> self(this);
  if (QuestSpawner* spawner = w.FindObjectOfType<QuestSpawner>(true)) {
    spawner->links.questRewarded = [self] {
      if (self) ++self->questsCompleted;
    };
  }
  if (!service) {
    if (ServiceHub* hub = ServiceHub::Of(w)) service = hub->analytics;
  }
  if (!service) {
    service = std::make_shared<platform::LocalAnalyticsService>(
        w.persistentDataPath(), [&w] { return w.deviceClock().WallClockMs(); },
        [&w](const std::string& line) { w.log().Write(line); });
  }
  // Without a data path Files() returns null, so this return must come before the load below.
  if (w.persistentDataPath().empty()) {
    startTimerValue = w.deviceClock().WallClockTicks();
    return;
  }
  AnalyticsSaveLoad loaded = Files()->Now([](SaveFileStore& s) { return s.LoadAnalytics(); });
  if (!loaded.record) {
    // No file yet, or one that does not read: a new period starts now.
    startTimerValue = w.deviceClock().WallClockTicks();
    return;
  }
  const AnalyticsScriptAnalyticsData& d = *loaded.record;
  startTimerValue = d.startTimerValue;
  fpsSummary = d.fpsSummary;
  fpsCount = d.fpsCount;
  minsGame = d.minsGame;
  deaths = d.deaths;
  foodCollected = d.foodCollected;
  adViews = d.adViews;
  questsCompleted = d.questsCompleted;
  // A period that ran out while the game was closed is sent here, at the next start.
  SendAnalytics();
}

void AnalyticsScript::SendAnalytics() {
  platform::World& w = world();
  const int64_t now = w.deviceClock().WallClockTicks();
  // Hours to seconds: 24 gives 86400.
  const int64_t period = static_cast<int64_t>(sessionTime * 60.0f * 60.0f);
  SaveFileAccess* files = Files();
  // Both times are cut from 100 ns ticks to whole seconds before comparing. A period begun at
  // second 1000 is still saved at 87399 and sent at 87400.
  if (now / 10'000'000 < startTimerValue / 10'000'000 + period) {
    AnalyticsScriptAnalyticsData d{startTimerValue, fpsSummary,    fpsCount, minsGame,
                                   deaths,          foodCollected, adViews,  questsCompleted};
    w.prefs().SetInt(kPrefKey, 1);
    if (files)
      files->Save(kAnalyticsFileName, [d](SaveFileStore& s) {
        s.SaveAnalytics(d);
        return s.AnalyticsSaveFailing();
      });
    return;
  }
  const double average = fpsCount > 0 ? fpsSummary / static_cast<double>(fpsCount) : 0.0;
  if (service) {
    service->SendCustomEvent(
        kEventName, {{"Game time (mins) ", minsGame},
                     {"FPS Average ", average},
                     {"Deaths/Game time (min.) ", PerMinute(deaths, minsGame)},
                     {"Collected food/Game time (min.)", PerMinute(foodCollected, minsGame)},
                     {"Ad views/Game time (min.)", PerMinute(adViews, minsGame)},
                     {"Quest completed/Game time (min.)", PerMinute(questsCompleted, minsGame)}});
  }
  // Under the save's name, so a save still waiting is not written after it.
  if (files)
    files->Save(kAnalyticsFileName, [](SaveFileStore& s) {
      s.DeleteAnalytics();
      return false;
    });
  // The next period starts at the moment of sending, not at the old period's end, so time away is
  // not made up with extra events.
  startTimerValue = now;
  fpsSummary = 0.0f;
  fpsCount = 0;
  minsGame = 0.0f;
  deaths = 0;
  foodCollected = 0;
  adViews = 0;
  questsCompleted = 0;
  w.log().Write("Analytics data sended");
}

SaveFileAccess* AnalyticsScript::Files() {
  if (world().persistentDataPath().empty()) return nullptr;
  if (!files_) files_.emplace(world());
  return &*files_;
}

// A paused app may be ended without a quit call, so the counters are saved already here.
void AnalyticsScript::OnApplicationPause(bool paused) {
  if (paused) SendAnalytics();
}

void AnalyticsScript::OnApplicationQuit() {
  SendAnalytics();
}

}  // namespace acorn
