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
  // "sleep_night": the night drawn over a sleep, stretched over the screen. A deep blue that
  // leaves the scene dimmed in the middle and darkens to the edges, stars across its top and a
  // crescent moon.
  static platform::Image NightVignette();
};

}  // namespace acorn
