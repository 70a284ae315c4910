#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/WindowBase.h"

namespace acorn {

// The help of the current quest: its description and two pictures, with game time stopped.
class WindowQuestHelp : public WindowBase {
 public:
  platform::ui::WidgetId helpImage1 = platform::ui::kNoWidget;
  platform::ui::WidgetId helpImage2 = platform::ui::kNoWidget;
  platform::ui::WidgetId questHelpDescription = platform::ui::kNoWidget;
  platform::ui::WidgetId backButton = platform::ui::kNoWidget;
  std::vector<std::string> questHelpSprites1;  // by help image id
  std::vector<std::string> questHelpSprites2;
  // the help image id of the current quest; set by the quest framework (-1: none)
  std::function<int()> currentHelpImageId;

  void Open(IWindow* callback_window) override;
  void BackClose() override;
  void Bind();

 protected:
  const char* WindowName() const override { return "WindowQuestHelp"; }
};

}  // namespace acorn
