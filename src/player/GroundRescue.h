#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {
class TerrainCollider;
}

namespace acorn {

// Puts a squirrel that has got under the ground (or off the terrain altogether) back where it
// is safe: at its house's exit spot, or at the start spot while it has no house yet.
class GroundRescue : public platform::Component {
 public:
  float margin = 0.5f;  // how far under the ground counts as under it

  void Start() override;
  void FixedUpdate() override;

  // The ground's height under (x, z); false off the terrain or without one.
  bool GroundAt(float x, float z, float& height) const;
  void Rescue();

 private:
  platform::Ref<platform::GameObject> terrainObject_;
  const platform::TerrainCollider* terrain_ = nullptr;
};

}  // namespace acorn
