#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "content/meshes/HollowGenerator.h"
#include "content/meshes/TerrainGenerator.h"
#include "content/meshes/TreeGenerator.h"

namespace acorn {

// Where something stands: on the ground at `position`, turned `yaw` degrees about the up axis.
struct ForestSpot {
  glm::vec3 position{0.0f};
  float yaw = 0.0f;
  float scale = 1.0f;
  int variant = 0;         // which tree or rock model
  float footprint = 0.0f;  // radius it covers on the ground, in metres
};

// A pond's water surface.
struct PondWater {
  glm::vec3 centre{0.0f};  // on the water level
  float radius = 0.0f;
};

// The layout of the forest, drawn once from the seed and the ground: the same plan makes the
// summer and the winter wood, so every tree, rock and house stands in the same place in both.
struct ForestPlan {
  std::vector<ForestSpot> houses;  // in house order; yaw turns the opening (local +z)
  std::vector<ForestSpot> trees;
  std::vector<ForestSpot> rocks;
  std::vector<PondWater> ponds;
  glm::vec3 playerStart{0.0f};
  float playerStartYaw = 0.0f;  // the way the squirrel faces there, degrees about +y

  // Nothing stands within `clearance` metres of (x, z) and it is dry: a place for an item.
  bool IsOpenGround(float x, float z, float clearance) const;

  // `rockSizes`: how far across each rock model is, by variant.
  static ForestPlan Make(const TerrainHeights& ground, const std::vector<TreeModel>& trees,
                         const std::vector<float>& rockSizes, const HollowModel& hollow,
                         uint32_t seed);
};

}  // namespace acorn
