#pragma once

#include <deque>
#include <memory>

#include "platform/services/LocalPublisherPackage.h"
#include "ui/WindowBase.h"

namespace acorn {

// What the local publisher package shows on screen: the sponsor screen of a rewarded video or
// an interstitial (the game's logo, a thank-you panel, the countdown and a close control) over
// everything, and its short toast messages at the top. It drives the package's countdown on
// the unscaled clock, so the screen counts down in the menu too.
class SponsorScreen : public WindowBase {
 public:
  std::shared_ptr<platform::LocalPublisherPackage> package;
  platform::ui::WidgetId title = platform::ui::kNoWidget;
  platform::ui::WidgetId thanks = platform::ui::kNoWidget;
  platform::ui::WidgetId countdown = platform::ui::kNoWidget;
  platform::ui::WidgetId closeButton = platform::ui::kNoWidget;
  platform::ui::WidgetId toastPanel = platform::ui::kNoWidget;
  platform::ui::WidgetId toastText = platform::ui::kNoWidget;

  void Open(IWindow* callback_window) override;
  void BackClose() override;  // closed early: no reward
  void Update() override;
  void Bind();

 protected:
  const char* WindowName() const override { return "SponsorScreen"; }

 private:
  void ShowToasts(float dt);
  std::deque<platform::LocalPublisherPackage::ToastMessage> toasts_;
  float toastLeft_ = 0.0f;
};

}  // namespace acorn
