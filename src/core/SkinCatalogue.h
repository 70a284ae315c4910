#pragma once

#include <memory>
#include <vector>

#include "platform/render/Image.h"

namespace acorn {

// The skins as the player manager needs them: each skin's bonus constants, the skin worn and the
// textures that dress the squirrel in it. The skin store (WindowStore) holds them.
struct SkinCatalogue {
  static constexpr int kSkinCount = 9;

  float ace_JumpInc = 7.0f;
  float gray_ExpMultiplierInc = 0.15f;
  float druid_SpawnFoodChanceInc = 0.05f;
  float druid_SpawnBranchChanceInc = 0.05f;
  int gold_IncreaseFoodQualityValue = 2;
  float storm_MoveSpeedInc = 3.0f;
  float cyborg_attackDamageInc = 3.0f;
  int cyborg_healthInc = 100;
  float ice_freezeResist = 0.5f;

  int curSkinSelected = 7;  // the ordinary squirrel

  std::vector<std::shared_ptr<const platform::Image>> skinBodyTextures;
  std::vector<std::shared_ptr<const platform::Image>> skinWingsTextures;
};

}  // namespace acorn
