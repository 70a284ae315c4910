#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Material.h"

namespace platform {
class Collider;
class MeshRenderer;
}  // namespace platform

namespace acorn {

class HouseRoom;
class PlayerScript;

// The follow camera of a season scene: trails a point the squirrel carries, never buries itself
// in the ground or a trunk, leaves out the leaves between itself and the squirrel, thins the
// tree crowns ahead in its view and keeps a screen marker on the way home.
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
  glm::quat AimRotation() const;
  const HouseRoom* RoomOfPlayer() const;
  glm::vec3 OverRoom(const HouseRoom& room, const glm::vec3& middle, const glm::vec3& place) const;
  // How far the player has swung the camera round the squirrel from where it trails, as a turn
  // about the vertical: a room's own view swings round the room by as much.
  glm::quat Swing() const;
  glm::vec3 OutOfHouses(glm::vec3 place);
  glm::vec3 PlaceFor(const glm::vec3& wanted, const glm::vec3& origin,
                     const platform::Transform& goal);
  bool AnimalBetween(const glm::vec3& aim, const glm::vec3& middle);
  void ClearLeavesInTheWay();
  void FindCrownMaterials();
  void HideTheRoomsCrown();
  platform::Material& OwnCrownMaterial(platform::GameObject& crown, platform::MeshRenderer& r);
  void RestoreCrown(platform::GameObject& crown);
  glm::vec3 OffSideWalls(glm::vec3 aim, const platform::Transform& goal);
  // Raises the camera off the squirrel's body; true when it had to.
  bool KeepClearOf(const glm::vec3& middle, const glm::vec3& up);
  bool IsPlayer(const platform::GameObject* object) const;
  void MarkCrowns(const glm::vec3& origin, const glm::vec3& direction, bool fromFarEnd);
  bool Marked(const platform::GameObject* object) const;

  std::vector<platform::RayHit> hits_;
  std::vector<platform::Ref<platform::GameObject>> pass_;
  // The materials the crowns share, which carry the see-through capsule, as of this version of
  // the scene's renderers.
  std::vector<platform::MaterialRef> crownMaterials_;
  uint64_t crownsVersion_ = ~uint64_t{0};
  // The crown of the house the squirrel is inside, left out while it is there.
  std::vector<platform::Ref<platform::MeshRenderer>> hiddenCrowns_;
  std::vector<platform::Collider*> near_;
  // The camera stands away from its target's place (a wall, a house, an animal, a room).
  bool pulledIn_ = false;
  // The room the camera was in at its last step (compared, never followed): coming into a room
  // or out of it the camera cuts to its new place instead of gliding through the wall or the
  // squirrel.
  const HouseRoom* lastRoom_ = nullptr;
  // Where the target trails the squirrel before any swing, in the squirrel's space.
  glm::vec3 trailing_{0.0f, 0.0f, -1.0f};
  std::vector<platform::Ref<HouseRoom>> rooms_;
  bool roomsFound_ = false;
  // The material each see-through crown had, for a scene that names no shared crown material.
  std::vector<std::pair<platform::Ref<platform::GameObject>, platform::MaterialRef>> originals_;
};

}  // namespace acorn
