#pragma once

#include <glm/vec3.hpp>

#include "platform/render/MeshData.h"

namespace acorn {

// The house: a thick trunk section with an opening facing +z and a round room inside. The outer
// bark takes the bark texture (u around, v up). The room is drawn apart from the bark, in the
// pale wood of a trunk's inside, its lamp's and doorway's light painted into its colours.
struct HollowModel {
  // The whole shape as the squirrel and the camera's rays meet it: bark, opening and the room's
  // plain wall, floor and ceiling.
  platform::MeshData mesh;
  // What is drawn in bark of that shape: the outside, the opening's sides and the top.
  platform::MeshData shell;
  // Drawn over the shell, no part of its shape: the worn lip round the opening, the roots, and
  // the trunk going on above the room (a hollow is a living tree, not a stump).
  platform::MeshData trim;
  platform::MeshData trimSnow;  // the same in winter, snow lying on what faces up
  // The room as it is seen from inside: a round chamber under a domed roof, its wood grain in
  // metres (u round the wall, v up it; across the floor, x and z), already lit.
  platform::MeshData room;
  // The room's things, lit as the room is: the moss bed the nest is built on, fallen leaves,
  // moss at the wall's foot, the shelf fungus the lamp grows on.
  platform::MeshData furnishing;
  // The lamp: a cluster of glowing mushroom caps on the shelf, drawn at full brightness.
  platform::MeshData lamp;
  float crownBase = 0.0f;  // where the trunk above the room ends, under its crown
  float outerRadius = 0.0f;
  float innerRadius = 0.0f;
  float height = 0.0f;
  float floorHeight = 0.0f;       // the room's floor, also the sill of the opening
  float openingTop = 0.0f;        // height of the opening's lintel
  float openingHalfAngle = 0.0f;  // radians either side of +z
  float roofTop = 0.0f;           // the drawn room's highest point, under its dome
  glm::vec3 entrance{0.0f};       // just outside the opening, on the sill's height
  // Where the squirrel stands on coming in, facing the door: at the inner edge of the doorway's
  // exit zone, so the camera by the door sees it with the room behind it.
  glm::vec3 enterSpot{0.0f};
  glm::vec3 nestSpot{0.0f};   // where the nest sits in the room
  glm::vec3 foodSpot{0.0f};   // where the food heap sits in the room
  glm::vec3 childSpot{0.0f};  // where the child sits, on the nest's front edge
  glm::vec3 mateSpot{0.0f};   // where the mate at home stands, beside the nest
  glm::vec3 lampSpot{0.0f};   // the glowing caps' middle: the room's light comes from there
  glm::vec3 viewSpot{0.0f};   // the camera inside: high by the doorway, looking in
  glm::vec3 viewFocus{0.0f};  // what that camera keeps in the picture besides the squirrel
};

class HollowGenerator {
 public:
  static HollowModel Build();
};

}  // namespace acorn
