/*
 * Checks when coroutine routines start, what resumes them, what ends them and what happens when
 * one throws. Small components record their progress, StartRoutine runs the first stretch at once,
 * and World::Step resumes the rest. Time is what the tests feed in, 1/60 of a second per Step, so
 * even the real-time waits here follow stepped frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FailureWatch.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records a number before each wait, so steps holds one entry more than the waits that have ended.
// The loop has no exit of its own.
struct Ticker : Component {
  std::vector<int> steps;
  Routine EverySecond(bool real) {
    for (int i = 0;; ++i) {
      steps.push_back(i);
      if (real) {
        co_await Wait::RealSeconds(1.0f);
      } else {
        co_await Wait::Seconds(1.0f);
      }
    }
  }
};

// Rounds to whole frames: 3.05 s gives 3.05 * 60 + 0.5 = 183.5, so 183 frames, and 1.01 s gives
// 61. The excess over a whole second covers float sums that land just short of it.
void RunSeconds(World& world, float seconds) {
  int frames = static_cast<int>(seconds * 60.0f + 0.5f);
  for (int i = 0; i < frames; ++i)
    world.Step(kFrame);
}

}  // namespace

TEST(Routine, FirstStepRunsInsideStart) {
  World world;
  auto& t = world.Create("t").AddComponent<Ticker>();
  RoutineHandle h = t.StartRoutine(t.EverySecond(false));
  EXPECT_EQ(t.steps, std::vector<int>{0});
  EXPECT_TRUE(h.Running());
}

TEST(Routine, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
  struct Case {
    bool real;
    size_t stepsAfterFrozenSeconds;
  };
  // While frozen, the real waits still end, with entries at 0, 1, 2 and 3 seconds making 4. The
  // scaled wait never ends, leaving only the entry made inside StartRoutine.
  for (Case c : {Case{false, 1}, Case{true, 4}}) {
    World world;
    auto& t = world.Create("t").AddComponent<Ticker>();
    world.clock().timeScale = 0.0f;
    t.StartRoutine(t.EverySecond(c.real));
    RunSeconds(world, 3.05f);
    EXPECT_EQ(t.steps.size(), c.stepsAfterFrozenSeconds) << (c.real ? "real" : "scaled");
    world.clock().timeScale = 1.0f;
    RunSeconds(world, 1.0f);
    EXPECT_EQ(t.steps.size(), c.stepsAfterFrozenSeconds + 1) << (c.real ? "real" : "scaled");
  }
}

TEST(Routine, ScaledWaitResumesOnFirstFrameAtOrPastItsTime) {
  World world;
  auto& t = world.Create("t").AddComponent<Ticker>();
  t.StartRoutine(t.EverySecond(false));
  // 59 frames come to about 0.983 s, short of the wait. Two more follow, since sixty float
  // additions of 1/60 may fall just under 1.
  for (int i = 0; i < 59; ++i)
    world.Step(kFrame);
  EXPECT_EQ(t.steps.size(), 1u);
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_EQ(t.steps.size(), 2u);
}

TEST(Routine, DiesWithItsComponentWhenDisabledDestroyedOrStopped) {
  enum class End { Disable, Deactivate, Destroy, Stop };
  for (End end : {End::Disable, End::Deactivate, End::Destroy, End::Stop}) {
    World world;
    GameObject& go = world.Create("t");
    auto& t = go.AddComponent<Ticker>();
    RoutineHandle h = t.StartRoutine(t.EverySecond(false));
    RunSeconds(world, 1.01f);
    ASSERT_EQ(t.steps.size(), 2u);
    switch (end) {
      case End::Disable:
        t.SetEnabled(false);
        break;
      case End::Deactivate:
        go.SetActive(false);
        break;
      case End::Destroy:
        world.Destroy(go);
        break;
      case End::Stop:
        t.StopRoutine(h);
        break;
    }
    world.Step(kFrame);
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(world.routines().ActiveCount(), 0u);
    // After Destroy, t may refer to a component that is gone, so steps is read again only for the
    // other ends.
    if (end != End::Destroy) {
      RunSeconds(world, 3.0f);
      EXPECT_EQ(t.steps.size(), 2u);
    }
  }
}

TEST(Routine, FrameFixedStepUntilAndChildWaits) {
  World world;
  struct Steps : Component {
    std::vector<std::string> log;
    bool flag = false;
    Routine Child() {
      log.push_back("child");
      co_await Wait::NextFrame();
      log.push_back("child done");
    }
    Routine Main() {
      co_await Wait::NextFrame();
      log.push_back("frame");
      co_await Wait::NextFixedStep();
      log.push_back("fixed");
      co_await Wait::Until([this] { return flag; });
      log.push_back("until");
      co_await Child();
      log.push_back("after child");
    }
  };
  auto& s = world.Create("s").AddComponent<Steps>();
  RoutineHandle h = s.StartRoutine(s.Main());
  EXPECT_TRUE(s.log.empty());
  world.Step(kFrame);
  EXPECT_EQ(s.log, (std::vector<std::string>{"frame"}));
  for (int i = 0; i < 3; ++i)
    world.Step(kFrame);
  EXPECT_EQ(s.log, (std::vector<std::string>{"frame", "fixed"}));
  s.flag = true;
  world.Step(kFrame);
  // One frame carries Main past the predicate and into Child, which runs up to its own wait. Main
  // stays suspended until Child returns.
  EXPECT_EQ(s.log, (std::vector<std::string>{"frame", "fixed", "until", "child"}));
  for (int i = 0; i < 3; ++i)
    world.Step(kFrame);
  EXPECT_EQ(s.log.back(), "after child");
  EXPECT_FALSE(h.Running());
}

TEST(Routine, StoppingItselfFromInsideIsSafe) {
  World world;
  struct SelfStop : Component {
    int steps = 0;
    Routine Run() {
      for (;;) {
        ++steps;
        // The body is still running when its component goes off, and it must reach the co_await
        // unharmed. Step 1 runs in StartRoutine, step 2 in the first frame, and the other four
        // frames must add none.
        if (steps == 2) SetEnabled(false);
        co_await Wait::NextFrame();
      }
    }
  };
  auto& s = world.Create("s").AddComponent<SelfStop>();
  s.StartRoutine(s.Run());
  for (int i = 0; i < 5; ++i)
    world.Step(kFrame);
  EXPECT_EQ(s.steps, 2);
  EXPECT_EQ(world.routines().ActiveCount(), 0u);
}

TEST(Routine, AFailingRoutineIsLoggedAndEnds) {
  std::vector<std::string> lines;
  World world;
  world.log().AddSink([&](std::string_view l) { lines.emplace_back(l); });
  struct Faulty : Component {
    Routine Run() {
      co_await Wait::NextFrame();
      throw std::runtime_error("boom");
    }
  };
  auto& f = world.Create("f").AddComponent<Faulty>();
  acorn::testing::ExpectLoggedFailure("Routine failed: boom");
  RoutineHandle h = f.StartRoutine(f.Run());
  world.Step(kFrame);
  // The throw comes in the first frame; this one shows that nothing is resumed or logged again.
  world.Step(kFrame);
  EXPECT_FALSE(h.Running());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Routine failed: boom");
}
