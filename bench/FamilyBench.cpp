// The child's whole frame in the real summer forest: a stage-2 child following a walking player
// (the follow point looked up on the navigation mesh, a path searched to it, its pace set), its
// agent moved along the path, its needs' HUD step (every 0.1 s, so one frame in six) and the two
// HUD anchors over it. One core; the rest of the world's frame is not timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "content/GameScenes.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "family/ChildManager.h"
#include "family/ChildNeedsScript.h"
#include "family/ChildScript.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshSystem.h"
#include "player/PlayerMove.h"
#include "ui/HudAnchor.h"

namespace {

using namespace acorn;

struct FamilyForest {
  std::unique_ptr<platform::World> world = std::make_unique<platform::World>();

  FamilyForest() {
    Managers::Clear();
    RegisterGameScenes(*world);
    world->LoadScene(0);
    RunUntil("Menu");
    world->LoadSceneAsync("Main");
    RunUntil("Main");
    Frames(30);
    PlayerManager& pm = *Managers::playerManager;
    pm.haveWife = true;
    ChildManager& cm = *Managers::childManager;
    cm.childStage = 2;
    cm.curScale = 0.6f;
    pm.playerMove->SetEnabled(false);
    pm.playerMove->isMoved = true;
    cm.ChangeState(ChildState::SUMMON);
    Frames(60);
  }
  ~FamilyForest() {
    world.reset();
    Managers::Clear();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      world->Step(1.0f / 60.0f);
  }
  void RunUntil(const char* scene) {
    for (int i = 0; i < 1200 && world->activeScene().name() != scene; ++i)
      Frames(1);
  }
};

void BM_ChildFrameFollowingThePlayer(benchmark::State& state) {
  FamilyForest forest;
  ChildManager& cm = *Managers::childManager;
  ChildScript& child = *cm.child;
  ChildNeedsScript& needs = *cm.needsScript;
  auto& nav = platform::NavMeshSystem::Of(*forest.world);
  platform::Transform& player = Managers::playerManager->squirrel->transform();
  HudAnchor* anchors[] = {forest.world->Find("ChildProgressBillboard")->GetComponent<HudAnchor>(),
                          forest.world->Find("ChildIconBillboard")->GetComponent<HudAnchor>()};
  const glm::vec3 start = player.position();
  const glm::vec3 ahead = player.forward();
  const float dt = 1.0f / 60.0f;
  int frame = 0;
  for (auto _ : state) {
    // The player walks 30 m out and back at 5 m/s, the child at its side.
    float t = static_cast<float>(frame % 720) * dt;
    float along = t < 6.0f ? 5.0f * t : 60.0f - 5.0f * t;
    player.SetPosition(start + ahead * along);
    auto begin = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(child.FollowStep());
    nav.Tick(dt);
    if (frame % 6 == 0) needs.BarsActivityStep();
    for (HudAnchor* a : anchors)
      a->LateUpdate();
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    ++frame;
  }
  state.counters["childToPlayer_m"] = glm::length(child.transform().position() - player.position());
}
BENCHMARK(BM_ChildFrameFollowingThePlayer)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
