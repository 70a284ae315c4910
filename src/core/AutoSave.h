#pragma once

#include "platform/core/Component.h"

namespace acorn {

// Saves the game while it is played, so a crash or a killed process costs little: every
// `World::autosaveSeconds()` of game time in a forest (paused time, the menu and the loading
// screen count nothing) and soon after each gain a player would hate to lose (food stored, a
// level, money spent or won, the child's next stage). A failed save is tried again every
// kRetrySeconds of real time until one goes through. Each save goes through the same durable
// writes as the saves on pause and quit: its records are made in the frame it is due, and the
// world's file writer keeps them off the frame; a save counts once the writer reports it.
class AutoSave : public platform::Component {
 public:
  // Real seconds after a save before a gain saves again: food stored every few seconds makes
  // one save, not one a deposit.
  static constexpr float kGainGapSeconds = 10.0f;
  static constexpr float kRetrySeconds = 10.0f;

  void Update() override;

  // The player's file, the managers' file and the preferences, queued for the writer.
  static void SaveEverything(platform::World& world);
  // The same, waited for until the writer has kept them or failed (a quit that would lose
  // progress tries this first).
  static void SaveEverythingNow(platform::World& world);

  // Says how many autosaves ran, the longest a frame spent on one and the longest write.
  void OnApplicationQuit() override;

  int savesStarted() const { return savesStarted_; }
  // The window's bench: a save as soon as the game is in play, whatever the clock says.
  void RequestSave() { requested_ = true; }
  // A save is queued or being written.
  bool Saving();
  // The most a frame spent making an autosave's records and queueing them.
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
  void Save();

  bool measured_ = false;
  Progress last_;
  bool gainPending_ = false;
  double playSinceSave_ = 0.0;
  double realSinceSave_ = 1e9;
  int savesStarted_ = 0;
  bool requested_ = false;
  double longestStepMs_ = 0.0;
};

}  // namespace acorn
