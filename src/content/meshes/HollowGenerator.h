#pragma once

#include <glm/vec3.hpp>

#include "platform/render/MeshData.h"

namespace acorn {

// The house: a thick trunk section with an opening facing +z and a dark room inside. The outer
// bark takes the bark texture (u around, v up); the room is darkened by vertex colour.
struct HollowModel {
  platform::MeshData mesh;
  // Drawn over the shell, no part of its shape: the worn lip round the opening, the roots, and
  // the trunk going on above the room (a hollow is a living tree, not a stump).
  platform::MeshData trim;
  float crownBase = 0.0f;  // where the trunk above the room ends, under its crown
  float outerRadius = 0.0f;
  float innerRadius = 0.0f;
  float height = 0.0f;
  float floorHeight = 0.0f;       // the room's floor, also the sill of the opening
  float openingTop = 0.0f;        // height of the opening's lintel
  float openingHalfAngle = 0.0f;  // radians either side of +z
  glm::vec3 entrance{0.0f};       // just outside the opening, on the sill's height
  glm::vec3 nestSpot{0.0f};       // where the nest sits in the room
  glm::vec3 foodSpot{0.0f};       // where the food heap sits in the room
};

class HollowGenerator {
 public:
  static HollowModel Build();
};

}  // namespace acorn
