#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/WindowBase.h"

namespace acorn {

// The main menu: corn, acorn and level totals, season progress, and the way into play, the
// settings and the skin store. Over a play scene it stops game time while open.
class WindowMenu : public WindowBase {
 public:
  platform::ui::WidgetId cornAmountText = platform::ui::kNoWidget;
  platform::ui::WidgetId goldCornAmountText = platform::ui::kNoWidget;
  platform::ui::WidgetId iceCornAmountText = platform::ui::kNoWidget;
  platform::ui::WidgetId levelText = platform::ui::kNoWidget;
  platform::ui::WidgetId rewardedAdsPanelObj = platform::ui::kNoWidget;
  platform::ui::WidgetId rewardedAdsText = platform::ui::kNoWidget;
  platform::ui::WidgetId seasonProgressBar = platform::ui::kNoWidget;
  platform::ui::WidgetId curSeasonImage = platform::ui::kNoWidget;
  platform::ui::WidgetId nextSeasonImage = platform::ui::kNoWidget;
  std::vector<std::string> seasonsImage;  // by season
  platform::ui::WidgetId errorText = platform::ui::kNoWidget;

  // the controls, bound by Bind()
  platform::ui::WidgetId playButton = platform::ui::kNoWidget;
  platform::ui::WidgetId settingsButton = platform::ui::kNoWidget;
  platform::ui::WidgetId skinsButton = platform::ui::kNoWidget;
  platform::ui::WidgetId quitButton = platform::ui::kNoWidget;
  platform::ui::WidgetId achievementsButton = platform::ui::kNoWidget;
  platform::ui::WidgetId leaderboardButton = platform::ui::kNoWidget;
  platform::ui::WidgetId playLabel = platform::ui::kNoWidget;
  // the forest picture behind the menu scene's menu; over a play scene the forest shows
  platform::ui::WidgetId backdropObj = platform::ui::kNoWidget;
  // the publisher's offers, hidden: no service stands behind them in this game
  platform::ui::WidgetId offersObj = platform::ui::kNoWidget;

  // the two leaderboards of the achievements service
  std::string cornLeaderboardId = "leaderboard_total_corns";
  std::string expLeaderboardId = "leaderboard_total_experience";

  void Open(IWindow* callback_window) override;
  void BackClose() override;
  void UpdateState();
  void SeasonProgressUpdate(bool changeIcons);
  void SettingsButton();
  void SkinsButton();
  void QuitButton();
  void AchievementsButton();
  void LeaderbordButton();
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void Bind();
  // "Play" in the menu scene, "Continue" over a running game.
  std::string_view PlayText(int language) const;

 protected:
  const char* WindowName() const override { return "WindowMenu"; }

 private:
  void ShowMoney();
  // The error text: the start-up failure, and the notice when progress can't be saved.
  void ShowSaveNotice();
  bool noticeShown_ = false;
  bool noticeWritten_ = false;
  bool quitWarned_ = false;
};

}  // namespace acorn
