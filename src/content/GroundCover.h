#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/render/MeshRenderer.h"

namespace acorn {

struct ForestPlan;
struct TerrainHeights;

// Grass, ferns, flowers and litter on the ground round the camera. The forest floor is cut in
// cells, each with at most one patch picked once from the seed; a small pool of renderers
// shows the patches of the cells near the eye, each shrinking into the ground as it nears the
// edge of the reach, so none pops in. Lower graphics levels keep fewer cells and a shorter reach.
class GroundCover : public platform::Component {
 public:
  struct Patch {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float scale = 1.0f;
    float rank = 0.0f;  // kept at a level whose density is above this
    int kind = -1;      // index into the meshes; -1: the cell is bare
  };

  // Fills the cells over the ground; `meshes` by kind (a null kind is never placed), `weights`
  // how often each kind is picked.
  void Plant(const TerrainHeights& ground, const ForestPlan& plan,
             std::vector<platform::MeshRef> meshes, const std::vector<float>& weights,
             const platform::MaterialRef& material, uint32_t seed);

  // Shows the patches round `eye` for a graphics level (0 the fullest, as the settings' texture
  // level), fading them by their distance from it.
  void Refresh(const glm::vec3& eye, int level);
  // The same for an eye looking along `forward`: nothing behind it or just below it.
  void Refresh(const glm::vec3& eye, const glm::vec3& forward, int level);

  // What a level keeps: the share of the cells and the reach (where a patch has shrunk away).
  static float Density(int level);
  static float Reach(int level);
  float fadeShare = 0.35f;  // the outer share of the reach over which a patch shrinks

  size_t shown() const { return shown_; }
  const std::vector<Patch>& patches() const { return patches_; }

  void LateUpdate() override;

 private:
  const Patch* At(int column, int row) const;

  std::vector<Patch> patches_;  // by cell, row after row
  int columns_ = 0;
  int rows_ = 0;
  float originX_ = 0.0f;
  float originZ_ = 0.0f;
  std::vector<platform::MeshRef> meshes_;
  std::vector<platform::Ref<platform::MeshRenderer>> pool_;
  size_t shown_ = 0;
};

}  // namespace acorn
