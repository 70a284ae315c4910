/*
 * Follows the target first and turns afterwards, so the facing is worked out from the marker's new
 * position.
 */
#include "player/BillBoardSprite.h"

#include <glm/geometric.hpp>

#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace acorn {

void BillBoardSprite::Update() {
  platform::Transform& t = transform();
  if (targetObj) t.SetPosition(targetObj->transform().position() + offset);
  platform::Camera* camera = platform::Camera::main(world());
  if (!camera) return;
  glm::vec3 away = t.position() - camera->transform().position();
  // A marker practically at the camera's position gives no usable direction and keeps its old
  // facing.
  if (glm::dot(away, away) > 1e-12f) t.SetForward(away);
}

}  // namespace acorn
