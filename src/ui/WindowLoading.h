#pragma once

#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "ui/WindowBase.h"

namespace acorn {

// The loading screen: one advice per load from a rotating queue, then the new play scene held
// paused behind the resume control.
class WindowLoading : public WindowBase {
 public:
  static constexpr const char* kAdviceKey = kLoadingAdviceKey;

  platform::ui::WidgetId resumeButtonObj = platform::ui::kNoWidget;
  platform::ui::WidgetId progressPanelObj = platform::ui::kNoWidget;
  platform::ui::AnimationId _animation = platform::ui::kNoAnimation;
  std::vector<Advice> adviceQueue;
  std::vector<std::string> adviceSprites;  // by advice
  platform::ui::WidgetId curAdviceImage = platform::ui::kNoWidget;
  platform::ui::WidgetId curAdviceText = platform::ui::kNoWidget;
  int curAdvice = 0;  // position in the queue of the next advice
  platform::ui::WidgetId loadingScreen = platform::ui::kNoWidget;

  void Open(IWindow* callback_window) override;
  void ResumeEnable();
  void BackClose() override;
  void Bind();

 protected:
  const char* WindowName() const override { return "WindowLoading"; }

 private:
  void ShowAdvice();
  // Leaves the screen: time runs again and the window it returns to opens.
  void Close();
};

}  // namespace acorn
