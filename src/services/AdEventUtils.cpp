/*
 * Wraps text in rich-text tags, writes to the world's log and passes the game's requests to the
 * publisher package. Most package calls take the same path: find the service hub, return quietly
 * if it or its package is missing, then run the call inside Guarded, so an exception ends up in
 * the log and not in the caller. OpenPage differs in taking the package from its caller.
 */
#include "services/AdEventUtils.h"

#include <cstdio>

#include "core/Managers.h"
#include "core/ScreenState.h"
#include "core/SoundManager.h"
#include "platform/core/World.h"
#include "services/ServiceHub.h"
#include "services/ServiceTexts.h"

namespace acorn {

namespace {

// Maps a channel from 0..1 to 0..255, cutting the fraction off: 0.5 gives 127. The negated test
// also sends NaN to 0, so the cast never sees a value outside int.
int Channel(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<int>(v * 255.0f);
}

}  // namespace

std::string AdEventUtils::ToHexString(platform::ui::Color c) {
  // Eight hex digits and the terminating zero; Channel keeps each value within two digits.
  char text[9];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X", Channel(c.r), Channel(c.g), Channel(c.b),
                Channel(c.a));
  return text;
}

std::string AdEventUtils::SetColor(const std::string& s, platform::ui::Color color) {
  return "<color=#" + ToHexString(color) + ">" + s + "</color>";
}

std::string AdEventUtils::SetSize(const std::string& s, int size) {
  return "<size=" + std::to_string(size) + ">" + s + "</size>";
}

std::string AdEventUtils::Log(platform::World& world, const std::string& text) {
  world.log().Write(text);
  return text;
}

void AdEventUtils::LogFailure(platform::World& world, const char* call, const char* what) {
  world.log().Failure(std::string(what) + " AdEventUtils " + call);
}

void AdEventUtils::Notify(platform::World& world, const std::string& text,
                          std::optional<platform::PublisherServices::Rgba> background,
                          float seconds) {
  ServiceHub* hub = ServiceHub::Of(world);
  if (!hub || !hub->package) return;
  Guarded(world, "Notify", [&] { hub->package->Toast(text, background, seconds); });
}

void AdEventUtils::ShowInterstitialAd(platform::World& world) {
  ServiceHub* hub = ServiceHub::Of(world);
  if (!hub || !hub->package) return;
  Guarded(world, "ShowInterstitialAd", [&] { hub->package->ShowInterstitial(); });
}

void AdEventUtils::BaoXiang(platform::World& world) {
  ServiceHub* hub = ServiceHub::Of(world);
  if (!hub || !hub->package) return;
  Guarded(world, "BaoXiang", [&] { hub->package->TreasureBox(); });
}

// A missing or empty list goes out as one empty string, the form the package expects.
void AdEventUtils::BaoXiangReward(platform::World& world, const std::vector<std::string>& args) {
  ServiceHub* hub = ServiceHub::Of(world);
  if (!hub || !hub->package) return;
  std::vector<std::string> list = args.empty() ? std::vector<std::string>{""} : args;
  Guarded(world, "BaoXiangReward", [&] { hub->package->ShowRewardedVideo(list); });
}

// The event id travels as the only entry of a rewarded-video request, the same package call
// BaoXiangReward makes.
void AdEventUtils::PostEvent(platform::World& world, const std::string& eventId) {
  ServiceHub* hub = ServiceHub::Of(world);
  if (!hub || !hub->package) return;
  Guarded(world, "PostEvent", [&] { hub->package->ShowRewardedVideo({eventId}); });
}

void AdEventUtils::OpenPage(platform::World& world, platform::PublisherServices* package,
                            const char* call, void (platform::PublisherServices::*page)()) {
  // The click sounds before the package is checked, so the button is heard even when no page can
  // open.
  if (SoundManager* sound = Managers::soundManager.get())
    sound->PlayAudioClip(SoundIndex::MENU_CLICK);
  if (!package) return;
  // The toast text is set on the hub's package before the page call, so it is in place when the
  // page runs. Without a screen state, language 0 is used.
  if (ServiceHub* hub = ServiceHub::Of(world); hub && hub->package) {
    ScreenState* wm = Managers::screen.get();
    int language = wm ? wm->Language() : 0;
    hub->package->noBrowserToast = std::string(ServiceTextOf(language, ServiceText::NoBrowser));
  }
  Guarded(world, call, [package, page] { (package->*page)(); });
}

}  // namespace acorn
