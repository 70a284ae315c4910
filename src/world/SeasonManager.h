#pragma once

#include <array>
#include <string>

#include "core/GameTypes.h"
#include "platform/core/Component.h"

namespace acorn {

// The season cycle and the scene of each season.
class SeasonManager : public platform::Component {
 public:
  Season curSeason = Season::SUMMER;
  Season nextSeason = Season::WINTER;
  std::array<std::string, kSeasonCount> seasonScenes{"Main", "Winter"};
  bool isSeasonChanged = false;

  void Init();
  const std::string& SummerScene() const { return seasonScenes[0]; }
};

}  // namespace acorn
