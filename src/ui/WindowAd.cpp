/*
 * Runs the break window and its ways out. Corn and a watched video both end in DestroyCurAd, which
 * ends the break in the ad script and returns to the caller; the menu and quit buttons leave the
 * break itself alone. The points shown are the player's corn total, copied into the ad script by
 * UpdateState. The reward comes back through a handler that is registered in Start and removed in
 * OnDestroy.
 */
#include "ui/WindowAd.h"

#include "services/AdEventUtils.h"
#include "ui/SaveNotice.h"

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/core/World.h"
#include "services/AdScript.h"
#include "ui/WindowManager.h"
#include "ui/WindowMenu.h"

namespace acorn {

void WindowAd::Bind() {
  BindButton(watchAdButton, "WatchAdButton", [this] { WatchAdButton(); });
  BindButton(buyPassButton, "BuyPassButton", [this] { BuyPassButton(); });
  BindButton(menuButton, "MenuButton", [this] { MenuButton(); });
  BindButton(quitButton, "QuitGameButton", [this] { QuitGameButton(); });
}

void WindowAd::Start() {
  // adService must be set before Start, or no handler is registered and a watched video ends
  // nothing.
  if (!adService) return;
  platform::Ref<WindowAd> self(this);
  rewardHandler_ = adService->AddRewardHandler(kBreakPassKey, [self](const std::string& key) {
    // The handler holds a Ref and tests it, as the service may outlive this window.
    if (self) self->OnReward(key);
  });
}

void WindowAd::OnDestroy() {
  if (adService && rewardHandler_) adService->RemoveRewardHandler(rewardHandler_);
  rewardHandler_ = 0;
}

AdScript* WindowAd::Ads() const {
  PlayerManager* pm = Managers::playerManager.get();
  return pm ? pm->adScript.get() : nullptr;
}

void WindowAd::Open(IWindow* callback_window) {
  StoreCallback(callback_window);
  Show();
  UpdateState();
}

void WindowAd::UpdateState() {
  PlayerManager* pm = Managers::playerManager.get();
  AdScript* ads = Ads();
  // Without a player manager or its ad script the widgets keep what they last showed.
  if (!pm || !ads) return;
  ads->curAdPoints = pm->totalCornAmount;
  if (canvas) canvas->SetInteractable(buyPassButton, ads->curAdPoints >= ads->adPointsNeeded);
  SetText(adPoints, std::to_string(ads->curAdPoints));
  if (canvas) canvas->SetInteractable(watchAdButton, adService != nullptr);
  // The note is the reverse of the button: shown exactly when the video can't be watched.
  ShowObject(watchAdNote, adService == nullptr);
}

void WindowAd::ShowCountdown(const std::string& text) {
  SetText(adTime, text);
}

void WindowAd::OnApplicationPause(bool) {
  UpdateState();
}

void WindowAd::BackClose() {
  // The caller is kept after closing, unlike in windows that clear it.
  if (callbackWindow) callbackWindow->Open(this);
  Hide();
}

// A rewarded video, shown by the advertising service over the break; its reward ends the break.
void WindowAd::WatchAdButton() {
  ClickSound();
  if (AdScript* ads = Ads()) ads->AdShow();
  StartRoutine(WatchAd());
  if (adService) adService->ShowRewardedVideo({kBreakPassKey});
}

void WindowAd::OnReward(const std::string& key) {
  // A reward may arrive late: it counts only for this key, with the window still shown and, below,
  // the break still on.
  if (key != kBreakPassKey || !IsShown()) return;
  AdScript* ads = Ads();
  if (!ads || !ads->adPause) return;
  DestroyCurAd();
}

platform::Routine WindowAd::WatchAd() {
  co_return;
}

void WindowAd::BuyPassButton() {
  ClickSound();
  PlayerManager* pm = Managers::playerManager.get();
  AdScript* ads = Ads();
  if (!pm || !ads) return;
  // Corn may have changed since the button was enabled, so the points are read again before the
  // price is compared and spent.
  UpdateState();
  if (ads->curAdPoints < ads->adPointsNeeded) return;
  pm->SpendCorn(ads->adPointsNeeded);
  DestroyCurAd();
}

void WindowAd::MenuButton() {
  ClickSound();
  WindowManager* wm = Managers::windowManager.get();
  // Passes itself as the menu's callback window.
  if (wm && wm->windowMenu) wm->windowMenu->Open(this);
  Hide();
}

void WindowAd::QuitGameButton() {
  ClickSound();
  // quitWarned_ is never reset here, so one warning serves for the life of the window.
  if (!SaveNotice::MayQuit(world(), &quitWarned_)) {
    AdEventUtils::Notify(world(), std::string(SaveNotice::QuitText(Language())), std::nullopt,
                         4.0f);
    world().log().Write("Quit held once: the progress of this run can't be saved");
    return;
  }
  world().Quit();
}

void WindowAd::DestroyCurAd() {
  // The break is ended before the caller opens, so the caller does not find it still running.
  if (AdScript* ads = Ads()) ads->EndBreak();
  BackClose();
}

}  // namespace acorn
