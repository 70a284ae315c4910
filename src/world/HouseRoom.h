#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace acorn {

class House;

// The room inside a house's trunk. Being in the room and `insideHouse` never disagree: a
// squirrel that walks out through the opening (or is put outside) leaves the house as the exit
// control makes it leave, and one that walks in through the opening enters as the enter control
// does.
class HouseRoom : public platform::Component {
 public:
  // The room in the house's own space: a cylinder around its axis.
  float radius = 0.0f;   // the inner wall
  float outside = 0.0f;  // beyond this distance from the axis the body is out of the trunk
  float floor = 0.0f;
  float top = 0.0f;
  // Where the camera stands inside, and the point it keeps in the picture with the squirrel (in
  // the house's space); a room without them is seen from over the squirrel's shoulder.
  bool hasView = false;
  glm::vec3 viewSpot{0.0f};
  glm::vec3 viewFocus{0.0f};

  void Start() override;
  void FixedUpdate() override;

  // Where a point of the world stands to the room.
  bool InRoom(const glm::vec3& point) const;
  bool OutOfTrunk(const glm::vec3& point) const;

 private:
  House* house_ = nullptr;
};

}  // namespace acorn
