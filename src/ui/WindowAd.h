#pragma once

#include "ui/WindowBase.h"

namespace acorn {

// The break window between a sleep or a death and play: for now its frame only, shown over
// the hidden HUD and left through its continue control. When adverts are shown and for how
// long the countdown runs belongs to the advert timing.
class WindowAd : public WindowBase {
 public:
  platform::ui::WidgetId continueButton = platform::ui::kNoWidget;
  platform::ui::WidgetId menuButton = platform::ui::kNoWidget;
  platform::ui::WidgetId watchAdButton = platform::ui::kNoWidget;
  platform::ui::WidgetId skipForCornsButton = platform::ui::kNoWidget;

  void Open(IWindow* callback_window) override;
  void BackClose() override;
  void MenuButton();
  void Bind();

 protected:
  const char* WindowName() const override { return "WindowAd"; }
};

}  // namespace acorn
