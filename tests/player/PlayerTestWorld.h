/*
 * Builds the small world that player and camera tests run in, without loading a scene. SetUp
 * clears the static managers, makes a world with new ones, lays the ground, assembles the squirrel
 * from code and runs one frame. A test then adds trunks, boxes or marks through the helpers, poses
 * the squirrel with Place and lets time pass with Frames. The managers outlive a single test, so a
 * fixture that overrides SetUp or TearDown has to call the ones here, or stale pointers carry
 * over.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "content/ChosenValues.h"
#include "core/IDamageable.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "player/OrbitCamera.h"
#include "player/PlayerMove.h"
#include "player/PlayerReach.h"
#include "player/PlayerScript.h"
#include "player/RotationCorrector.h"
#include "world/House.h"
#include "world/ItemScript.h"
#include "world/SeasonManager.h"

namespace acorn::testing {

// A creature body that counts the bites it takes.
class BittenBody : public platform::Component, public IDamageable {
 public:
  // Keeps the amounts in the order they came and has no health to run out, so a test can check
  // both the number and the size of the bites.
  void Damage(int amount) override { bites.push_back(amount); }
  std::vector<int> bites;
};

// A small forest: flat ground, one trunk, one crown, one creature, and the squirrel with the
// game's default tuning, stepped one physics step (0.02 s) per frame.
class PlayerTestWorld : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;
  static constexpr float kCenterHeight = chosen::kCenterHeight;

  void SetUp() override {
    Managers::Clear();
    world = std::make_unique<platform::World>();
    platform::GameObject& managers = world->Create("PlayerManager");
    pm = &managers.AddComponent<PlayerManager>();
    // Registered before BuildSquirrel, which fills in pm, and before the first frame.
    Managers::playerManager = pm;
    seasons = &world->Create("SeasonManager").AddComponent<SeasonManager>();
    Managers::seasonManager = seasons;
    Managers::seasons = seasons;

    // Centred at -0.5 with a height of 1, so its top is at y = 0 and feet placed at y = 0 stand on
    // it.
    ground = &Solid("Ground", platform::layers::kGround, {0, -0.5f, 0}, {200, 1, 200});
    BuildSquirrel();
    Frames(1);
  }

  void TearDown() override {
    // The world owns the objects, so from here on pm, squirrel and the other raw pointers dangle.
    // Clear then drops the static copies before the next test can read them.
    world.reset();
    Managers::Clear();
  }

  // `at` is the middle of the box, not its foot, unlike Trunk below.
  platform::GameObject& Solid(const char* name, int layer, const glm::vec3& at,
                              const glm::vec3& size) {
    platform::GameObject& o = world->Create(name);
    o.SetLayer(layer);
    o.transform().SetPosition(at);
    o.AddComponent<platform::BoxCollider>(size);
    return o;
  }

  platform::GameObject& Trunk(const glm::vec3& foot, float radius = 0.3f, float height = 12.0f) {
    platform::GameObject& o = world->Create("Trunk");
    o.SetLayer(platform::layers::kTrunks);
    // The cylinder is centred on its object, so it is lifted by half its height: a foot at y = 0
    // and a height of 12 put the centre at 6.
    o.transform().SetPosition(foot + glm::vec3(0, height * 0.5f, 0));
    o.AddComponent<platform::CylinderCollider>(radius, height);
    return o;
  }

  // The position is in the parent's axes, so the mark moves, turns and tilts with the parent.
  platform::GameObject& Mark(platform::GameObject& parent, const char* name,
                             const glm::vec3& local) {
    platform::GameObject& m = parent.CreateChild(name);
    m.transform().SetLocalPosition(local);
    return m;
  }

  void BuildSquirrel() {
    squirrel = &world->Create("Squirrel");
    platform::GameObject& s = *squirrel;
    auto& controller = s.AddComponent<platform::CharacterController>(0.15f, 0.34f);
    controller.SetCenter({0, chosen::kControllerCenter, 0});
    controller.SetSkinWidth(0.02f);
    controller.SetSlopeLimit(80.0f);
    animator = &s.AddComponent<platform::Animator>();
    animator->AddState({"idle", 1.0f, true, {}});
    animator->AddState({"fly", 1.0f, true, {{0.1f, "OpenWings"}}});
    // One flag drives both states: while fly is set the animator goes to "fly", and once it is
    // cleared back to "idle".
    animator->AddTransition({"", "fly", {{"fly", platform::Animator::Test::If, 0}}});
    animator->AddTransition({"", "idle", {{"fly", platform::Animator::Test::IfNot, 0}}});
    center = &Mark(s, "Center", {0, kCenterHeight, 0});
    wings = &s.CreateChild("wings");
    body = &s.CreateChild("PlayerBody");
    slot = &Mark(s, "SlotToPick", {0, 0.22f, 0.2f});

    corrector = &s.AddComponent<RotationCorrector>();
    corrector->center = center;
    const float d = chosen::kProbeDepth;
    // Four probes at one depth, ahead, behind, left and right, then one under the middle. As
    // children they tilt with the body, so on a trunk they lie along the bark.
    corrector->steps = {
        &Mark(s, "A", {0, d, chosen::kProbeAhead}), &Mark(s, "B", {0, d, -chosen::kProbeAhead}),
        &Mark(s, "L", {-chosen::kProbeSide, d, 0}), &Mark(s, "R", {chosen::kProbeSide, d, 0}),
        &Mark(s, "D", {0, chosen::kProbeBelow, 0})};
    move = &s.AddComponent<PlayerMove>();
    move->center = center;
    move->wingsObj = wings;
    script = &s.AddComponent<PlayerScript>();
    script->center = center;
    platform::GameObject& reach = Mark(s, "Reach", {0, kCenterHeight, 0});
    reach.SetActive(false);  // marked as moving before its body is made
    auto& sphere = reach.AddComponent<platform::SphereCollider>(0.5f);
    // A trigger, so the reach notices things without pushing them or holding up the squirrel.
    sphere.SetIsTrigger(true);
    sphere.MarkMoving();
    reach.SetActive(true);
    reach.AddComponent<PlayerReach>().player = script;
    // Filled in once the parts exist and before the first frame runs, so that components looking
    // through the manager find them.
    pm->squirrel = squirrel;
    pm->slotToPick = slot;
    // A free object, unlike slotToPick: it stays where it is when the squirrel moves.
    pm->slotToDrop = &world->Create("SlotToDrop");
    pm->playerScript = script;
    pm->playerMove = move;
    pm->wingsObj = wings;
    pm->bodyObj = body;
  }

  // Puts the squirrel down at `feet`, level and facing +z, with its state settled.
  void Place(const glm::vec3& feet, const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
    // Writes the transform alone; tests call Frames afterwards to let the camera and physics catch
    // up.
    squirrel->transform().SetPositionAndRotation(feet, rotation);
  }

  void Frames(int n) {
    // Frames(50) is one second of game time.
    for (int i = 0; i < n; ++i)
      world->Step(kStep);
  }

  platform::Input& input() { return platform::Input::Of(*world); }

  float SurfaceAngle() const {
    glm::vec3 up = squirrel->transform().up();
    // The angle between the squirrel's up and the world's: 0 on level ground, 90 on an upright
    // trunk, 180 upside down. Rounding can push up.y a little past 1, where acos would give NaN,
    // hence the clamp.
    return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
  }

  float Yaw() const {
    glm::vec3 f = squirrel->transform().forward();
    // 0 faces +z and 90 faces +x, in a range of -180 to 180. With the nose straight up or down
    // both parts are near zero and the heading means nothing.
    return glm::degrees(std::atan2(f.x, f.z));
  }

  std::unique_ptr<platform::World> world;
  PlayerManager* pm = nullptr;
  SeasonManager* seasons = nullptr;
  platform::GameObject* ground = nullptr;
  platform::GameObject* squirrel = nullptr;
  platform::GameObject* center = nullptr;
  platform::GameObject* wings = nullptr;
  platform::GameObject* body = nullptr;
  platform::GameObject* slot = nullptr;
  platform::Animator* animator = nullptr;
  RotationCorrector* corrector = nullptr;
  PlayerMove* move = nullptr;
  PlayerScript* script = nullptr;
};

}  // namespace acorn::testing
