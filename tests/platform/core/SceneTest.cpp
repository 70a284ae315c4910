/*
 * Checks scene loading, the messenger and the random generator. The scene tests register builder
 * functions by name, load the first at once and the next through LoadSceneAsync, then step frames
 * and watch the operation's progress, the objects found and the order of calls. An asynchronous
 * load climbs to 0.9 while it prepares, and reaches 1 only in the frame that activates the scene.
 * The messenger and random tests need no World.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FailureWatch.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts its own destruction in a counter owned by the test; with destroyCount left null it counts
// nothing.
struct Probe : Component {
  int destroyed = 0;
  int* destroyCount = nullptr;
  void OnDestroy() override {
    if (destroyCount) ++*destroyCount;
  }
};

}  // namespace

TEST(Scenes, AsyncLoadHoldsActivationThenReplacesAllButSurvivors) {
  // Declared before world so that it outlives the probes, which keep a pointer to it.
  int destroyed = 0;
  World world;
  world.sceneRegistry().Register("Preload", [&](Scene& s) {
    s.Create("Managers").AddComponent<Probe>().destroyCount = &destroyed;
    s.Create("Loading").AddComponent<Probe>().destroyCount = &destroyed;
  });
  world.sceneRegistry().Register("Menu", [](Scene& s) { s.Create("MenuCamera"); });
  // Scenes are numbered in the order they were registered, so 0 is Preload and Menu later reports
  // buildIndex 1.
  world.LoadScene(0);
  world.DontDestroyOnLoad(*world.Find("Managers"));

  auto op = world.LoadSceneAsync("Menu");
  ASSERT_NE(op, nullptr);
  // Must be cleared before the first Step, or the load could activate Menu during the ten frames
  // below.
  op->allowSceneActivation = false;
  for (int i = 0; i < 10; ++i)
    world.Step(kFrame);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(world.Find("MenuCamera"), nullptr);
  EXPECT_EQ(world.activeScene().name(), "Preload");

  op->allowSceneActivation = true;
  world.Step(kFrame);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(world.activeScene().name(), "Menu");
  EXPECT_EQ(world.activeScene().buildIndex(), 1);
  EXPECT_NE(world.Find("MenuCamera"), nullptr);
  EXPECT_NE(world.Find("Managers"), nullptr);
  EXPECT_EQ(world.Find("Loading"), nullptr);
  // Only the probe on Loading went with its scene; Managers was marked to survive, so its probe
  // has not counted.
  EXPECT_EQ(destroyed, 1);
}

// A load with work to do before its scene (content made in pieces): with a budget it takes a
// piece a frame and shows the share as progress below 0.9; without one (the default, headless)
// all of it goes in the load's first frame, so the frames a run takes don't depend on the
// machine.
TEST(Scenes, PreparationWorksInPiecesWithABudgetAndAtOnceWithout) {
  for (bool budgeted : {true, false}) {
    SCOPED_TRACE(budgeted ? "a budget per frame" : "no budget");
    int piecesLeft = 4;
    std::vector<double> budgets;
    World world;
    world.sceneRegistry().Register("Preload", [](Scene& s) { s.Create("Loading"); });
    // The camera's active state records whether any pieces were left when the scene was built.
    world.sceneRegistry().Register(
        "Menu", [&](Scene& s) { s.Create("MenuCamera").SetActive(piecesLeft == 0); },
        [&](double budgetMs) {
          budgets.push_back(budgetMs);
          // A finite budget takes one piece per call, an infinite one takes them all. After the
          // first of four pieces the share is 1 - 3/4 = 0.25, which the load shows as 0.25 * 0.9 =
          // 0.225.
          piecesLeft = std::isfinite(budgetMs) ? piecesLeft - 1 : 0;
          return 1.0f - piecesLeft / 4.0f;
        });
    if (budgeted) world.SetLoadWorkPerFrame(5.0);
    world.LoadScene(0);
    auto op = world.LoadSceneAsync("Menu");
    std::vector<float> progress;
    // The limit of 8 frames keeps a load that never finishes from hanging the test.
    for (int i = 0; i < 8 && !op->isDone; ++i) {
      world.Step(kFrame);
      progress.push_back(op->progress);
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_NE(world.Find("MenuCamera"), nullptr) << "built once the work was all done";
    // Activation has a frame to itself after the work: four pieces and then 1.0 with a budget, one
    // frame of work and then 1.0 without.
    const std::vector<float> expected = budgeted
                                            ? std::vector<float>{0.225f, 0.45f, 0.675f, 0.9f, 1.0f}
                                            : std::vector<float>{0.9f, 1.0f};
    ASSERT_EQ(progress.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
      EXPECT_NEAR(progress[i], expected[i], 1e-6f) << "frame " << i;
    if (budgeted) {
      // Exactly four calls: the work function is not called again once it has returned 1.
      EXPECT_EQ(budgets, std::vector<double>(4, 5.0));
    } else {
      ASSERT_EQ(budgets.size(), 1u);
      EXPECT_TRUE(std::isinf(budgets[0]));
    }
  }
}

TEST(Scenes, LoadedHandlersRunInRegistrationOrderAfterAwake) {
  std::vector<std::string> calls;
  World world;
  struct Awakener : Component {
    std::vector<std::string>* calls;
    explicit Awakener(std::vector<std::string>* c) : calls(c) {}
    void Awake() override { calls->push_back("awake"); }
  };
  world.sceneRegistry().Register("Preload", [](Scene&) {});
  world.sceneRegistry().Register(
      "Main", [&](Scene& s) { s.Create("Squirrel").AddComponent<Awakener>(&calls); });
  world.LoadScene(0);
  // These handlers are added after Preload has loaded, so calls holds entries for Main alone. Each
  // lambda copies name, which changes with every turn of the loop.
  for (const char* name : {"window", "player", "child", "item"}) {
    world.AddSceneLoadedHandler(
        [&calls, name](Scene& s) { calls.push_back(std::string(name) + "@" + s.name()); });
  }
  world.LoadSceneAsync("Main");
  for (int i = 0; i < 3; ++i)
    world.Step(kFrame);
  EXPECT_EQ(calls, (std::vector<std::string>{"awake", "window@Main", "player@Main", "child@Main",
                                             "item@Main"}));
}

TEST(Scenes, UnknownSceneIsRefusedWithALogLine) {
  std::vector<std::string> lines;
  World world;
  world.log().AddSink([&](std::string_view l) { lines.emplace_back(l); });
  acorn::testing::ExpectLoggedFailure("LoadSceneAsync: no scene named Nowhere");
  EXPECT_EQ(world.LoadSceneAsync("Nowhere"), nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "LoadSceneAsync: no scene named Nowhere");
}

TEST(Messenger, ListenersRunAtOnceInRegistrationOrder) {
  Messenger m;
  std::vector<int> order;
  m.AddListener("CHILD_EAT_BUTTON", [&] { order.push_back(1); });
  // The number returned here is what RemoveListener needs to drop this listener and leave its
  // neighbours in order.
  int second = m.AddListener("CHILD_EAT_BUTTON", [&] { order.push_back(2); });
  m.AddListener("CHILD_EAT_BUTTON", [&] { order.push_back(3); });
  m.AddListener("LANGUAGE_CHANGE", [&] { order.push_back(9); });
  m.Broadcast("CHILD_EAT_BUTTON");
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  m.RemoveListener("CHILD_EAT_BUTTON", second);
  order.clear();
  m.Broadcast("CHILD_EAT_BUTTON");
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
  // A message without listeners must simply return; there is no result to check.
  m.Broadcast("nobody listens");
}

TEST(Random, RangesKeepTheirBoundsAndSeedsReplay) {
  Random a(42), b(42);
  bool sawMin = false;
  for (int i = 0; i < 10000; ++i) {
    // The integer form excludes its upper bound, giving 0, 1 or 2, while the float form below may
    // return its upper bound.
    int v = a.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawMin |= v == 0;
    float f = a.Range(0.5f, 1.0f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.0f);
    glm::vec2 p = a.InsideUnitCircle();
    ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
  }
  EXPECT_TRUE(sawMin);
  // An empty integer range gives back its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
  // The loop drew only from a, so b is still at the start of its sequence and must match a fresh
  // generator with the same seed.
  Random c(42);
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(b.NextU32(), c.NextU32());
}
