#pragma once

#include <array>
#include <vector>

#include "platform/render/Texture.h"

namespace acorn {

// The squirrel's warmth in winter: full is warm, 0 is frozen. The frost decals show how cold
// it is, one picture per frost stage.
struct FreezeStats {
  static constexpr int kStageCount = 5;

  float curFreeze = 1000.0f;
  float maxFreeze = 1000.0f;
  float freezeIncInterval = 1.0f;
  float freezeIncValue = 1.0f;  // per period outdoors; cooling needs a negative value
  int healthLostValue = 1;
  float warmIncValue = 1.0f;  // per 0.1 s tick inside a house
  std::vector<platform::TextureRef> freezeBodyTextures;
  std::vector<platform::TextureRef> freezeWingsTextures;
  std::array<float, kStageCount> freezeTextureEnableValues{0.0f, 0.1f, 0.3f, 0.7f, 0.9f};
  int curFreezeTextureIndex = 0;
  float freezeForDrink = 100.0f;
  float freezeForDigging = 100.0f;

  // The frost stage for the current warmth: the last stage whose coldness bound is reached.
  int Stage() const {
    float coldness = maxFreeze > 0.0f ? 1.0f - curFreeze / maxFreeze : 1.0f;
    int stage = 0;
    for (int i = 0; i < kStageCount; ++i)
      if (freezeTextureEnableValues[i] <= coldness) stage = i;
    return stage;
  }
};

}  // namespace acorn
