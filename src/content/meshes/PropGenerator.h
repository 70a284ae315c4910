#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/render/MeshData.h"

namespace acorn {

// Small pieces of the forest floor and of the house. All stand on their local origin.
class PropGenerator {
 public:
  // A lumpy grey boulder about `size` metres across.
  static platform::MeshData Rock(float size, uint32_t seed);
  // The same boulder in winter: capped with snow on its top, its stone showing on its sides.
  static platform::MeshData SnowOnRock(const platform::MeshData& rock);
  // A woven bowl of twigs about 0.9 m across, sitting on y = 0.
  static platform::MeshData Nest(uint32_t seed);
  // The mound of stored food at full size (1.2 m across); its UVs are projected from above for
  // the tileable food-heap texture. Scale it with FoodHeapScale.
  static platform::MeshData FoodHeap(uint32_t seed);
  // Scale for the food heap when the house holds `share` (0 .. 1) of its capacity; an empty
  // house still shows a few crumbs.
  static glm::vec3 FoodHeapScale(float share);
  // A heap of snow about 1.6 m across that hides food or an ice acorn.
  static platform::MeshData SnowHeap(uint32_t seed);
};

}  // namespace acorn
