#pragma once

#include <cstdint>

#include "platform/render/Image.h"

namespace acorn {

// The forest's tileable textures (128 x 128 unless said, seamless left-right and top-bottom).
class NatureTextures {
 public:
  static platform::Image Bark(uint32_t seed);          // "bark" (256 x 256)
  static platform::Image Rock(uint32_t seed);          // "rock": granite (256 x 256)
  static platform::Image Leaves(uint32_t seed);        // "leaves": alpha 0 between the leaves
  static platform::Image GroundSummer(uint32_t seed);  // "ground_summer": grass and earth
  static platform::Image GroundSnow(uint32_t seed);    // "ground_snow"
  static platform::Image Snow(uint32_t seed);          // "snow": snow heaps and drifts
  static platform::Image FoodHeap(uint32_t seed);      // "food_heap": acorns, berries, mushrooms
  // The ground's four grey patterns (256 x 256), each of mean about one half, in r, g, b, a:
  // "ground_patterns" grass blades, earth clods and pebbles, moss, cracked rock;
  // "snow_patterns" powder with sparkles, wind ripples, soft lumps, rock under a dusting.
  static platform::Image GroundPatterns(uint32_t seed);
  static platform::Image SnowPatterns(uint32_t seed);
  // "clouds": white, the clouds' cover in alpha (256 x 256).
  static platform::Image Clouds(uint32_t seed);
};

}  // namespace acorn
