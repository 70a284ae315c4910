#include "app/SimBench.h"

#include <sched.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/Bot.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/core/World.h"
#include "world/SeasonManager.h"

namespace acorn {

namespace {

// The figure is the game's cost on one core, so it counts the CPU time the process used rather
// than the wall clock, which on a shared machine also counts the time others had the core.
double CpuSeconds() {
  timespec t{};
#ifdef __EMSCRIPTEN__
  // A page has no CPU clock; its one thread runs the game, so its wall clock stands in.
  clock_gettime(CLOCK_MONOTONIC, &t);
#else
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
#endif
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// Game time the bench allows for getting into a forest (menus, the loading bar, a scene load).
constexpr double kWayInLimit = 120.0;

void PinToThisCore() {
#ifndef __EMSCRIPTEN__  // a browser page has one thread and no say over cores
  int cpu = sched_getcpu();
  if (cpu < 0) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  sched_setaffinity(0, sizeof set, &set);
#endif
}

bool InForest(platform::World& world, const char* scene) {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm || !pm->squirrel || world.activeScene().name() != scene) return false;
  const auto* jump = world.controls().Find("WindowGame.JumpButton");
  return jump && jump->pressable && jump->pressable();
}

// Frames, untimed, until the bot stands in the named forest's play view.
bool ReachForest(platform::World& world, Bot& bot, const char* scene) {
  double until = world.clock().unscaledTime + kWayInLimit;
  while (!InForest(world, scene)) {
    if (world.clock().unscaledTime > until || world.quitRequested()) return false;
    bot.BeforeFrame();
    world.Step(platform::Runtime::kHeadlessFrame);
  }
  return true;
}

// Plays `seconds` of game time, timing every frame; returns the speed over real time.
double Play(platform::World& world, Bot& bot, double seconds, std::vector<float>& frameUs) {
  const double end = world.clock().unscaledTime + seconds;
  const double start = CpuSeconds();
  while (world.clock().unscaledTime < end && !world.quitRequested()) {
    const double t0 = CpuSeconds();
    bot.BeforeFrame();
    world.Step(platform::Runtime::kHeadlessFrame);
    frameUs.push_back(static_cast<float>(1e6 * (CpuSeconds() - t0)));
  }
  double spent = CpuSeconds() - start;
  return spent > 0.0 ? seconds / spent : 0.0;
}

// The season's end, as if its time had run out, and the sleep's way into the next forest.
void IntoWinter() {
  SeasonManager* sm = Managers::seasonManager.get();
  if (!sm) return;
  sm->curSeason_Cooldown_Mins = sm->season_Interval_Min[static_cast<size_t>(sm->curSeason)];
  sm->LoadSeasonScene(true);
}

float Percentile(std::vector<float> values, double share) {
  if (values.empty()) return 0.0f;
  size_t at = std::min(values.size() - 1, static_cast<size_t>(share * values.size()));
  std::nth_element(values.begin(), values.begin() + at, values.end());
  return values[at];
}

}  // namespace

int RunSimBench(platform::Runtime& runtime, double seconds, uint64_t seed) {
  PinToThisCore();
  platform::World& world = runtime.world();
  // The bot plays longer than the bench; the bench decides when each forest ends.
  Bot bot(world, 2.0 * seconds / 60.0 + 2.0 * kWayInLimit / 60.0, seed);
  std::vector<float> frameUs;
  frameUs.reserve(static_cast<size_t>(2.0 * seconds / platform::Runtime::kHeadlessFrame) + 16);
  if (!ReachForest(world, bot, "Main")) {
    std::fprintf(stderr, "acorn-hollow: bench-sim: the summer forest did not come up\n");
    return 1;
  }
  double summer = Play(world, bot, seconds, frameUs);
  IntoWinter();
  if (!ReachForest(world, bot, "Winter")) {
    std::fprintf(stderr, "acorn-hollow: bench-sim: the winter forest did not come up\n");
    return 1;
  }
  double winter = Play(world, bot, seconds, frameUs);
  std::printf(
      "sim summer %.1f x real time, winter %.1f x real time, frame median %.0f µs p99 %.0f µs\n",
      summer, winter, Percentile(frameUs, 0.5), Percentile(frameUs, 0.99));
  return 0;
}

}  // namespace acorn
