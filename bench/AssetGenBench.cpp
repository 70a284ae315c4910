// How long the game takes to make its meshes, textures and sprites at start-up.
#include <benchmark/benchmark.h>

#include "content/AssetLibrary.h"
#include "content/meshes/SquirrelGenerator.h"
#include "content/meshes/TerrainGenerator.h"
#include "content/meshes/TreeGenerator.h"
#include "content/sprites/SpriteLibrary.h"
#include "content/textures/SkinPainter.h"

namespace {

// Argument: painting threads (0 = chosen from the machine, 1 = all on one thread).
void BM_BuildAllAssets(benchmark::State& state) {
  acorn::AssetSettings settings;
  // The thread count is read once, before the timed loop, so each registered run keeps a single
  // setting for all its builds.
  settings.threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto library = acorn::AssetLibrary::Build(settings);
    benchmark::DoNotOptimize(library.get());
    // Each pass overwrites these three counters, so the report shows the split of the last build,
    // while the time column is the mean over all of them.
    state.counters["meshes_ms"] = library->Stats().meshMs;
    state.counters["textures_ms"] = library->Stats().textureMs;
    state.counters["sprites_ms"] = library->Stats().spriteMs;
  }
}
BENCHMARK(BM_BuildAllAssets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AllSprites(benchmark::State& state) {
  // The result is a temporary that dies at the end of the statement, so destroying it is timed
  // together with building it.
  for (auto _ : state)
    benchmark::DoNotOptimize(acorn::SpriteLibrary::Build());
}
BENCHMARK(BM_AllSprites)->Unit(benchmark::kMillisecond);

void BM_SkinBodyTexture(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(acorn::SkinPainter::Body(7, 1));
}
BENCHMARK(BM_SkinBodyTexture)->Unit(benchmark::kMillisecond);

void BM_Terrain(benchmark::State& state) {
  acorn::TerrainSettings settings;
  for (auto _ : state) {
    // Sampling the heights and meshing them give one combined figure. The settings never change,
    // so each pass gets the same input.
    auto heights = acorn::TerrainGenerator::Sample(settings, 1);
    benchmark::DoNotOptimize(acorn::TerrainGenerator::BuildMesh(heights, settings.groundTile));
  }
}
BENCHMARK(BM_Terrain)->Unit(benchmark::kMillisecond);

void BM_Tree(benchmark::State& state) {
  // Raised before each build, so a run of n passes builds seeds 1 to n and the time is a mean over
  // different trees.
  uint32_t seed = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(acorn::TreeGenerator::BuildRandom(++seed));
}
BENCHMARK(BM_Tree)->Unit(benchmark::kMicrosecond);

void BM_Squirrel(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(acorn::SquirrelGenerator::Build());
}
BENCHMARK(BM_Squirrel)->Unit(benchmark::kMicrosecond);

}  // namespace
