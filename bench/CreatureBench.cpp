// What the forest's animals cost a frame: the real summer forest with its own animals, forty
// animals patrolling and chasing round the squirrel, and every animal hidden far away.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "content/CreatureSetup.h"
#include "content/GameScenes.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "creatures/AIScript.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "player/GroundRescue.h"
#include "world/ZoneLink.h"

namespace {

using namespace acorn;
using State = AIScript::AIState;

constexpr float kFrame = 1.0f / 60.0f;

// The summer forest booted for real; the squirrel walks a 40 m loop round the middle of the wood
// and cannot die, so the animals that catch it keep biting. Headless as the game runs without a
// window (nothing posed or chosen for the picture), unless `drawn`: then the frame also does what
// a window needs from the world each frame, short of the drawing itself.
struct Forest {
  std::unique_ptr<platform::World> world = std::make_unique<platform::World>();
  std::shared_ptr<GameContent> content;
  float walked = 0.0f;
  glm::vec3 centre{0.0f};
  float radius = 40.0f;

  explicit Forest(bool drawn = false) {
    world->SetFramesDrawn(drawn);
    std::string dir =
        (std::filesystem::temp_directory_path() / "acorn-creature-bench").string() + "/";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Managers::Clear();
    ZoneLink::Reset();
    world->SetPersistentDataPath(dir);
    world->prefs().Open(dir, [](const std::string&) {});
    content = RegisterGameScenes(*world);
    world->LoadScene(0);
    RunUntil("Menu");
    world->LoadSceneAsync("Main");
    RunUntil("Main");
    PlayerManager& pm = *Managers::playerManager;
    pm.maxHealth = pm.curHealth = 1 << 30;
    platform::GameObject& squirrel = *pm.squirrel;
    if (!squirrel.GetComponentInChildren<platform::Collider>())
      squirrel.AddComponent<platform::CapsuleCollider>(0.3f, 1.0f).MarkMoving();
  }
  ~Forest() {
    world.reset();
    Managers::Clear();
  }

  void RunUntil(const char* scene) {
    for (int i = 0; i < 1200 && world->activeScene().name() != scene; ++i)
      world->Step(kFrame);
  }
  glm::vec3 Ground(glm::vec3 at) const {
    platform::RayHit hit;
    if (platform::PhysicsSystem::Of(*world).Raycast(
            at + glm::vec3(0, 50, 0), {0, -1, 0}, 100.0f, hit,
            platform::LayerBit(platform::layers::kGround), platform::QueryTriggers::Ignore))
      at.y = hit.point.y;
    return at;
  }
  // Out where no animal is within its spawn radius. The forest's rim keeps a player from
  // getting there, so the rescue that puts a lost squirrel back by its house is switched off.
  void FarAway() {
    centre = glm::vec3(600.0f, 0.0f, 600.0f);
    if (auto* rescue = Managers::playerManager->squirrel->GetComponent<GroundRescue>())
      rescue->SetEnabled(false);
  }
  void Walk() {
    walked += 4.0f * kFrame;
    float a = walked / radius;
    glm::vec3 at = centre + glm::vec3(radius * std::cos(a), 0.0f, radius * std::sin(a));
    Managers::playerManager->squirrel->transform().SetPosition(Ground(at));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Walk();
      world->Step(kFrame);
    }
  }
  std::vector<AIScript*> Animals() const { return world->FindObjectsOfType<AIScript>(); }
  int Count(const std::vector<AIScript*>& animals, bool (*pick)(const AIScript&)) const {
    int n = 0;
    for (const AIScript* ai : animals)
      n += pick(*ai);
    return n;
  }
};

bool Out(const AIScript& ai) {
  return ai.state != State::DISABLED;
}
bool Chasing(const AIScript& ai) {
  return ai.state == State::PURSUIT || ai.state == State::ATTACK;
}

// Frames timed one by one; the median is what a stray slow frame does not move.
void TimeFrames(benchmark::State& state, Forest& forest) {
  std::vector<double> micros;
  double out = 0, chasing = 0;
  std::vector<AIScript*> animals = forest.Animals();
  for (auto _ : state) {
    forest.Walk();
    auto start = std::chrono::steady_clock::now();
    forest.world->Step(kFrame);
    auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    out += forest.Count(animals, Out);
    chasing += forest.Count(animals, Chasing);
  }
  std::sort(micros.begin(), micros.end());
  double frames = static_cast<double>(micros.size());
  state.counters["median_us"] = micros.empty() ? 0.0 : micros[micros.size() / 2];
  state.counters["animals"] = static_cast<double>(animals.size());
  state.counters["out"] = out / frames;
  state.counters["chasing"] = chasing / frames;
}

// The whole headless frame of the summer forest with the animals it has, the squirrel walking
// among them.
void BM_SummerForestFrameWithAnimals(benchmark::State& state) {
  Forest forest;
  forest.Frames(60 * 20);
  TimeFrames(state, forest);
}
BENCHMARK(BM_SummerForestFrameWithAnimals)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The same frame as a window needs it: the animals' skeletons posed, detail levels chosen.
void BM_DrawnSummerForestFrameWithAnimals(benchmark::State& state) {
  Forest forest(true);
  forest.Frames(60 * 20);
  TimeFrames(state, forest);
}
BENCHMARK(BM_DrawnSummerForestFrameWithAnimals)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The same forest with its animals switched off: what the frame costs without them.
void BM_SummerForestFrameWithoutAnimals(benchmark::State& state) {
  Forest forest;
  if (platform::GameObject* animals = forest.world->activeScene().FindPath("Creatures"))
    animals->SetActive(false);
  forest.Frames(60 * 20);
  TimeFrames(state, forest);
}
BENCHMARK(BM_SummerForestFrameWithoutAnimals)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Forty animals round the squirrel's loop, every one within its spawn radius: the wolves,
// snakes and squirrels chase it (their paths searched again ten times a second), the mice and
// badgers patrol their way points.
void BM_FortyAnimalsPatrollingAndChasing(benchmark::State& state) {
  Forest forest;
  for (const char* root : {"Creatures", "CreatureWayPoints"})
    if (platform::GameObject* o = forest.world->activeScene().FindPath(root))
      forest.world->Destroy(*o);
  forest.Frames(1);
  const AIid kinds[5] = {AIid::MOUSE, AIid::SNAKE, AIid::SQUIRREL, AIid::WOLF, AIid::BADGER};
  int made = 0;
  for (uint32_t i = 0; made < 40 && i < 400; ++i) {
    float a = static_cast<float>(i) * 2.399963f;  // golden-angle spiral round the loop
    float r = forest.radius + 6.0f * std::sin(static_cast<float>(i));
    glm::vec3 near = forest.Ground({r * std::cos(a), 0.0f, r * std::sin(a)});
    AIid kind = kinds[made % 5];
    if (AddCreature(forest.world->activeScene(), *forest.content, kind, near, 100u + i)) ++made;
  }
  forest.Frames(60 * 10);
  TimeFrames(state, forest);
  state.counters["made"] = made;
}
BENCHMARK(BM_FortyAnimalsPatrollingAndChasing)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The squirrel far outside the wood: every animal has hidden and only checks its distance once
// a second. Compare with the frame without animals below.
void BM_AllAnimalsHiddenFarAway(benchmark::State& state) {
  Forest forest;
  forest.FarAway();
  forest.Frames(60 * 10);
  TimeFrames(state, forest);
}
BENCHMARK(BM_AllAnimalsHiddenFarAway)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_FarAwayWithoutAnimals(benchmark::State& state) {
  Forest forest;
  if (platform::GameObject* animals = forest.world->activeScene().FindPath("Creatures"))
    animals->SetActive(false);
  forest.FarAway();
  forest.Frames(60 * 10);
  TimeFrames(state, forest);
}
BENCHMARK(BM_FarAwayWithoutAnimals)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
