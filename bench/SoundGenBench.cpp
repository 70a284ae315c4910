#include <benchmark/benchmark.h>

#include "content/sounds/SeasonTracks.h"
#include "content/sounds/SoundEffects.h"

namespace {

// Every sound of the game is synthesised at start-up, so its cost is start-up time: all of it
// together should stay well under 0.3 s.

void BM_SoundEffects(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(acorn::MakeSoundEffects(1));
}
BENCHMARK(BM_SoundEffects)->Unit(benchmark::kMillisecond);

void BM_SeasonTrack(benchmark::State& state) {
  const int season = static_cast<int>(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(acorn::MakeSeasonTrack(season, 1));
}
BENCHMARK(BM_SeasonTrack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AllSounds(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(acorn::MakeSoundEffects(1));
    benchmark::DoNotOptimize(acorn::MakeSeasonTrack(0, 1));
    benchmark::DoNotOptimize(acorn::MakeSeasonTrack(1, 1));
  }
}
BENCHMARK(BM_AllSounds)->Unit(benchmark::kMillisecond);

}  // namespace
