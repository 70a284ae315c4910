/*
 * Times one World step at 1/60 s with 10,000 objects, each carrying a component that updates every
 * frame and another whose routine sleeps for most of them.
 */
#include <benchmark/benchmark.h>

#include "platform/core/World.h"

using namespace platform;

namespace {

struct Spinner : Component {
  float angle = 0.0f;
  void Update() override { angle += world().clock().deltaTime; }
};

struct Sleeper : Component {
  int ticks = 0;
  Routine Tick() {
    for (;;) {
      // At 1/60 s a frame, 30 s is about 1,800 frames, so nearly every timed step finds the
      // routines still waiting.
      co_await Wait::Seconds(30.0f);
      ++ticks;
    }
  }
  void Start() override { StartRoutine(Tick()); }
};

// One frame of a world of 10,000 updating objects and 10,000 waiting routines.
void BM_FrameTenThousandObjects(benchmark::State& state) {
  World world;
  for (int i = 0; i < 10000; ++i) {
    GameObject& go = world.Create("object");
    go.AddComponent<Spinner>();
    go.AddComponent<Sleeper>();
  }
  // Untimed, so the first-frame work of the new components stays out of the result.
  world.Step(1.0f / 60.0f);
  for (auto _ : state)
    world.Step(1.0f / 60.0f);
  state.counters["routines"] = static_cast<double>(world.routines().ActiveCount());
}
BENCHMARK(BM_FrameTenThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
