#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/GameTypes.h"
#include "core/SaveRecords.h"
#include "core/SeasonState.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace acorn {

// The season cycle and the scene of each season.
class SeasonManager : public SeasonState {
 public:
  bool isSeasonChanged = false;
  std::optional<SaveDataClass> loadedData;
  bool haveData = false;
  std::array<float, kSeasonCount> season_Interval_Min{30.0f, 20.0f};
  float curSeason_Cooldown_Mins = 0.0f;
  float curCooldownMultiplier = 1.0f;
  int multiplierLevelBorder = 20;
  float maxWinterSpeed = 3.0f;
  float snowFlakesInterval_secs = 60.0f;

  // Seconds between two ticks of the season clock; each tick stands for half a minute of play.
  static constexpr float kTickSeconds = 30.0f;
  static constexpr float kMinutesPerTick = 0.5f;
  // The loading screen's advice shown first after the forest freezes over.
  static constexpr int kWinterAdvice = 2;

  // Starts the season clock, which runs for the whole run.
  void Init();
  // The season has run its full length and changes at the next sleep in a house.
  bool CheckSeason() const;
  // Season minutes gained per real minute of play at a level in the current season.
  float Multiplier(int level) const;
  // One tick of the season clock: counts only while the HUD is shown and the season is not yet
  // complete.
  void SeasonTick();
  // Saves the player, advances the season when asked and due, saves the managers' file and
  // loads the season's scene behind the loading screen.
  void LoadSeasonScene(bool tryNextSeason);

  SaveDataClass SaveData() const override;
  // Applies a season record read from the managers' file. Values an edited or damaged file
  // could hold are checked here: a season outside summer/winter makes the record count as
  // absent; minutes that are not a finite number count as 0 and are kept within the season.
  void LoadData(const std::optional<SaveDataClass>& record) override;
  // No managers' file: a player who saved before season progress was kept gets a head start
  // by level once the player's file has loaded.
  void LoadDataFail() override;
  static float HeadStartShare(int level);

 private:
  platform::Routine SeasonTimer();
  platform::Routine WaitPlayerManagerLoad();
  void ChangeSeason();
  void UpdateMenu(bool changeIcons);
  bool HudShown() const;
  void BindHud();
};

}  // namespace acorn
