#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace acorn {

class PlayerMove;

// What the squirrel stirs up: dust (or snow) where it lands from a jump, leaves torn off as it
// glides in summer, and in winter its paw prints in the snow behind it and the snow falling
// round the camera. Only a drawn picture shows any of it: a run without a window does nothing.
class SquirrelEffects : public platform::Component {
 public:
  platform::Ref<platform::ParticleSystem> dust;
  platform::Ref<platform::ParticleSystem> leaves;             // null in winter
  platform::Ref<platform::ParticleSystem> snowfall;           // null in summer
  std::vector<platform::Ref<platform::MeshRenderer>> prints;  // empty in summer

  void LateUpdate() override;

 private:
  void Landing(bool grounded, float dt);
  void Prints(bool walking);
  void Snowfall();

  PlayerMove* move_ = nullptr;
  bool wasGrounded_ = true;
  float airborne_ = 0.0f;
  float leafOwed_ = 0.0f;
  glm::vec3 lastPrint_{0.0f};
  size_t nextPrint_ = 0;
};

// A burst of sparks where a fighter is hit: watches the fighter's health and bursts when it drops.
class HitSparks : public platform::Component {
 public:
  std::function<int()> health;
  platform::Ref<platform::ParticleSystem> sparks;

  void LateUpdate() override;

 private:
  int last_ = -1;
};

}  // namespace acorn
