#include "services/AdScript.h"

#include <limits>

#include "core/IAdWindow.h"
#include "core/IGameHud.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/ScreenState.h"
#include "platform/core/World.h"
#include "player/PlayerScript.h"

namespace acorn {

namespace {

IAdWindow* AdWindow() {
  ScreenState* wm = Managers::screen.get();
  return wm ? wm->AdWindow() : nullptr;
}

}  // namespace

void AdScript::Start() {
  adsCount = world().random().Range(1, 4);
  CheckAdsEnable();
  // The boot clock is the device's; a failing one is reported once here and again on use.
  std::string error;
  if (!world().deviceClock().ElapsedRealtimeMs(&error)) world().log().Write(error);
  LinkHud();
}

// The HUD asks about the break when a sleep or a death ends; it lives as long as this script.
void AdScript::LinkHud() {
  ScreenState* wm = Managers::screen.get();
  IGameHud* hud = wm ? wm->Hud() : nullptr;
  if (!hud) return;
  platform::Ref<AdScript> self(this);
  hud->adState = [self]() {
    IGameHud::AdView view;
    if (!self) return view;
    view.adEnable = self->adEnable;
    view.adPause = self->adPause;
    view.isDeadAdEnabled = self->isDeadAdEnabled;
    return view;
  };
  hud->adLoad = [self] {
    if (self) self->AdLoad();
  };
  hud->deathWithoutAd = [self] {
    if (!self) return;
    ++self->adsCount;
    self->CheckAdsEnable();
  };
}

bool AdScript::DeathServesBreak(int count, int frequency) {
  int remainder = 0;
  if (frequency == 0) {
    remainder = count;
  } else if (frequency == -1) {
    remainder = 0;
  } else {
    remainder = count % frequency;
  }
  return remainder != 0;
}

void AdScript::CheckAdsEnable() {
  isDeadAdEnabled = DeathServesBreak(adsCount, adsFrequency);
}

// ---------------------------------------------------------------- play-time timer

void AdScript::AdLoad() {
  if (!adEnable) {
    if (timer_) StopRoutine(timer_);
    return;
  }
  if (timeFromSpawnAd == 0 && adPause) {
    PlayerManager* pm = Managers::playerManager.get();
    // A second request while the countdown runs (the scene load, then the HUD) keeps the one.
    if (pm && pm->sleeping && !countdown_) countdown_ = StartRoutine(Countdown());
    return;
  }
  StartTimer();
}

// One timer at most: a second one would count the same seconds and bring breaks twice as often.
void AdScript::StartTimer() {
  if (timer_) return;
  timer_ = StartRoutine(Timer());
}

platform::Routine AdScript::Timer() {
  for (;;) {
    co_await platform::Wait::Seconds(1.0f);
    if (static_cast<float>(timeFromSpawnAd) > spawnInterval || adPause) {
      timeFromSpawnAd = 0;
      adPause = true;
      timer_.Reset();
      co_return;
    }
    ++timeFromSpawnAd;
  }
}

// ---------------------------------------------------------------- the break's countdown

int64_t AdScript::BootClockNow() {
  std::string error;
  auto now = world().deviceClock().ElapsedRealtimeMs(&error);
  if (now) return *now;
  world().log().Write(error);
  return world().deviceClock().TickCountMs();
}

int64_t AdScript::ElapsedTime() {
  platform::DeviceClock& clock = world().deviceClock();
  std::string error;
  auto now = clock.ElapsedRealtimeMs(&error);
  if (!now) {
    world().log().Write(error);
    return clock.TickCountMs() - startPauseSystemTime;
  }
  int64_t elapsed = *now - startPauseSystemTime;
  if (elapsed >= 0) return elapsed;
  // The device restarted since the countdown began: measure from its boot.
  startPauseSystemTime = 1;
  return *now - 1;
}

std::string AdScript::CountdownText(int64_t leftMs) {
  int64_t minutes = leftMs / 60000;
  int64_t seconds = leftMs / 1000 - minutes * 60;
  return std::to_string(minutes) + ":" + std::to_string(seconds);
}

platform::Routine AdScript::Countdown() {
  if (startPauseSystemTime == 0) startPauseSystemTime = BootClockNow();
  timeFromSpawnAd = 0;
  for (;;) {
    co_await platform::Wait::Seconds(1.0f);
    if (!adPause) {
      startPauseSystemTime = 0;
      countdownMs.reset();
      countdown_.Reset();
      StartTimer();
      co_return;
    }
    IAdWindow* window = AdWindow();
    if (!window || !window->AdWindowShown()) continue;
    int64_t left = static_cast<int64_t>(blockInterval) - ElapsedTime();
    countdownMs = left;
    if (left <= 999) window->DestroyCurAd();
    window->ShowCountdown(CountdownText(left));
  }
}

void AdScript::EndBreak() {
  PlayerManager* pm = Managers::playerManager.get();
  if (pm && pm->playerScript && (pm->isDead || pm->curHealth <= 0)) pm->playerScript->Respawn();
  if (isDeadAd) {
    if (adsCount < std::numeric_limits<int>::max()) ++adsCount;
    isDeadAd = false;
    CheckAdsEnable();
  }
  if (pm) pm->sleeping = false;
  adPause = false;
}

// ---------------------------------------------------------------- rewarded-advert period

// One period routine at most: a second call while it runs would zero the start it already set.
void AdScript::StartRewarder() {
  if (rewarder_) return;
  PlayerManager* pm = Managers::playerManager.get();
  if (!(pm && pm->haveData)) rewardedStartTimer = 0;
  rewarder_ = StartRoutine(Rewarder());
}

platform::Routine AdScript::Rewarder() {
  if (rewardedStartTimer == 0) rewardedStartTimer = world().deviceClock().WallClockMs();
  for (;;) {
    co_await platform::Wait::Seconds(1.0f);
    IAdWindow* window = AdWindow();
    if (window && window->AdWindowShown()) window->UpdateState();
  }
}

void AdScript::CheckRewardedState() {
  int64_t now = world().deviceClock().WallClockMs();
  int64_t end = rewardedStartTimer + rewardedInterval * 60000;
  if (now >= end) rewardedEnable = true;
}

}  // namespace acorn
