/*
 * Polls the publisher package on each Update and makes the window follow it: a sponsor present
 * opens the screen, its absence hides it. Toasts run beside this from their own queue, one at a
 * time, and are advanced first, so they show with no sponsor too.
 */
#include "ui/SponsorScreen.h"

#include <cmath>

#include "core/LanguageScript.h"
#include "platform/core/World.h"
#include "services/ServiceTexts.h"

namespace acorn {

void SponsorScreen::Bind() {
  BindButton(closeButton, "BackClose", [this] { BackClose(); });
}

void SponsorScreen::Open(IWindow* callback_window) {
  StoreCallback(callback_window);
  Show();
}

void SponsorScreen::BackClose() {
  ClickSound();
  // Hiding the window alone is not enough: a sponsor still present in the package would open it
  // again at the next Update.
  if (package) package->CloseSponsor();
  Hide();
}

void SponsorScreen::Update() {
  const float dt = world().clock().unscaledDeltaTime;
  ShowToasts(dt);
  if (!package) return;
  package->Tick(dt);
  const auto& sponsor = package->sponsor();
  if (!sponsor) {
    if (IsShown()) Hide();
    return;
  }
  if (!IsShown()) {
    Open(nullptr);
    SetText(title, ServiceTextOf(Language(), ServiceText::SponsorTitle));
    SetText(thanks, ServiceTextOf(Language(), ServiceText::SponsorThanks));
  }
  const bool rewarded = sponsor->kind == platform::LocalPublisherPackage::SponsorKind::Rewarded;
  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time is up.
  const int seconds = static_cast<int>(std::ceil(std::max(0.0, sponsor->secondsLeft)));
  SetText(countdown, LanguageScript::FormatNumber(
                         ServiceTextOf(Language(), rewarded ? ServiceText::SponsorRewardIn
                                                            : ServiceText::SponsorClosesIn),
                         seconds));
}

void SponsorScreen::ShowToasts(float dt) {
  if (package) {
    for (auto& t : package->TakeToasts())
      toasts_.push_back(std::move(t));
  }
  if (toastLeft_ > 0.0f) {
    toastLeft_ -= dt;
    if (toastLeft_ > 0.0f) return;
    ShowObject(toastPanel, false);
  }
  if (toasts_.empty()) return;
  auto next = std::move(toasts_.front());
  toasts_.pop_front();
  SetText(toastText, next.text);
  if (canvas && next.background) {
    canvas->SetColor(toastPanel, {next.background->r, next.background->g, next.background->b,
                                  next.background->a});
  }
  ShowObject(toastPanel, true);
  // A time of zero would skip the hiding step above and leave the panel up.
  toastLeft_ = next.seconds > 0.0f ? next.seconds : 2.0f;
}

}  // namespace acorn
