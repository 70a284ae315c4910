#pragma once

#include <memory>
#include <vector>

#include "platform/services/AchievementsService.h"
#include "ui/WindowBase.h"

namespace acorn {

// The achievements screen of the local service: every achievement of the game with its
// description and whether the profile holds it.
class WindowAchievements : public WindowBase {
 public:
  struct Row {
    platform::ui::WidgetId name = platform::ui::kNoWidget;
    platform::ui::WidgetId description = platform::ui::kNoWidget;
    platform::ui::WidgetId state = platform::ui::kNoWidget;
  };
  std::shared_ptr<platform::LocalAchievementsService> service;
  platform::ui::WidgetId titleText = platform::ui::kNoWidget;
  platform::ui::WidgetId countText = platform::ui::kNoWidget;
  platform::ui::WidgetId backButton = platform::ui::kNoWidget;
  std::vector<Row> rows;  // by AchievementsEvent

  void Open(IWindow* callback_window) override;
  void BackClose() override;
  void UpdateState();
  void Bind();

 protected:
  const char* WindowName() const override { return "WindowAchievements"; }
};

// The leaderboards screen of the local service: each board with the best score stored.
class WindowLeaderboards : public WindowBase {
 public:
  struct Board {
    std::string id;
    platform::ui::WidgetId name = platform::ui::kNoWidget;
    platform::ui::WidgetId score = platform::ui::kNoWidget;
  };
  std::shared_ptr<platform::LocalAchievementsService> service;
  platform::ui::WidgetId titleText = platform::ui::kNoWidget;
  platform::ui::WidgetId backButton = platform::ui::kNoWidget;
  std::vector<Board> boards;  // corn total, experience

  void Open(IWindow* callback_window) override;
  void BackClose() override;
  void UpdateState();
  void Bind();

 protected:
  const char* WindowName() const override { return "WindowLeaderboards"; }
};

}  // namespace acorn
