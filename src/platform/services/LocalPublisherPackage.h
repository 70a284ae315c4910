#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AdvertisingService.h"
#include "platform/services/PublisherServices.h"
#include "platform/services/SystemBrowser.h"

namespace platform {

// The desktop stand-in for the publisher's package. A rewarded video or an interstitial is a
// sponsor screen with a countdown on real time: a rewarded one reports its key when the
// countdown reaches 0, and nothing when it is closed early; an interstitial is the same
// without a reward. The pages open the configured https:// addresses in the system browser.
// Every call is recorded in memory and in its own log file in the data folder, which is all
// that "clean package data" removes.
class LocalPublisherPackage : public AdvertisingService, public PublisherServices {
 public:
  enum class SponsorKind { Rewarded, Interstitial };
  struct Sponsor {
    SponsorKind kind = SponsorKind::Interstitial;
    std::vector<std::string> args;
    double secondsLeft = 0.0;
  };
  struct ToastMessage {
    std::string text;
    std::optional<Rgba> background;
    float seconds = 0.0f;
  };
  struct Pages {
    std::string privacy, service, moreGames;
  };
  using LogFn = std::function<void(const std::string&)>;

  LocalPublisherPackage(std::string dataFolder, LogFn log)
      : folder_(std::move(dataFolder)), log_(std::move(log)) {}

  // --- advertising
  void ShowRewardedVideo(const std::vector<std::string>& args) override;
  // --- publisher services
  void SetLoadingPanelVisible(bool visible) override;
  void SetLogCanvasEnabled(bool enabled) override;
  void ShowInterstitial() override;
  void TreasureBox() override;
  void OpenPrivacyPolicy() override;
  void OpenCustomerService() override;
  void OpenMoreGames() override;
  void CleanPackageData() override;
  void SetPlatform(const std::string& platform) override;
  void Initialise() override;
  void Toast(const std::string& text, std::optional<Rgba> background, float seconds) override;

  // --- the sponsor screen, driven by the game's unscaled clock
  const std::optional<Sponsor>& sponsor() const { return sponsor_; }
  void Tick(double unscaledSeconds);
  void CloseSponsor();  // closed early: nothing is reported
  // The toasts not yet shown, oldest first; the game takes them.
  std::vector<ToastMessage> TakeToasts();

  // --- settings
  double sponsorSeconds = 5.0;
  Pages pages;
  SystemBrowser::Launcher launcher;  // tests; the real xdg-open when empty
  // The toast when the system has no browser launcher.
  std::string noBrowserToast = "No web browser";
  // The treasure box is offered: the game shows its box.
  std::function<void()> onTreasureBox;

  // --- what was asked, for the state and the tests
  bool loadingPanelVisible = true;
  bool logCanvasEnabled = true;
  std::string platform;
  int initialised = 0;
  int treasureBoxCalls = 0;
  int rewardedShown = 0;
  int rewardedCompleted = 0;
  int interstitialsShown = 0;
  std::vector<std::string> opened;  // addresses handed to the browser
  std::vector<std::string> calls;   // every call, in order

  static constexpr const char* kLogFile = "publisher-package.log";

 private:
  void Record(const std::string& call);
  void OpenPage(const char* name, const std::string& url);
  void StartSponsor(SponsorKind kind, std::vector<std::string> args);

  std::string folder_;
  LogFn log_;
  bool appendFailureLogged_ = false;
  std::optional<Sponsor> sponsor_;
  std::vector<ToastMessage> toasts_;
};

}  // namespace platform
