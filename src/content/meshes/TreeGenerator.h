#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/MeshData.h"

namespace acorn {

// A horizontal limb the squirrel can stand on: from `start` (inside the trunk) to `end`.
struct PerchBranch {
  glm::vec3 start{0.0f};
  glm::vec3 end{0.0f};
  float radius = 0.1f;
};

// A limb from high on the trunk into the crown: drawn only, nothing stands on it.
struct Limb {
  glm::vec3 start{0.0f};
  glm::vec3 end{0.0f};
  float radius = 0.1f;
};

// One tree, standing on its local origin. The trunk (with its limbs) and the crown are separate
// meshes because they sit on different layers: the trunk is climbable, the crown is faded by
// the camera through a cut-out threshold. The crown is made of cards of leaves (the alpha-tested
// leaves texture) round a few clumps, over a dark core that closes the gaps between them.
struct TreeModel {
  platform::MeshData trunk;
  platform::MeshData crown;
  platform::MeshData trunkLow;  // fewer sides, no limbs
  platform::MeshData crownLow;  // fewer, coarser clumps
  float height = 0.0f;          // top of the trunk
  float trunkRadius = 0.0f;     // at the foot
  glm::vec3 crownCentre{0.0f};
  float crownRadius = 0.0f;
  std::vector<PerchBranch> perches;
  std::vector<Limb> limbs;
};

struct TreeSettings {
  float trunkRadius = 0.6f;  // at the foot; the generator keeps it within 0.3 .. 1.0 m
  float height = 9.0f;
  int perchCount = 3;
};

class TreeGenerator {
 public:
  static TreeModel Build(const TreeSettings& settings, uint32_t seed);
  // A varied tree drawn from the seed alone.
  static TreeModel BuildRandom(uint32_t seed);
};

}  // namespace acorn
