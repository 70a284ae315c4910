#pragma once

#include <string>

#include "ui/WindowBase.h"

namespace acorn {

class AdScript;

// The break window between a sleep or a death and play: the countdown, the player's points,
// the skip for points, the way to the menu and out of the game. The break itself (when it is
// due, how long it lasts) belongs to the ad script.
class WindowAd : public WindowBase {
 public:
  platform::ui::WidgetId adTime = platform::ui::kNoWidget;    // the countdown
  platform::ui::WidgetId adPoints = platform::ui::kNoWidget;  // the player's points
  platform::ui::WidgetId watchAdButton = platform::ui::kNoWidget;
  platform::ui::WidgetId buyPassButton = platform::ui::kNoWidget;
  platform::ui::WidgetId menuButton = platform::ui::kNoWidget;
  platform::ui::WidgetId quitButton = platform::ui::kNoWidget;

  void Open(IWindow* callback_window) override;
  void BackClose() override;
  void UpdateState();
  void ShowCountdown(const std::string& text);
  void WatchAdButton();
  void BuyPassButton();
  void MenuButton();
  void QuitGameButton();
  void DestroyCurAd();
  void OnApplicationPause(bool paused) override;
  void Bind();

 protected:
  const char* WindowName() const override { return "WindowAd"; }

 private:
  AdScript* Ads() const;
  platform::Routine WatchAd();
  bool quitWarned_ = false;
};

}  // namespace acorn
