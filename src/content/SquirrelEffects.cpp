#include "content/SquirrelEffects.h"

#include <glm/geometric.hpp>

#include "content/ChosenValues.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "player/PlayerMove.h"

namespace acorn {

void SquirrelEffects::LateUpdate() {
  if (!world().framesDrawn()) return;
  if (!move_) move_ = GetComponent<PlayerMove>();
  if (!move_) return;
  bool climbing = move_->Climbing();
  bool grounded = move_->grounded && !climbing;
  Landing(grounded, world().clock().deltaTime);
  Prints(grounded && move_->isMoved);
  Snowfall();
}

void SquirrelEffects::Landing(bool grounded, float dt) {
  if (!grounded) airborne_ += dt;
  if (grounded && !wasGrounded_ && airborne_ > chosen::kDustAfterAirborne && dust) dust->Emit(18);
  if (grounded) airborne_ = 0.0f;
  wasGrounded_ = grounded;
  // Leaves torn off the twigs the glide passes: a few a second round the squirrel.
  if (!leaves || grounded || !move_->WingsVisible()) return;
  leafOwed_ += dt * chosen::kGlideLeavesPerSecond;
  int count = static_cast<int>(leafOwed_);
  leafOwed_ -= static_cast<float>(count);
  leaves->Emit(count);
}

void SquirrelEffects::Prints(bool walking) {
  if (prints.empty() || !walking) return;
  const platform::Transform& t = transform();
  glm::vec3 at = t.position();
  if (glm::distance(at, lastPrint_) < chosen::kPawPrintStep) return;
  lastPrint_ = at;
  platform::MeshRenderer* print = prints[nextPrint_].get();
  nextPrint_ = (nextPrint_ + 1) % prints.size();
  if (!print) return;
  // A hair above the snow, turned as the squirrel stands (it leans with the slope).
  print->transform().SetPositionAndRotation(at + t.up() * 0.02f, t.rotation());
  if (!print->enabled()) print->SetEnabled(true);
}

void SquirrelEffects::Snowfall() {
  if (!snowfall) return;
  platform::Camera* camera = platform::Camera::main(world());
  if (!camera) return;
  const platform::Transform& eye = camera->transform();
  // The flakes fall over the view ahead, from above the eye.
  glm::vec3 ahead = eye.forward();
  ahead.y = 0.0f;
  if (glm::length(ahead) > 1e-3f) ahead = glm::normalize(ahead);
  snowfall->transform().SetPosition(eye.position() + ahead * 6.0f + glm::vec3(0.0f, 5.0f, 0.0f));
}

void HitSparks::LateUpdate() {
  if (!health || !sparks || !world().framesDrawn()) return;
  int now = health();
  if (last_ >= 0 && now < last_) sparks->Emit(16);
  last_ = now;
}

}  // namespace acorn
