// How long the game takes to make its content and to build each forest from it.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/ChosenValues.h"
#include "content/ForestBuilder.h"
#include "content/GameContent.h"
#include "platform/core/World.h"
#include "platform/services/Log.h"

namespace {

// Everything the scenes are made of: meshes, textures, sprites, the forest's plan and the
// sounds, as the first scene makes them at start-up.
void BM_PrepareGameContent(benchmark::State& state) {
  platform::Log log;
  for (auto _ : state) {
    acorn::GameContent content(acorn::chosen::kForestSeed);
    content.Prepare(log);
    state.counters["assets_ms"] = content.library().Stats().totalMs;
    state.counters["prepare_ms"] = content.prepareMs();
  }
}
BENCHMARK(BM_PrepareGameContent)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: 0 the summer forest, 1 the winter forest. Times the scene load that builds the
// forest and wakes its objects.
void BM_BuildForest(benchmark::State& state) {
  platform::Log log;
  acorn::GameContent content(acorn::chosen::kForestSeed);
  content.Prepare(log);
  acorn::ForestSeason season =
      state.range(0) ? acorn::ForestSeason::Winter : acorn::ForestSeason::Summer;
  size_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<platform::World>();
    world->sceneRegistry().Register("Empty", [](platform::Scene&) {});
    world->sceneRegistry().Register("Forest", [&](platform::Scene& scene) {
      acorn::BuildForest(scene, content, season);
      objects = scene.roots().size();
    });
    world->LoadScene(0);
    state.ResumeTiming();
    world->LoadScene("Forest");
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["root_objects"] = static_cast<double>(objects);
  state.counters["trees"] = static_cast<double>(content.plan().trees.size());
}
BENCHMARK(BM_BuildForest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One quiet frame of the summer forest with nobody in it: physics, triggers and the detail pass
// over every tree.
void BM_ForestFrame(benchmark::State& state) {
  platform::Log log;
  acorn::GameContent content(acorn::chosen::kForestSeed);
  content.Prepare(log);
  platform::World world;
  world.sceneRegistry().Register("Forest", [&](platform::Scene& scene) {
    acorn::BuildForest(scene, content, acorn::ForestSeason::Summer);
  });
  world.LoadScene(0);
  for (auto _ : state)
    world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_ForestFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
