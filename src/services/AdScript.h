#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace acorn {

// The ad break: a timer of play time makes a break due, the next sleep or death serves it as
// the break window with a countdown on the device's boot clock, and the player waits it out or
// skips it for points. Deaths from a given level on serve a break on two of every three.
class AdScript : public platform::Component {
 public:
  bool adPause = false;             // a break is due
  bool isDeadAd = false;            // the due break was made by a death
  bool isDeadAdEnabled = false;     // this death serves a break
  float spawnInterval = 15.0f;      // seconds of play after which a break is due
  int timeFromSpawnAd = 0;          // whole seconds counted towards spawnInterval
  float blockInterval = 120000.0f;  // the break's countdown in milliseconds
  int curAdPoints = 0;
  int adPointsNeeded = 30;
  int adsCount = 3;
  int adsFrequency = 3;
  int64_t startPauseSystemTime = 0;  // boot clock (ms) when the countdown began; 0: none
  bool adEnable = true;
  int64_t rewardedStartTimer = 0;  // wall clock (ms)
  bool rewardedEnable = false;
  int64_t rewardedInterval = 120;  // minutes
  // The milliseconds the countdown had left at its last step; nothing while none runs.
  std::optional<int64_t> countdownMs;

  void Start() override;
  // Whether a death serves a break for this count: the remainder by the frequency is not 0.
  // A divisor of 0 leaves the count itself and -1 leaves 0, written out because C++'s % by
  // either is undefined (INT_MIN % -1) or a crash (x % 0).
  static bool DeathServesBreak(int count, int frequency);
  void CheckAdsEnable();
  void AdLoad();
  int64_t ElapsedTime();
  void StartRewarder();
  void CheckRewardedState();
  void AdShow() {}
  // Ends the break: the dead player comes back, the death is counted, the HUD returns.
  void EndBreak();
  // The countdown as the break window shows it: minutes and seconds joined by ":".
  static std::string CountdownText(int64_t leftMs);

  bool TimerRunning() const { return timer_.Running(); }
  bool CountdownRunning() const { return countdown_.Running(); }

 private:
  platform::Routine Timer();
  platform::Routine Countdown();
  platform::Routine Rewarder();
  void StartTimer();
  void LinkHud();
  int64_t BootClockNow();

  platform::RoutineHandle timer_;
  platform::RoutineHandle countdown_;
  platform::RoutineHandle rewarder_;
};

}  // namespace acorn
