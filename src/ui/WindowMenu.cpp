/*
 * Shows the player's totals and the season's progress, and carries out the menu's buttons, both in
 * the menu scene and over a running game. Open fills the labels through UpdateState and, over a
 * play scene, stops the clock; BackClose is the way out that starts it again. While the window is
 * shown, Update refreshes only the corn amount and the save notice. The other totals change on
 * Open or when the application's pause state changes.
 */
#include "ui/WindowMenu.h"

#include <algorithm>

#include "core/LanguageScript.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/SaveManager.h"
#include "platform/core/World.h"
#include "services/AdScript.h"
#include "services/GPScript.h"
#include "ui/SaveNotice.h"
#include "ui/WindowManager.h"
#include "ui/WindowSettings.h"
#include "ui/WindowStore.h"
#include "world/SeasonManager.h"

namespace acorn {

void WindowMenu::Bind() {
  BindButton(playButton, "BackClose", [this] { BackClose(); });
  BindButton(settingsButton, "SettingsButton", [this] { SettingsButton(); });
  BindButton(skinsButton, "SkinsButton", [this] { SkinsButton(); });
  BindButton(quitButton, "QuitButton", [this] { QuitButton(); });
  BindButton(achievementsButton, "AchievementsButton", [this] { AchievementsButton(); });
  BindButton(leaderboardButton, "LeaderbordButton", [this] { LeaderbordButton(); });
}

std::string_view WindowMenu::PlayText(int language) const {
  return LanguageScript::Ui(language, InPlayScene() ? UiText::Continue : UiText::Play);
}

void WindowMenu::Open(IWindow* callback_window) {
  StoreCallback(callback_window);
  ShowObject(backdropObj, !InPlayScene());
  SetText(playLabel, PlayText(Language()));
  Show();
  UpdateState();
  if (InPlayScene()) world().clock().timeScale = 0.0f;
  SeasonProgressUpdate(true);
}

void WindowMenu::ShowMoney() {
  PlayerManager* pm = Managers::playerManager.get();
  if (pm) SetText(cornAmountText, Amount(" x ", pm->Money));
}

void WindowMenu::UpdateState() {
  PlayerManager* pm = Managers::playerManager.get();
  if (pm) {
    SetText(levelText, std::to_string(pm->level));
    pm->UpdateTotalCorn();
    // The cap is written back to the player manager, not just to the label: 12 with a maximum of
    // 10 becomes 10.
    pm->curGoldCorns = std::min(pm->curGoldCorns, pm->maxGoldCorns);
    SetText(goldCornAmountText, Counted(pm->curGoldCorns, pm->maxGoldCorns));
  }
  ShowMoney();
  // Forces the error text to be written again even if the notice is unchanged, so it follows a new
  // language and replaces a quit warning.
  noticeWritten_ = false;
  ShowSaveNotice();
  SetText(iceCornAmountText, IceCornText());
  ShowObject(rewardedAdsPanelObj, false);
  ShowObject(rewardedAdsText, false);
  if (canvas) ShowObject(canvas->Parent(rewardedAdsText), false);
  // Comes after the hiding above, so that anything this check reveals stays visible.
  if (pm && pm->adScript) pm->adScript->CheckRewardedState();
}

void WindowMenu::Update() {
  if (!IsShown()) return;
  ShowMoney();
  ShowSaveNotice();
}

// Whether saving works is only known once the saves are read, after the menu opened.
void WindowMenu::ShowSaveNotice() {
  const bool notice = !SaveNotice::ProgressCanBeSaved(world());
  // Update calls this every frame; the label is rewritten only when the notice flips or
  // UpdateState has cleared the flag. Until then, a warning from QuitButton stays on screen.
  if (noticeWritten_ && notice == noticeShown_) return;
  std::string text;
  if (notice) text = SaveNotice::Text(Language());
  if (SaveManager* sm = Managers::saveManager.get(); sm && !sm->errorText.empty()) {
    if (!text.empty()) text += "\n";
    text += sm->errorText;
  }
  SetText(errorText, text);
  noticeShown_ = notice;
  noticeWritten_ = true;
}

// Refreshes on both pausing and resuming, since the flag is ignored.
void WindowMenu::OnApplicationPause(bool) {
  UpdateState();
}

void WindowMenu::SeasonProgressUpdate(bool changeIcons) {
  SeasonManager* sm = Managers::seasonManager.get();
  if (!sm || !canvas) return;
  auto cur = static_cast<size_t>(sm->curSeason);
  float interval = sm->season_Interval_Min[cur];
  // The fill is a share of the season's length: 3 minutes of 12 give 0.25. A zero interval gives
  // an empty bar instead of a division by zero.
  canvas->SetFillAmount(seasonProgressBar,
                        interval > 0.0f ? sm->curSeason_Cooldown_Mins / interval : 0.0f);
  if (!changeIcons) return;
  auto next = static_cast<size_t>(sm->nextSeason);
  // A season without a picture in the list keeps the previous sprite.
  if (cur < seasonsImage.size()) canvas->SetSprite(curSeasonImage, seasonsImage[cur]);
  if (next < seasonsImage.size()) canvas->SetSprite(nextSeasonImage, seasonsImage[next]);
}

void WindowMenu::BackClose() {
  ClickSound();
  if (LevelName() == "Menu") {
    if (SeasonManager* sm = Managers::seasonManager.get()) sm->LoadSeasonScene(false);
  } else {
    // Time restarts before the callback window opens, so a window that sets the time scale in its
    // own Open has the last word.
    if (LevelName() != "Preload") world().clock().timeScale = 1.0f;
    if (callbackWindow) callbackWindow->Open(nullptr);
  }
  Hide();
}

void WindowMenu::SettingsButton() {
  ClickSound();
  WindowManager* wm = Managers::windowManager.get();
  // Passes this menu as the callback window and leaves the time scale alone, so hiding the menu
  // here does not by itself resume a stopped game.
  if (wm && wm->windowSettings) wm->windowSettings->Open(this);
  Hide();
}

void WindowMenu::SkinsButton() {
  ClickSound();
  WindowManager* wm = Managers::windowManager.get();
  // Unlike the settings, the store gets no callback window, and the menu stays shown beneath it.
  if (wm && wm->windowStore) wm->windowStore->Open(nullptr);
}

void WindowMenu::QuitButton() {
  ClickSound();
  // The flag belongs to the window, so the warning given is remembered from one press to the next.
  if (!SaveNotice::MayQuit(world(), &quitWarned_)) {
    SetText(errorText, std::string(SaveNotice::QuitText(Language())));
    world().log().Write("Quit held once: the progress of this run can't be saved");
    return;
  }
  world().Quit();
}

void WindowMenu::AchievementsButton() {
  ClickSound();
  PlayerManager* pm = Managers::playerManager.get();
  GPScript* gp = pm ? pm->gpScript.get() : nullptr;
  if (!gp) return;
  if (gp->authenticated) {
    gp->service->ShowAchievements();
  } else {
    // This press only starts the sign-in; the achievements are requested by a later press, once
    // authenticated is set.
    gp->Authenticate();
  }
}

void WindowMenu::LeaderbordButton() {
  ClickSound();
  PlayerManager* pm = Managers::playerManager.get();
  GPScript* gp = pm ? pm->gpScript.get() : nullptr;
  // A non-null gp implies a non-null pm, which is why pm is used below without its own test.
  if (!gp) return;
  if (!gp->authenticated) {
    gp->Authenticate();
    return;
  }
  // The corn report may fail on its own; only the experience report opens the boards.
  gp->service->ReportScore(pm->totalCornForGame, cornLeaderboardId, [](bool) {});
  // The callback holds its own shared pointer, keeping the service alive until the report is
  // answered, whatever happens to the script meanwhile.
  std::shared_ptr<platform::AchievementsService> service = gp->service;
  gp->service->ReportScore(pm->totalExp, expLeaderboardId, [service](bool ok) {
    if (ok) service->ShowLeaderboards();
  });
}

}  // namespace acorn
