#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Image.h"

namespace acorn {

// The skin store. Holds the skins' bonus constants, which the player manager reads when a skin
// is put on or taken off.
class WindowStore : public platform::Component {
 public:
  static constexpr int kSkinCount = 9;

  // bonus constants
  float ace_JumpInc = 7.0f;
  float gray_ExpMultiplierInc = 0.15f;
  float druid_SpawnFoodChanceInc = 0.05f;
  float druid_SpawnBranchChanceInc = 0.05f;
  int gold_IncreaseFoodQualityValue = 2;
  float storm_MoveSpeedInc = 3.0f;
  float cyborg_attackDamageInc = 3.0f;
  int cyborg_healthInc = 100;
  float ice_freezeResist = 0.5f;

  int curSkinShowed = 0;
  int curSkinSelected = 7;  // the ordinary squirrel

  std::vector<std::string> skinNames;
  std::vector<int> skinCornPrices;
  std::vector<std::shared_ptr<const platform::Image>> skinBodyTextures;
  std::vector<std::shared_ptr<const platform::Image>> skinWingsTextures;
};

}  // namespace acorn
