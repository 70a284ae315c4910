/*
 * Turns input into one physics step of turning, forward motion and rise or fall. While the climber
 * holds a trunk, ClimbStep does the whole step; otherwise a long ground probe helps choose between
 * walking and gliding, the body moves forward, and a short probe at the new place decides whether
 * gravity acts and whether a jump may end. JumpButton and OpenWings are called from outside the
 * step and leave their speeds in shared fields that the next step reads.
 */
#include "player/PlayerMove.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"
#include "player/RotationCorrector.h"
#include "player/SurfaceProbe.h"

namespace acorn {

namespace {
constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
// The long probe reaches 0.3 further than the short one, so a body slightly off the ground already
// falls but still counts as grounded and keeps walking.
constexpr float kLongProbeExtra = 0.4f;
constexpr float kShortProbeExtra = 0.1f;
constexpr float kFlyRotLerp = 0.01f;
// Glide pitches toward at most maxFlyRot, so with the default 20 the limit of 22 degrees leaves
// room for the pitch of a full-speed glide.
constexpr float kGlideTiltMargin = 2.0f;
constexpr float kLeapClearance = 0.5f;  // how far a jump off a trunk first springs from the bark
}  // namespace

void PlayerMove::Start() {
  _charController = GetComponent<platform::CharacterController>();
  _animator = GetComponent<platform::Animator>();
  _rotationCorrector = GetComponent<RotationCorrector>();
  if (!_animator) return;
  _animator->SetBool("idle", true);
  platform::Ref<PlayerMove> self(this);
  _animator->SetEventHandler("OpenWings", [self] {
    if (self) self->OpenWings();
  });
}

// ---------------------------------------------------------------- actions

// The only way to jump: the HUD's jump control, which the space key presses when the control is
// usable (shown, not under the menu or the sleep and death screen).
void PlayerMove::JumpButton() {
  if (!hitGround && !grounded) return;
  // A jump still in its first moments is that same jump, not a second one.
  if (jumping && jumpCooldown < jumpInterval) return;
  if (PlayerManager* pm = Managers::playerManager.get(); pm && (pm->actionPause || pm->sleeping))
    return;
  // The leap comes first because it sets the body upright; the lift below reads the up axis and
  // would otherwise push straight out from the bark.
  if (climber_.holding()) LeapOffTheBark();
  jumpCooldown = 0.0f;
  jumping = true;
  jumpedThisStep_ = true;
  // The first rise is applied at once, outside the physics step; Vertical moves the body by the
  // speed again from the next step on.
  _vertSpeed = std::clamp(jumpSpeed, terminalVelocity, jumpSpeed);
  glm::vec3 lift = transform().up() * _vertSpeed;
  if (_charController)
    _charController->Move(lift);
  else
    transform().Translate(lift, platform::Space::World);
}

void PlayerMove::OpenWings() {
  if (!_animator || !_animator->GetBool("fly") || !wingsObj) return;
  // A repeated event with the wings already open must not reset the glide speed.
  if (!wingsObj->activeSelf()) curFlySpeed = saveDelta;
  wingsObj->SetActive(true);
}

// ---------------------------------------------------------------- locomotion step

PlayerMove::StepInput PlayerMove::ReadInput() const {
  StepInput in;
  const platform::Input& input = platform::Input::Of(world());
  in.horizontal = input.GetAxis("Horizontal");
  in.vertical = input.GetAxis("Vertical");
  in.forward = joystickDir.y + in.vertical;
  in.jumpDown = jumpedThisStep_;
  if (const PlayerManager* pm = Managers::playerManager.get()) {
    in.pause = pm->actionPause;
    in.sleeping = pm->sleeping;
  }
  return in;
}

void PlayerMove::FixedUpdate() {
  const float dt = world().clock().fixedDeltaTime;
  const StepInput in = ReadInput();
  // When ClimbStep returns false the trunk was let go, and the same step goes on as ordinary
  // walking or falling.
  if (climber_.holding() && ClimbStep(in, dt)) return;
  if (in.horizontal != 0.0f || in.vertical != 0.0f || !hitGround ||
      joystickDir != glm::vec2(0.0f)) {
    if (!in.pause && !in.sleeping) Turn(in, dt);
    if (needCorrection && _rotationCorrector) _rotationCorrector->Correction();
  }
  // Must precede WalkSpeed, since it sets treeClimbEnabled and with it the speed limit.
  LongProbe();
  float v = WalkSpeed(in);
  float tilt = SurfaceProbe::Angle(transform().up(), kWorldUp);
  if (in.pause) {
    v = 0.0f;
  } else if (!grounded && tilt < maxFlyRot + kGlideTiltMargin) {
    // With closed wings a falling body keeps the WalkSpeed result, so input still moves it; with
    // open wings WalkSpeed gave 0 and Glide supplies the speed.
    if (WingsVisible()) v = Glide(in);
    SetLocomotion(false, false, false, false, true);
  } else {
    Walk(in, v);
  }
  movement = transform().forward() * (v * dt);
  if (!in.sleeping && _charController) _charController->Move(movement);
  // Probed after the forward move, so Vertical judges the ground at the new position.
  ShortProbe();
  Vertical(in, dt);
  isMoved = v != 0.0f;
  saveDelta = v;
  TryHoldTrunk(in);
}

// ---------------------------------------------------------------- climbing

// A jump from the bark: the squirrel lets go, turns its back to the sky and its nose away from
// the trunk, and springs clear, so the glide starts away from the tree.
void PlayerMove::LeapOffTheBark() {
  climber_.Release();
  treeClimbEnabled = false;
  platform::Transform& t = transform();
  glm::vec3 away = t.up();
  away.y = 0.0f;
  // An up axis within about 0.001 of vertical gives no direction away from the trunk, so the body
  // is neither turned nor moved; the hold is already released.
  if (glm::dot(away, away) < 1e-6f) return;
  away = glm::normalize(away);
  t.SetPositionAndRotation(t.position() + away * kLeapClearance, platform::LookRotation(away));
  if (_rotationCorrector) _rotationCorrector->correctionPause = true;
}

void PlayerMove::TryHoldTrunk(const StepInput& in) {
  // Excluding a running jump keeps a leap from being caught by the same trunk at once.
  if (in.pause || in.sleeping || in.forward <= 0.0f || jumping || !needCorrection) return;
  if (!climber_.TryHold(platform::PhysicsSystem::Of(world()), transform(), ControllerRadius()))
    return;
  heldAt_ = transform().position();
  if (_rotationCorrector) _rotationCorrector->correctionPause = false;
  _vertSpeed = 0.0f;
  hitGround = grounded = treeClimbEnabled = true;
}

bool PlayerMove::ClimbStep(const StepInput& in, float dt) {
  // Put somewhere else (a house, a respawn, a script): the hold is over.
  if (glm::length(transform().position() - heldAt_) > 0.5f || !needCorrection) {
    climber_.Release();
    return false;
  }
  // Set before Turn and WalkSpeed, which read it for the slower turn and the climbing limit.
  treeClimbEnabled = true;
  if (!in.pause && !in.sleeping) Turn(in, dt);
  float v = in.pause ? 0.0f : WalkSpeed(in);
  Walk(in, v);
  if (!climber_.Step(platform::PhysicsSystem::Of(world()), transform(), v * dt,
                     ControllerRadius())) {
    treeClimbEnabled = false;
    _vertSpeed = 0.0f;
    return false;
  }
  heldAt_ = transform().position();
  hitGround = grounded = true;
  _vertSpeed = 0.0f;
  movement = transform().forward() * (v * dt);
  isMoved = v != 0.0f;
  saveDelta = v;
  return true;
}

void PlayerMove::Turn(const StepInput& in, float dt) {
  float m = treeClimbEnabled ? treeClimpRotMultiplier : 1.0f;
  bool resting = _rotationCorrector && _rotationCorrector->correctionPause;
  platform::Transform& t = transform();
  glm::vec3 axis = resting ? kWorldUp : t.up();
  // With a step of 0.02 s and the default speed a full axis turns 300 * 0.02 = 6 degrees, or 4.2
  // on a trunk.
  _rotY = m * in.horizontal * rotSpeed * dt;
  t.RotateAround(t.position(), axis, _rotY);
  // The joystick's sideways deflection acts squared, so small deflections steer finely.
  _rotY = m * joystickDir.x * std::fabs(joystickDir.x) * rotSpeed * dt;
  t.RotateAround(t.position(), axis, _rotY);
}

glm::vec3 PlayerMove::ProbeOrigin() const {
  return center ? center->transform().position() : transform().position();
}

float PlayerMove::ControllerRadius() const {
  return _charController ? _charController->radius() : 0.0f;
}

void PlayerMove::LongProbe() {
  platform::RayHit hit;
  grounded = SurfaceProbe::Footing(platform::PhysicsSystem::Of(world()), ProbeOrigin(),
                                   -transform().up(), ControllerRadius() + kLongProbeExtra, hit);
  treeClimbEnabled = grounded && hit.layer == platform::layers::kTrunks;
}

bool PlayerMove::ShortProbe() {
  platform::RayHit hit;
  hitGround = SurfaceProbe::Footing(platform::PhysicsSystem::Of(world()), ProbeOrigin(),
                                    -transform().up(), ControllerRadius() + kShortProbeExtra, hit);
  return hitGround;
}

float PlayerMove::WalkSpeed(const StepInput& in) const {
  if (WingsVisible() || in.sleeping) return 0.0f;
  // With the defaults, full forward gives 10, cut to 5 on a trunk; full backward gives -10, cut to
  // -5, or -2.5 on a trunk.
  float limit = SpeedLimit();
  // Backing up is allowed at half the forward limit.
  return std::clamp(in.vertical * moveSpeed + moveSpeed * joystickDir.y, -0.5f * limit, limit);
}

// Above the minimum, neutral input keeps the speed. Below it, neutral or backward input raises the
// speed by one increment per step: from 0 with the defaults, about ten steps lead to 3. Glide
// applies the upper limit.
void PlayerMove::GlideSpeed(float input) {
  if (input > 0.0f) {
    curFlySpeed += flySpeedInc;
  } else if (input < 0.0f && curFlySpeed > minFlySpeed) {
    curFlySpeed = std::max(curFlySpeed - flySpeedInc, minFlySpeed);
  } else if (curFlySpeed < minFlySpeed) {
    curFlySpeed = std::min(curFlySpeed + flySpeedInc, minFlySpeed);
  }
}

float PlayerMove::Glide(const StepInput& in) {
  GlideSpeed(in.forward);
  float v = std::clamp(curFlySpeed, 0.0f, maxFlySpeed);
  curFlySpeed = v;
  float target = v / maxFlySpeed * maxFlyRot;
  float pitch = curFlyRot + (target - curFlyRot) * kFlyRotLerp;
  if (_rotationCorrector && _rotationCorrector->correctionPause) {
    platform::Transform& t = transform();
    // Turns by the difference alone, since the body already carries curFlyRot; that value advances
    // here together with the body, so the two stay matched.
    t.RotateAround(t.position(), t.right(), pitch - curFlyRot);
    curFlyRot = pitch;
  }
  return v;
}

void PlayerMove::Walk(const StepInput& in, float v) {
  curFlyRot = 0.0f;
  if (wingsObj) wingsObj->SetActive(false);
  if (!_animator) return;
  _animator->SetBool("fly", false);
  if (in.forward == 0.0f) {
    bool steep = SurfaceProbe::Angle(transform().up(), kWorldUp) > changeIdleValue;
    SetLocomotion(!steep, steep, false, false, false);
  } else {
    // Backing up gives a negative v, and the animation gets its size: -5 against a limit of 10
    // gives 0.5.
    _animator->SetFloat("speed", std::fabs(v / SpeedLimit()));
    bool run = in.forward > changeRunValue;
    SetLocomotion(false, false, run, !run, false);
  }
  if (joystickDir.y == 0.0f) _animator->speed = 1.0f;
}

void PlayerMove::SetLocomotion(bool idle, bool horIdle, bool move, bool horMove, bool fly) {
  if (!_animator) return;
  _animator->SetBool("idle", idle);
  _animator->SetBool("horIdle", horIdle);
  _animator->SetBool("move", move);
  _animator->SetBool("horMove", horMove);
  _animator->SetBool("fly", fly);
}

void PlayerMove::Vertical(const StepInput& in, float dt) {
  if (hitGround && !in.jumpDown) {
    if (!jumping) {
      _vertSpeed = 0.0f;
    } else if (jumpCooldown >= jumpInterval) {
      // Landing counts only after jumpInterval, because the short probe can still find the ground
      // in the first moments of a jump.
      jumping = false;
      _vertSpeed = 0.0f;
    }
  }
  if (!hitGround) _vertSpeed = std::max(_vertSpeed + gravity * dt, terminalVelocity);
  if (jumping) jumpCooldown += dt;
  jumpedThisStep_ = false;
  _vertSpeed = std::clamp(_vertSpeed, terminalVelocity, jumpSpeed);
  // The vertical speed is a displacement per physics step; it acts even while asleep.
  glm::vec3 rise = transform().up() * _vertSpeed;
  if (_charController)
    _charController->Move(rise);
  else
    transform().Translate(rise, platform::Space::World);
}

}  // namespace acorn
