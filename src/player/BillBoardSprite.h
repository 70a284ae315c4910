#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace acorn {

// A marker in the forest (over the mate, the food heap, the child) that always faces the
// camera and, when given an object, hangs above it.
class BillBoardSprite : public platform::Component {
 public:
  platform::Ref<platform::GameObject> targetObj;
  glm::vec3 offset{0.0f};

  void Update() override;
};

}  // namespace acorn
