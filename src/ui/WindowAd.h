#pragma once

#include <memory>
#include <string>

#include "core/IAdWindow.h"
#include "platform/services/AdvertisingService.h"
#include "ui/WindowBase.h"

namespace acorn {

class AdScript;

// The break window between a sleep or a death and play: the countdown, the player's points,
// the skip for points, the skip for a watched video, the way to the menu and out of the game.
// The break itself (when it is due, how long it lasts) belongs to the ad script.
class WindowAd : public WindowBase, public IAdWindow {
 public:
  platform::ui::WidgetId adTime = platform::ui::kNoWidget;    // the countdown
  platform::ui::WidgetId adPoints = platform::ui::kNoWidget;  // the player's points
  platform::ui::WidgetId watchAdButton = platform::ui::kNoWidget;
  platform::ui::WidgetId buyPassButton = platform::ui::kNoWidget;
  platform::ui::WidgetId menuButton = platform::ui::kNoWidget;
  platform::ui::WidgetId quitButton = platform::ui::kNoWidget;
  // Why the video skip can't be had; shown only while no advertising service is there.
  platform::ui::WidgetId watchAdNote = platform::ui::kNoWidget;
  // A video watched to its end ends the break, as the points do; none is paid for one closed
  // early.
  std::shared_ptr<platform::AdvertisingService> adService;
  static constexpr const char* kBreakPassKey = "break_pass";

  void Start() override;
  void OnDestroy() override;
  void Open(IWindow* callback_window) override;
  void BackClose() override;
  bool AdWindowShown() const override { return IsShown(); }
  void UpdateState() override;
  void ShowCountdown(const std::string& text) override;
  void WatchAdButton();
  void BuyPassButton();
  void MenuButton();
  void QuitGameButton();
  void DestroyCurAd() override;
  void OnApplicationPause(bool paused) override;
  void Bind();

 protected:
  const char* WindowName() const override { return "WindowAd"; }

 private:
  AdScript* Ads() const;
  void OnReward(const std::string& key);
  platform::Routine WatchAd();
  bool quitWarned_ = false;
  int rewardHandler_ = 0;
};

}  // namespace acorn
