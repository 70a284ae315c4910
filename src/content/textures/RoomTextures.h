#pragma once

#include <cstdint>

#include "platform/render/Image.h"

namespace acorn {

// The pictures of a hollow's room, painted by the game like the forest's.
class RoomTextures {
 public:
  // "hollow_wood": the pale wood inside a trunk, its fibres running up the picture, a few
  // darker streaks of old rot; tiles both ways.
  static platform::Image Wood(uint32_t seed);
};

}  // namespace acorn
