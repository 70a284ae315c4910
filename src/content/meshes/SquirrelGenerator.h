#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/meshes/MeshBuilder.h"
#include "platform/render/MeshData.h"

namespace acorn {

// Which part of the squirrel a vertex belongs to, so a renderer can pose the mesh by turning a
// part's vertices about its pivot (head nods, tail sways, legs swing).
enum class SquirrelPart : uint8_t {
  Body = 0,
  Head = 1,
  Tail = 2,
  LegFrontLeft = 3,
  LegFrontRight = 4,
  LegBackLeft = 5,
  LegBackRight = 6,
};

struct SquirrelPivot {
  std::string name;  // "head", "tail_base", "leg_front_left", ... "wing_left", "wing_right"
  glm::vec3 position{0.0f};
  SquirrelPart part = SquirrelPart::Body;
};

// Where each part lies on the body texture; every skin and frost decal is painted to this
// layout. Within a rectangle u runs around a shape and v from its top (or base) to its bottom
// (or tip).
struct SquirrelUvLayout {
  static constexpr UvRect kBody{{0.0f, 0.0f}, {0.5f, 0.5f}};     // v 0 = back, v 1 = belly
  static constexpr UvRect kHead{{0.5f, 0.0f}, {1.0f, 0.5f}};     // v 0 = crown, v 1 = chin
  static constexpr UvRect kTail{{0.0f, 0.5f}, {0.5f, 1.0f}};     // v 0 = base, v 1 = tip
  static constexpr UvRect kLimbs{{0.5f, 0.5f}, {0.75f, 0.75f}};  // legs and ears
  static constexpr UvRect kDark{{0.75f, 0.5f}, {1.0f, 0.75f}};   // eyes and nose
  static constexpr UvRect kLight{{0.5f, 0.75f}, {1.0f, 1.0f}};   // muzzle
  // Wings have their own texture: u from the body (0) to the outer edge (1), v front (0) to
  // back (1), the same for the left and the right membrane.
};

// The player's squirrel: about 0.45 m long, nose towards +z, standing on y = 0.
struct SquirrelModel {
  platform::MeshData body;
  platform::MeshData wings;        // both gliding membranes, double-sided, shown while gliding
  std::vector<uint8_t> bodyParts;  // one SquirrelPart per body vertex
  std::vector<SquirrelPivot> pivots;

  const SquirrelPivot* Pivot(std::string_view name) const;
};

class SquirrelGenerator {
 public:
  static SquirrelModel Build();
};

}  // namespace acorn
