#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/GameTypes.h"
#include "core/SaveRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace acorn {

// The season cycle and the scene of each season.
class SeasonManager : public platform::Component {
 public:
  using SaveDataClass = SeasonManagerSaveDataClass;

  Season curSeason = Season::SUMMER;
  Season nextSeason = Season::WINTER;
  std::array<std::string, kSeasonCount> seasonScenes{"Main", "Winter"};
  bool isSeasonChanged = false;
  std::optional<SaveDataClass> loadedData;
  bool haveData = false;
  std::array<float, kSeasonCount> season_Interval_Min{30.0f, 20.0f};
  float curSeason_Cooldown_Mins = 0.0f;
  float curCooldownMultiplier = 1.0f;
  int multiplierLevelBorder = 20;
  float maxWinterSpeed = 3.0f;
  float snowFlakesInterval_secs = 60.0f;

  void Init();
  // Saves both files, covers the change with the loading screen and loads the scene of the
  // current season. The season itself is advanced by the season cycle before it calls this.
  void LoadSeasonScene(bool seasonChange);
  const std::string& SummerScene() const { return seasonScenes[0]; }

  SaveDataClass SaveData() const;
  // Applies a season record read from the managers' file. Values an edited or damaged file
  // could hold are checked here: a season outside summer/winter makes the record count as
  // absent; minutes that are not a finite number count as 0 and are kept within the season.
  void LoadData(const std::optional<SaveDataClass>& record);
  // No managers' file: a player who saved before season progress was kept gets a head start
  // by level once the player's file has loaded.
  void LoadDataFail();
  static float HeadStartShare(int level);

 private:
  platform::Routine WaitPlayerManagerLoad();
};

}  // namespace acorn
