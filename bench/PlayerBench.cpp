/*
 * Times the squirrel's movement and camera steps, and the camera's see-through pass, by calling
 * the components directly on a scene that was built and settled beforehand. The rest of the
 * world's frame is therefore not in the figures. Each benchmark call builds its own forest, and
 * since Managers is shared global state, it is cleared before the scene is made and again after
 * the world is gone.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "content/PlayerRig.h"
#include "core/Managers.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "player/OrbitCamera.h"
#include "player/PlayerMove.h"

namespace {

using namespace platform;

// The squirrel of the season scenes in a forest of 225 trees on rolling ground: a trunk and a
// crown each, 12 m apart.
struct PlayerForest {
  std::unique_ptr<World> world = std::make_unique<World>();
  // Both pointers are borrowed from components inside the world and must not be used once it is
  // reset.
  acorn::PlayerMove* move = nullptr;
  acorn::OrbitCamera* camera = nullptr;

  static float Height(float x, float z) { return 2.0f * std::sin(x * 0.05f) * std::cos(z * 0.04f); }

  PlayerForest() {
    acorn::Managers::Clear();
    auto ground = std::make_shared<HeightfieldData>();
    constexpr int kCells = 250;
    ground->columns = ground->rows = kCells + 1;
    for (int z = 0; z <= kCells; ++z)
      for (int x = 0; x <= kCells; ++x)
        ground->heights.push_back(Height(float(x), float(z)));
    GameObject& terrain = world->Create("Terrain");
    terrain.SetLayer(layers::kGround);
    terrain.AddComponent<TerrainCollider>(ground);
    for (int i = 0; i < 15; ++i) {
      for (int j = 0; j < 15; ++j) {
        // The 15 by 15 grid runs from 20 to 188 m on both axes.
        float x = 20.0f + 12.0f * float(i), z = 20.0f + 12.0f * float(j);
        GameObject& trunk = world->Create("Trunk");
        trunk.SetLayer(layers::kTrunks);
        trunk.transform().SetPosition({x, Height(x, z) + 6.0f, z});
        trunk.AddComponent<CylinderCollider>(0.5f, 12.0f);
        GameObject& crown = world->Create("Crown");
        crown.SetLayer(layers::kCrowns);
        crown.transform().SetPosition({x, Height(x, z) + 13.0f, z});
        crown.AddComponent<SphereCollider>(4.0f);
      }
    }
    acorn::BuildPlayerRig(world->activeScene(), true);
    GameObject* squirrel = world->Find("Squirrel");
    // Starts midway between the tree columns at x = 20 and 32 and 6 m short of the first row,
    // slightly above the ground so that it does not begin inside it.
    squirrel->transform().SetPosition({26.0f, Height(26.0f, 14.0f) + 0.3f, 14.0f});
    move = squirrel->GetComponent<acorn::PlayerMove>();
    camera = world->Find("Main Camera")->GetComponent<acorn::OrbitCamera>();
    // A tenth of a second of full world steps, before any input is held, lets the components start
    // and the squirrel settle.
    for (int i = 0; i < 5; ++i)
      world->Step(0.02f);
    // Walking and turning, so every probe runs each step.
    Input::Of(*world).HoldAxis("Vertical", 1.0f);
    Input::Of(*world).HoldAxis("Horizontal", 0.2f);
  }
  ~PlayerForest() {
    // The world goes first, so its objects are destroyed while Managers is still filled in.
    world.reset();
    acorn::Managers::Clear();
  }
};

void BM_PlayerPhysicsStep(benchmark::State& state) {
  PlayerForest forest;
  int64_t steps = 0, footed = 0;
  for (auto _ : state) {
    // Movement runs before the camera, so the camera works from this step's position.
    forest.move->FixedUpdate();
    forest.camera->FixedUpdate();
    ++steps;
    // Either flag counts as footing, adding 1 for the step and 0 otherwise.
    footed += forest.move->hitGround || forest.move->grounded;
  }
  // The share of steps with footing: the squirrel runs in circles among the trees, on the ground
  // or up a trunk, not falling through the world.
  state.counters["footing"] = steps ? double(footed) / double(steps) : 0.0;
}
BENCHMARK(BM_PlayerPhysicsStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_SeeThroughPass(benchmark::State& state) {
  PlayerForest forest;
  // Nothing moves between passes, so each one repeats the same view.
  for (auto _ : state)
    forest.camera->SeeThroughPass();
  benchmark::DoNotOptimize(forest.camera->lastHitted.size());
}
BENCHMARK(BM_SeeThroughPass)->Unit(benchmark::kMicrosecond);

}  // namespace
