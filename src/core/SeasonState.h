#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/GameTypes.h"
#include "core/SaveRecords.h"
#include "platform/core/Component.h"

namespace acorn {

// The season cycle as the model sees it: the season now and next, the scene of each, and the
// season's part of the managers' file. The season manager implements it; the game reaches it as
// Managers::seasons.
class SeasonState : public platform::Component {
 public:
  using SaveDataClass = SeasonManagerSaveDataClass;

  Season curSeason = Season::SUMMER;
  Season nextSeason = Season::WINTER;
  std::array<std::string, kSeasonCount> seasonScenes{"Main", "Winter"};

  const std::string& SummerScene() const { return seasonScenes[0]; }

  virtual SaveDataClass SaveData() const = 0;
  // Applies a season record read from the managers' file.
  virtual void LoadData(const std::optional<SaveDataClass>& record) = 0;
  // No managers' file: the season starts from what the player's file says.
  virtual void LoadDataFail() = 0;
};

}  // namespace acorn
