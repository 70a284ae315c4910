#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Material.h"

namespace acorn {

class PlayerScript;

// The follow camera of a season scene: trails a point the squirrel carries, never buries itself
// in the ground or a trunk, makes the tree crowns in its view see-through and keeps a screen
// marker on the way home.
class OrbitCamera : public platform::Component {
 public:
  platform::Ref<platform::GameObject> target;  // carried by the player
  platform::Ref<PlayerScript> player;          // whose middle the view is kept clear from
  platform::MaterialRef treeMaterial;          // the crowns' shared material
  std::vector<platform::Ref<platform::GameObject>> lastHitted;
  float treeHitDistance = 60.0f;
  float minCroneAlpha = 0.3f;
  float maxCroneAlpha = 0.4f;

  // The home marker: shown while the house lies ahead of the player, at its screen position.
  bool homeMarkerShown = false;
  glm::vec2 homeMarkerPosition{0.0f};

  void Start() override;
  void FixedUpdate() override;

  void CameraClip();
  // Straight to where the camera settles, turned as the target (entering or leaving a house).
  void Snap();
  // One pass of the see-through test (the routine runs it once a second).
  void SeeThroughPass();
  // One frame of the home marker (the routine runs it every frame).
  void HomeMarker();

 private:
  platform::Routine SeeThrough();
  platform::Routine HomeMarkerLoop();
  void ComputeHomeMarker();
  PlayerScript* Player() const;
  void MoveToward(float share);
  glm::vec3 OffSideWalls(glm::vec3 aim, const platform::Transform& goal);
  void KeepClearOf(const glm::vec3& middle, const glm::vec3& up);
  bool IsPlayer(const platform::GameObject* object) const;
  void MarkCrowns(const glm::vec3& origin, const glm::vec3& direction, bool fromFarEnd);
  bool Marked(const platform::GameObject* object) const;

  std::vector<platform::RayHit> hits_;
  std::vector<platform::Ref<platform::GameObject>> pass_;
  // The material each see-through crown had, for a scene that names no shared crown material.
  std::vector<std::pair<platform::Ref<platform::GameObject>, platform::MaterialRef>> originals_;
};

}  // namespace acorn
