#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace acorn {

// A marker for the forest's makers: a sphere of radius 1 in its colour where the development
// tools draw the scene. The running game leaves it alone.
class DG_Sphere : public platform::Component {
 public:
  glm::vec4 color{1.0f, 0.92f, 0.016f, 1.0f};  // yellow
  static constexpr float kRadius = 1.0f;
};

}  // namespace acorn
