/*
 * Imitates the publisher's package on the desktop: requests are recorded, then change a little
 * state the game reads back. A sponsor request fills a single slot that Tick counts down, and a
 * rewarded one ends in NotifyReward. Page requests go through the system browser, and toasts wait
 * in a queue until the game takes them.
 */
#include "platform/services/LocalPublisherPackage.h"

#include "platform/services/Files.h"

namespace platform {

// Memory keeps the full text, while the file gets the escaped and shortened form. Without a data
// folder only memory is used; the folder string must end in its separator, as the file name is
// joined straight on.
void LocalPublisherPackage::Record(const std::string& call) {
  calls.push_back(call);
  if (folder_.empty()) return;
  // The calls carry outside text (a toast, a page's address): one line each, cut short.
  Status s = AppendLines(folder_ + kLogFile, OutsideText(call) + "\n");
  // Logged once: the package records every call, and a file that refuses one refuses them all.
  if (!s && !appendFailureLogged_ && log_) log_(s.error() + " (the publisher package's log)");
  if (!s) appendFailureLogged_ = true;
}

// One sponsor screen at a time: a request while one shows is recorded and dropped, as the
// package does with an advert asked for over another.
void LocalPublisherPackage::StartSponsor(SponsorKind kind, std::vector<std::string> args) {
  if (sponsor_) {
    Record("busy: a sponsor screen is already shown");
    return;
  }
  // The length is copied here, so changing sponsorSeconds affects the next screen and not the one
  // showing.
  sponsor_ = Sponsor{kind, std::move(args), sponsorSeconds};
}

void LocalPublisherPackage::ShowRewardedVideo(const std::vector<std::string>& args) {
  std::string call = "ShowRewardedVideo";
  for (const std::string& a : args)
    call += " \"" + a + "\"";
  Record(call);
  // Counted before the slot is checked, so a request dropped as busy counts as shown too.
  ++rewardedShown;
  StartSponsor(SponsorKind::Rewarded, args);
}

void LocalPublisherPackage::ShowInterstitial() {
  Record("ShowInterstitial");
  ++interstitialsShown;
  StartSponsor(SponsorKind::Interstitial, {});
}

// The screen ends on the tick that brings the time to 0 or below: 5 seconds in steps of 0.5 end on
// the tenth call.
void LocalPublisherPackage::Tick(double unscaledSeconds) {
  if (!sponsor_) return;
  sponsor_->secondsLeft -= unscaledSeconds;
  if (sponsor_->secondsLeft > 0.0) return;
  // The slot is emptied before the reward is reported, so a new video requested during
  // NotifyReward starts instead of being dropped as busy.
  Sponsor done = std::move(*sponsor_);
  sponsor_.reset();
  if (done.kind != SponsorKind::Rewarded) return;
  ++rewardedCompleted;
  // Only the first argument is the reward key; with no arguments the key is empty and the reward
  // is still reported.
  const std::string key = done.args.empty() ? std::string() : done.args.front();
  Record("reward \"" + key + "\"");
  NotifyReward(key);
}

void LocalPublisherPackage::CloseSponsor() {
  if (!sponsor_) return;
  Record("closed early");
  sponsor_.reset();
}

void LocalPublisherPackage::SetLoadingPanelVisible(bool visible) {
  Record(std::string("SetLoadingPanelVisible ") + (visible ? "true" : "false"));
  loadingPanelVisible = visible;
}

void LocalPublisherPackage::SetLogCanvasEnabled(bool enabled) {
  Record(std::string("SetLogCanvasEnabled ") + (enabled ? "true" : "false"));
  logCanvasEnabled = enabled;
}

void LocalPublisherPackage::TreasureBox() {
  Record("TreasureBox");
  ++treasureBoxCalls;
  if (onTreasureBox) onTreasureBox();
}

// The call is recorded before the outcome is known, so a refused page is in the record too, while
// only addresses that opened reach the opened list.
void LocalPublisherPackage::OpenPage(const char* name, const std::string& url) {
  Record(std::string(name) + " " + url);
  std::string why;
  switch (SystemBrowser::Open(url, &why, launcher)) {
    case SystemBrowser::Outcome::Opened:
      opened.push_back(url);
      return;
    case SystemBrowser::Outcome::Refused:
      if (log_) log_(std::string(name) + ": refused, " + why);
      return;
    case SystemBrowser::Outcome::NoBrowser:
      // The one outcome the player is told about; the toast adds its own entry to the record.
      if (log_) log_(std::string(name) + ": no browser launcher, " + why);
      Toast(noBrowserToast, std::nullopt, 2.0f);
      return;
    case SystemBrowser::Outcome::Failed:
      if (log_) log_(std::string(name) + ": " + why);
      return;
  }
}

void LocalPublisherPackage::OpenPrivacyPolicy() {
  OpenPage("OpenPrivacyPolicy", pages.privacy);
}

void LocalPublisherPackage::OpenCustomerService() {
  OpenPage("OpenCustomerService", pages.service);
}

void LocalPublisherPackage::OpenMoreGames() {
  OpenPage("OpenMoreGames", pages.moreGames);
}

// The package's own data is its call log; the game's saves and settings are not its to touch.
void LocalPublisherPackage::CleanPackageData() {
  // Kept in memory only, since the log file is about to be removed. The next recorded call creates
  // the file again.
  calls.push_back("CleanPackageData");
  if (folder_.empty()) return;
  const std::string path = folder_ + kLogFile;
  if (Status s = RemoveFile(path); !s && log_) log_("CleanPackageData: " + s.error());
}

void LocalPublisherPackage::SetPlatform(const std::string& p) {
  Record("SetPlatform " + p);
  platform = p;
}

void LocalPublisherPackage::Initialise() {
  Record("Initialise");
  ++initialised;
}

void LocalPublisherPackage::Toast(const std::string& text, std::optional<Rgba> background,
                                  float seconds) {
  Record("Toast \"" + text + "\"");
  toasts_.push_back({text, background, seconds});
}

std::vector<LocalPublisherPackage::ToastMessage> LocalPublisherPackage::TakeToasts() {
  // Leaves an empty queue behind, so each toast is handed out once.
  return std::exchange(toasts_, {});
}

}  // namespace platform
