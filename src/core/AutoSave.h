#pragma once

#include "platform/core/Component.h"

namespace acorn {

// Saves the game while it is played, so a crash or a killed process costs little: every
// `World::autosaveSeconds()` of game time in a forest (paused time, the menu and the loading
// screen count nothing) and soon after each gain a player would hate to lose (food stored, a
// level, money spent or won, the child's next stage). A failed save is tried again every
// kRetrySeconds of real time until one goes through. Each save goes through the same durable
// writes as the saves on pause and quit, one file kind per frame, so no frame carries all of it.
class AutoSave : public platform::Component {
 public:
  // Real seconds after a save before a gain saves again: food stored every few seconds makes
  // one save, not one a deposit.
  static constexpr float kGainGapSeconds = 10.0f;
  static constexpr float kRetrySeconds = 10.0f;

  void Update() override;

  // The player's file, the managers' file and the preferences, at once (a quit that would lose
  // progress tries this first).
  static void SaveEverythingNow(platform::World& world);

  // Says how many autosaves ran and the longest time one of their steps took from its frame.
  void OnApplicationQuit() override;

  int savesStarted() const { return savesStarted_; }
  // The window's bench: a save as soon as the game is in play, whatever the clock says.
  void RequestSave() { requested_ = true; }
  bool Saving() const { return step_ >= 0; }
  double longestStepMs() const { return longestStepMs_; }

 private:
  struct Progress {
    int level = 0;
    long long storedFood = 0;
    int money = 0;
    int childStage = 0;
  };
  bool Ready() const;
  bool InPlay() const;
  Progress Measure() const;
  bool SaveDue();
  bool Failing() const;
  void SaveStep();
  void SaveOneKind();

  bool measured_ = false;
  Progress last_;
  bool gainPending_ = false;
  double playSinceSave_ = 0.0;
  double realSinceSave_ = 1e9;
  int step_ = -1;  // the file kind to save this frame, -1 when no save runs
  int savesStarted_ = 0;
  bool requested_ = false;
  double longestStepMs_ = 0.0;
};

}  // namespace acorn
