/*
 * Scatters small plant meshes over the terrain and shows those near the camera. Plant fills a grid
 * with at most one patch a cell and creates a pool of disabled renderers; Refresh then lends those
 * renderers to the patches in reach and remembers in shown_ how many it used. LateUpdate drives
 * Refresh from the main camera while frames are drawn. Until Plant has run the pool is empty, so
 * Refresh shows nothing.
 */
#include "content/GroundCover.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "content/ChosenValues.h"
#include "content/ForestPlan.h"
#include "content/meshes/SeededRandom.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace acorn {

namespace {

float Smooth(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Null meshes count in neither loop, so the other kinds share their part. With weights 3 and 1 and
// a roll of 0.8, `at` starts at 3.2, passes the first kind with 0.2 left and picks index 1.
// Returns -1 when no mesh has any weight.
int PickKind(float roll, const std::vector<float>& weights,
             const std::vector<platform::MeshRef>& meshes) {
  float total = 0.0f;
  for (size_t k = 0; k < weights.size() && k < meshes.size(); ++k)
    total += meshes[k] ? weights[k] : 0.0f;
  float at = roll * total;
  for (size_t k = 0; k < weights.size() && k < meshes.size(); ++k) {
    if (!meshes[k]) continue;
    if (at < weights[k]) return static_cast<int>(k);
    at -= weights[k];
  }
  return -1;
}

}  // namespace

// Levels outside 0 to 2 use the nearest end, which keeps the table index in range.
float GroundCover::Density(int level) {
  return chosen::kCoverDensity[static_cast<size_t>(std::clamp(level, 0, 2))];
}

float GroundCover::Reach(int level) {
  return chosen::kCoverReach[static_cast<size_t>(std::clamp(level, 0, 2))];
}

// `meshes` must not be empty, as each pooled renderer starts out with the first one.
void GroundCover::Plant(const TerrainHeights& ground, const ForestPlan& plan,
                        std::vector<platform::MeshRef> meshes, const std::vector<float>& weights,
                        const platform::MaterialRef& material, uint32_t seed) {
  meshes_ = std::move(meshes);
  const float cell = chosen::kCoverCell;
  float size = (ground.columns - 1) * ground.spacing;
  columns_ = rows_ = std::max(1, static_cast<int>(size / cell));
  originX_ = ground.originX;
  originZ_ = ground.originZ;
  patches_.assign(static_cast<size_t>(columns_) * rows_, {});
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      // Seeding by cell index keeps a cell's patch independent of its neighbours, even when they
      // stop early. Reordering the draws below would change the whole forest floor.
      SeededRandom random(MixSeed(seed, static_cast<uint64_t>(row) * columns_ + column));
      float x = originX_ + (column + random.Range(0.15f, 0.85f)) * cell;
      float z = originZ_ + (row + random.Range(0.15f, 0.85f)) * cell;
      Patch& patch = patches_[static_cast<size_t>(row) * columns_ + column];
      // A patch shows while its rank is below the level's density, so one kept at a sparse level
      // also stays at every denser one.
      patch.rank = random.Next01();
      patch.scale = random.Range(0.8f, 1.25f);
      float yaw = random.Range(0.0f, 6.2832f);
      int kind = PickKind(random.Next01(), weights, meshes_);
      if (kind < 0 || !plan.IsOpenGround(x, z, chosen::kCoverClearance)) continue;
      // Each patch lies along the slope under it; steep banks stay bare.
      float step = 0.5f;
      // Height differences across one unit give the normal: ground climbing 1 per unit along x
      // yields (-1, 1, 0) before normalizing, so y is about 0.71.
      glm::vec3 normal = glm::normalize(
          glm::vec3(ground.HeightAt(x - step, z) - ground.HeightAt(x + step, z), 2.0f * step,
                    ground.HeightAt(x, z - step) - ground.HeightAt(x, z + step)));
      if (normal.y < chosen::kCoverSteepest) continue;
      patch.kind = kind;
      patch.position = {x, ground.HeightAt(x, z), z};
      // The yaw applies first, about the upright axis, and the tilt after it, so turning a patch
      // never lifts it off the slope.
      patch.rotation = platform::FromToRotation(glm::vec3(0.0f, 1.0f, 0.0f), normal) *
                       glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
    }
  }
  // Enough renderers for the fullest level's reach.
  float reach = Reach(0);
  // 3.2 is just above pi: a reach of 20 with cells of 1 and density 0.5 gives 640 renderers, plus
  // 16 spare.
  size_t most = static_cast<size_t>(3.2f * reach * reach / (cell * cell) * Density(0)) + 16;
  for (size_t i = 0; i < most; ++i) {
    platform::GameObject& piece = gameObject().CreateChild("Cover");
    auto& renderer = piece.AddComponent<platform::MeshRenderer>(meshes_.front(), material);
    renderer.castShadows = false;
    renderer.SetEnabled(false);
    pool_.push_back(&renderer);
  }
}

const GroundCover::Patch* GroundCover::At(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return nullptr;
  return &patches_[static_cast<size_t>(row) * columns_ + column];
}

void GroundCover::Refresh(const glm::vec3& eye, int level) {
  Refresh(eye, glm::vec3(0.0f), level);
}

void GroundCover::Refresh(const glm::vec3& eye, const glm::vec3& forward, int level) {
  // Only the level part of the view counts. Looking straight up or down leaves almost none to
  // normalize, so the test for patches behind the eye is dropped.
  glm::vec2 ahead(forward.x, forward.z);
  bool looking = glm::length(ahead) > 1e-3f;
  if (looking) ahead = glm::normalize(ahead);
  const float cell = chosen::kCoverCell;
  const float reach = Reach(level), density = Density(level);
  const float fadeStart = reach * (1.0f - fadeShare);
  // This square of cells encloses the reach and may run past the grid, where At returns null.
  int c0 = static_cast<int>(std::floor((eye.x - reach - originX_) / cell));
  int c1 = static_cast<int>(std::floor((eye.x + reach - originX_) / cell));
  int r0 = static_cast<int>(std::floor((eye.z - reach - originZ_) / cell));
  int r1 = static_cast<int>(std::floor((eye.z + reach - originZ_) / cell));
  size_t shown = 0;
  for (int row = r0; row <= r1 && shown < pool_.size(); ++row) {
    for (int column = c0; column <= c1 && shown < pool_.size(); ++column) {
      const Patch* patch = At(column, row);
      if (!patch || patch->kind < 0 || patch->rank >= density) continue;
      float d = glm::distance(eye, patch->position);
      if (d >= reach) continue;
      // Behind the eye nothing shows; right under it a patch would fill the foot of the view
      // with cut-out blades that cost the most and show the least.
      glm::vec2 to(patch->position.x - eye.x, patch->position.z - eye.z);
      if (looking && glm::dot(to, ahead) < chosen::kCoverNearest) continue;
      platform::MeshRenderer* renderer = pool_[shown].get();
      if (!renderer) continue;
      ++shown;
      // With a reach of 20 and a fadeShare of 0.35, shrinking starts at 13 and a patch at 16.5 has
      // half its size.
      float scale = patch->scale * (1.0f - Smooth(fadeStart, reach, d));
      platform::Transform& t = renderer->transform();
      t.SetPositionAndRotation(patch->position, patch->rotation);
      t.SetLocalScale(glm::vec3(scale));
      renderer->mesh = meshes_[static_cast<size_t>(patch->kind)];
      if (!renderer->enabled()) renderer->SetEnabled(true);
    }
  }
  // Only slots used last time can still be on: after 120 shown and now 90, slots 90 to 119 are
  // switched off.
  for (size_t i = shown; i < shown_ && i < pool_.size(); ++i) {
    if (platform::MeshRenderer* renderer = pool_[i].get()) renderer->SetEnabled(false);
  }
  shown_ = shown;
}

void GroundCover::LateUpdate() {
  if (!world().framesDrawn()) return;  // only the picture shows it
  platform::Camera* camera = platform::Camera::main(world());
  if (!camera) return;
  Refresh(camera->transform().position(), camera->transform().forward(),
          platform::RenderSystem::Of(world()).settings.masterTextureLimit);
}

}  // namespace acorn
