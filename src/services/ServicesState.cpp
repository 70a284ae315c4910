/*
 * Adds the ad break, the play statistics, the providers and the device clock to a JSON object that
 * the caller has already opened. WriteServicesState finds each source and passes it to the writer
 * of its section. A section whose source is absent is left out, while an unknown value inside a
 * written section becomes null. Each key needs a value right after it, so the optional values have
 * a branch for both cases.
 */
#include "services/ServicesState.h"

#include <algorithm>

#include "core/IAdWindow.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/ScreenState.h"
#include "platform/core/World.h"
#include "platform/services/Json.h"
#include "services/AdScript.h"
#include "services/AnalyticsScript.h"
#include "services/Btn3.h"
#include "services/GPScript.h"
#include "services/ServiceHub.h"

namespace acorn {

namespace {

void WriteAd(platform::JsonWriter& j, const AdScript& ads) {
  j.Key("ad").BeginObject();
  j.Key("adPause").Bool(ads.adPause);
  // Null means that no countdown is set, which keeps that case apart from a countdown of 0.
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
  ScreenState* wm = Managers::screen.get();
  // The checks run left to right, so a missing screen or advert window reads as not shown.
  j.Key("windowShown").Bool(wm && wm->AdWindow() && wm->AdWindow()->AdWindowShown());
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

void WriteProviders(platform::JsonWriter& j, const ServiceHub& hub, const PlayerManager& pm) {
  j.Key("services").BeginObject();
  // A missing sign-in script counts as signed out.
  j.Key("signedIn").Bool(pm.gpScript && pm.gpScript->authenticated);
  if (const auto* p = hub.package.get()) {
    j.Key("platform").String(p->platform);
    j.Key("sponsor");
    // The sponsor key is written before this test, so the branch without a sponsor must still
    // write null.
    if (const auto& s = p->sponsor()) {
      j.BeginObject();
      j.Key("kind").String(s->kind == platform::LocalPublisherPackage::SponsorKind::Rewarded
                               ? "rewarded"
                               : "interstitial");
      j.Key("secondsLeft").Float(s->secondsLeft);
      j.EndObject();
    } else {
      j.Null();
    }
    j.Key("rewardedShown").Int(p->rewardedShown);
    j.Key("rewardedCompleted").Int(p->rewardedCompleted);
    j.Key("interstitialsShown").Int(p->interstitialsShown);
    j.Key("treasureBoxCalls").Int(p->treasureBoxCalls);
    j.Key("pagesOpened").Int(static_cast<int64_t>(p->opened.size()));
    // the last page asked for, whether or not a browser opened it
    j.Key("lastPage");
    // Searches the calls from the newest backwards for one that begins with "Open". Starting rfind
    // at 0 allows a match only at the very start of the string, so "ReOpen" would not count.
    auto page = std::find_if(p->calls.rbegin(), p->calls.rend(),
                             [](const std::string& c) { return c.rfind("Open", 0) == 0; });
    if (page != p->calls.rend())
      j.String(*page);
    else
      j.Null();
  }
  // The consent section appears only when the world has a Btn3, so readers must accept its
  // absence.
  if (const Btn3* consent = hub.world().FindObjectOfType<Btn3>(true)) {
    j.Key("consent").BeginObject();
    j.Key("shown").Bool(consent->AgreeShown());
    j.Key("agreed").Bool(consent->Agreed());
    j.EndObject();
  }
  if (const auto* a = hub.achievements.get()) {
    j.Key("achievements").BeginArray();
    // Only the ids are written; the value stored with each one is left out.
    for (const auto& [id, order] : a->unlocked)
      j.String(id);
    j.EndArray();
    j.Key("bestScores").BeginObject();
    // Here the board names themselves become the keys, each with its best score.
    for (const auto& [board, score] : a->best)
      j.Key(board).Int(score);
    j.EndObject();
  }
  j.EndObject();
}

}  // namespace

void WriteServicesState(platform::JsonWriter& j, platform::World& world) {
  PlayerManager* pm = Managers::playerManager.get();
  // Without a player manager nothing is added, not even the clock.
  if (!pm) return;
  if (const AdScript* ads = pm->adScript.get()) WriteAd(j, *ads);
  if (const AnalyticsScript* stats = pm->analyticsScript.get()) WriteAnalytics(j, *stats);
  if (const ServiceHub* hub = ServiceHub::Of(world)) WriteProviders(j, *hub, *pm);
  j.Key("clock").BeginObject();
  std::string error;
  // The boot clock can fail to give a time. The reader then sees null, and the error text is not
  // passed on.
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
