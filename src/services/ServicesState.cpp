#include "services/ServicesState.h"

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/core/World.h"
#include "platform/services/Json.h"
#include "services/AdScript.h"
#include "services/AnalyticsScript.h"
#include "ui/WindowAd.h"
#include "ui/WindowManager.h"

namespace acorn {

namespace {

void WriteAd(platform::JsonWriter& j, const AdScript& ads) {
  j.Key("ad").BeginObject();
  j.Key("adPause").Bool(ads.adPause);
  j.Key("countdownMs");
  if (ads.countdownMs)
    j.Int(*ads.countdownMs);
  else
    j.Null();
  j.Key("adsCount").Int(ads.adsCount);
  j.Key("adPoints").Int(ads.curAdPoints);
  j.Key("adEnable").Bool(ads.adEnable);
  j.Key("isDeadAd").Bool(ads.isDeadAd);
  j.Key("isDeadAdEnabled").Bool(ads.isDeadAdEnabled);
  j.Key("timeFromSpawnAd").Int(ads.timeFromSpawnAd);
  j.Key("startPauseSystemTime").Int(ads.startPauseSystemTime);
  WindowManager* wm = Managers::windowManager.get();
  j.Key("windowShown").Bool(wm && wm->windowAd && wm->windowAd->IsShown());
  j.EndObject();
}

void WriteAnalytics(platform::JsonWriter& j, const AnalyticsScript& s) {
  j.Key("analytics").BeginObject();
  j.Key("minsGame").Float(s.minsGame);
  j.Key("fpsSummary").Float(s.fpsSummary);
  j.Key("fpsCount").Int(s.fpsCount);
  j.Key("deaths").Int(s.deaths);
  j.Key("foodCollected").Int(s.foodCollected);
  j.Key("adViews").Int(s.adViews);
  j.Key("questsCompleted").Int(s.questsCompleted);
  j.Key("startTimerValue").Int(s.startTimerValue);
  j.EndObject();
}

}  // namespace

void WriteServicesState(platform::JsonWriter& j, platform::World& world) {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm) return;
  if (const AdScript* ads = pm->adScript.get()) WriteAd(j, *ads);
  if (const AnalyticsScript* stats = pm->analyticsScript.get()) WriteAnalytics(j, *stats);
  j.Key("clock").BeginObject();
  std::string error;
  auto boot = world.deviceClock().ElapsedRealtimeMs(&error);
  j.Key("bootMs");
  if (boot)
    j.Int(*boot);
  else
    j.Null();
  j.Key("wallMs").Int(world.deviceClock().WallClockMs());
  j.EndObject();
}

}  // namespace acorn
