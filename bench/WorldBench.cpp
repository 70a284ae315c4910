#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "content/GameScenes.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "world/ItemScript.h"
#include "world/ZoneLink.h"

namespace {

using namespace acorn;

constexpr float kFrame = 1.0f / 60.0f;

// The summer forest booted for real, with the squirrel's body walking a loop through the wood
// past the houses' doors, so that items, acorns, houses and zones all do their per-frame work.
struct SummerForest {
  std::unique_ptr<platform::World> world = std::make_unique<platform::World>();
  std::vector<ItemScript*> items;
  float walked = 0.0f;

  SummerForest() {
    std::string dir = (std::filesystem::temp_directory_path() / "acorn-world-bench").string() + "/";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Managers::Clear();
    ZoneLink::Reset();
    world->SetPersistentDataPath(dir);
    world->prefs().Open(dir, [](const std::string&) {});
    RegisterGameScenes(*world);
    world->LoadScene(0);
    RunUntil("Menu");
    world->LoadSceneAsync("Main");
    RunUntil("Main");
    platform::GameObject& squirrel = *Managers::playerManager->squirrel;
    if (!squirrel.GetComponentInChildren<platform::Collider>())
      squirrel.AddComponent<platform::CapsuleCollider>(0.3f, 1.0f).MarkMoving();
    items = world->FindObjectsOfType<ItemScript>();
    for (int i = 0; i < 60 * 30; ++i)
      Frame();  // everything near has grown in
  }
  ~SummerForest() {
    world.reset();
    Managers::Clear();
  }

  void RunUntil(const char* scene) {
    for (int i = 0; i < 1200 && world->activeScene().name() != scene; ++i)
      world->Step(kFrame);
  }

  // The squirrel a little further along a 40 m loop round the middle of the wood, on the
  // ground, so that it walks into the items and zones it passes.
  void Walk() {
    walked += 4.0f * kFrame;
    float a = walked / 40.0f;
    glm::vec3 at{40.0f * std::cos(a), 0.0f, 40.0f * std::sin(a)};
    platform::RayHit hit;
    if (platform::PhysicsSystem::Of(*world).Raycast(
            at + glm::vec3(0, 50, 0), {0, -1, 0}, 100.0f, hit,
            platform::LayerBit(platform::layers::kGround), platform::QueryTriggers::Ignore))
      at.y = hit.point.y;
    Managers::playerManager->squirrel->transform().SetPosition(at);
  }
  void Frame() {
    Walk();
    world->Step(kFrame);
  }

  int Count(ItemState state) const {
    int n = 0;
    for (const ItemScript* item : items)
      n += item->state == state;
    return n;
  }
};

// Times frames one by one and reports their median, which a stray slow frame does not move.
// The whole frame is timed (the squirrel's movement, camera and HUD too), so the figure is an
// upper bound for what the items, acorns, houses and zones cost.
template <class BeforeFrame>
void TimeFrames(benchmark::State& state, SummerForest& forest, BeforeFrame before) {
  std::vector<double> micros;
  int shrinking = 0, spawning = 0, idle = 0;
  for (auto _ : state) {
    before();
    forest.Walk();
    auto start = std::chrono::steady_clock::now();
    forest.world->Step(kFrame);
    auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    idle += forest.Count(ItemState::IDLE);
    shrinking += forest.Count(ItemState::DISABLED);
    spawning += forest.Count(ItemState::SPAWNING);
  }
  std::sort(micros.begin(), micros.end());
  double frames = static_cast<double>(micros.size());
  state.counters["median_us"] = micros.empty() ? 0.0 : micros[micros.size() / 2];
  state.counters["idle_items"] = idle / frames;
  state.counters["disabled_items"] = shrinking / frames;
  state.counters["spawning_items"] = spawning / frames;
}

void BM_SummerForestItemsIdle(benchmark::State& state) {
  SummerForest forest;
  TimeFrames(state, forest, [] {});
}
BENCHMARK(BM_SummerForestItemsIdle)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Items eaten all the time: four a frame are consumed and come back half a second later, so
// many shrink, wait and grow in at every moment.
void BM_SummerForestItemsShrinkingAndSpawning(benchmark::State& state) {
  SummerForest forest;
  for (ItemScript* item : forest.items) {
    item->spawnChance = 1.0f;
    item->spawnInterval = 0.5f;
  }
  size_t next = 0;
  TimeFrames(state, forest, [&] {
    for (int eaten = 0; eaten < 4 && !forest.items.empty(); ++eaten) {
      ItemScript* item = forest.items[next++ % forest.items.size()];
      if (item->state == ItemState::IDLE) item->Respawn(false);
    }
  });
}
BENCHMARK(BM_SummerForestItemsShrinkingAndSpawning)
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
