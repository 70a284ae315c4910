#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsTypes.h"
#include "player/TrunkClimber.h"

namespace platform {
class Animator;
class CharacterController;
}  // namespace platform

namespace acorn {

class RotationCorrector;

// Walks, climbs, jumps and glides the squirrel once per physics step. All motion follows the
// body's own axes: forward speed along its nose, gravity and jumps along its up axis, so a body
// tilted onto a trunk runs up the trunk.
class PlayerMove : public platform::Component {
 public:
  platform::CharacterController* _charController = nullptr;
  platform::Animator* _animator = nullptr;
  RotationCorrector* _rotationCorrector = nullptr;
  platform::Ref<platform::GameObject> wingsObj;  // visible means gliding
  platform::Ref<platform::GameObject> center;    // origin of the ground probes

  float moveSpeed = 10.0f;
  float treeClimbSpeed = 5.0f;
  bool treeClimbEnabled = false;
  float treeClimpRotMultiplier = 0.7f;
  float rotSpeed = 300.0f;
  float _rotY = 0.0f;
  float gravity = -0.9f;
  float terminalVelocity = -2.7f;
  float jumpSpeed = 15.0f;
  float _vertSpeed = 0.0f;  // displacement per physics step along the body's up axis
  float jumpInterval = 0.2f;
  float jumpCooldown = 0.0f;
  bool jumping = false;
  float maxFlySpeed = 20.0f;
  float minFlySpeed = 3.0f;
  float flySpeedInc = 0.3f;
  float curFlySpeed = 0.0f;
  float maxFlyRot = 20.0f;
  float curFlyRot = 0.0f;
  float changeRunValue = 0.9f;
  float changeIdleValue = 30.0f;
  glm::vec3 movement{0.0f};
  glm::vec2 joystickDir{0.0f};
  bool hitGround = false;
  bool grounded = true;
  bool needCorrection = true;
  bool isMoved = false;
  float saveDelta = 0.0f;

  void Start() override;
  void FixedUpdate() override;
  // The HUD's jump button.
  void JumpButton();
  // Called by the glide pose: the wings open and the glide starts at the last forward speed.
  void OpenWings();

  bool WingsVisible() const { return wingsObj && wingsObj->activeSelf(); }
  // The squirrel holds on to a trunk's bark.
  bool Climbing() const { return climber_.holding(); }
  TrunkClimber& climber() { return climber_; }

 private:
  struct StepInput {
    float horizontal = 0.0f;
    float vertical = 0.0f;
    float forward = 0.0f;   // joystick forward plus the "Vertical" axis
    bool jumpDown = false;  // a jump started since the last step
    bool pause = false;
    bool sleeping = false;
  };

  StepInput ReadInput() const;
  void Turn(const StepInput& in, float dt);
  void LongProbe();
  float WalkSpeed(const StepInput& in) const;
  float SpeedLimit() const { return treeClimbEnabled ? treeClimbSpeed : moveSpeed; }
  float Glide(const StepInput& in);
  void GlideSpeed(float input);
  void Walk(const StepInput& in, float v);
  bool ShortProbe();
  void Vertical(const StepInput& in, float dt);
  glm::vec3 ProbeOrigin() const;
  float ControllerRadius() const;
  void SetLocomotion(bool idle, bool horIdle, bool move, bool horMove, bool fly);

  // On a trunk: the step along the bark; false once it let go.
  bool ClimbStep(const StepInput& in, float dt);
  void TryHoldTrunk(const StepInput& in);
  void LeapOffTheBark();

  bool jumpedThisStep_ = false;
  TrunkClimber climber_;
  glm::vec3 heldAt_{0.0f};  // where the last climbing step left the body
};

}  // namespace acorn
