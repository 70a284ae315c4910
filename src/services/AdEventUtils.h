#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/PublisherServices.h"
#include "platform/ui/Canvas.h"

namespace platform {
class World;
}

namespace acorn {

// Small helpers around the publisher package: rich-text colour and size tags, the log, and the
// calls the game makes, each with its failure written to the log instead of lost.
class AdEventUtils {
 public:
  static std::string SetColor(const std::string& s, platform::ui::Color color);
  static std::string ToHexString(platform::ui::Color color);  // RRGGBBAA
  static std::string SetSize(const std::string& s, int size);
  static std::string Log(platform::World& world, const std::string& text);
  static void Notify(platform::World& world, const std::string& text,
                     std::optional<platform::PublisherServices::Rgba> background, float seconds);
  static void ShowInterstitialAd(platform::World& world);
  static void BaoXiang(platform::World& world);
  static void BaoXiangReward(platform::World& world, const std::vector<std::string>& args);
  static void PostEvent(platform::World& world, const std::string& eventId);
  // A click on one of the publisher's page buttons: the click sound, the toast for a missing
  // browser in the language shown, then the page call, its failure logged.
  static void OpenPage(platform::World& world, platform::PublisherServices* package,
                       const char* call, void (platform::PublisherServices::*page)());
  // Runs one call into the package; an exception is logged with the call's name and the game
  // carries on.
  template <class Fn>
  static void Guarded(platform::World& world, const char* call, Fn&& fn);

 private:
  static void LogFailure(platform::World& world, const char* call, const char* what);
};

template <class Fn>
void AdEventUtils::Guarded(platform::World& world, const char* call, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    LogFailure(world, call, e.what());
  } catch (...) {
    LogFailure(world, call, "unknown error");
  }
}

}  // namespace acorn
