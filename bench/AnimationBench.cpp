// The animation side of a frame: 20 animals (the squirrel, mice, wolves, badgers and snakes)
// each sampling its clip(s), blending (a walk-run mix and a cross-fade) and building its joint
// palette, on one core. CPU skinning of the squirrel's mesh is measured apart: only tests and
// headless checks use it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/animals/AnimalGenerator.h"
#include "content/animals/AnimalRig.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SkeletonAnimator.h"
#include "platform/core/World.h"

namespace {

using namespace platform;

struct Herd {
  World world;
  std::vector<SkeletonAnimator*> animals;
  std::vector<GameObject*> objects;

  Herd() {
    using G = acorn::AnimalGenerator;
    const acorn::AnimalDescription kinds[] = {G::Squirrel(), G::Mouse(), G::Wolf(), G::Badger(),
                                              G::Snake()};
    std::vector<std::shared_ptr<const acorn::AnimalAssets>> assets;
    for (const auto& d : kinds)
      assets.push_back(acorn::AnimalAssets::From(G::Build(d)));
    for (int i = 0; i < 20; ++i) {
      const auto& kind = *assets[static_cast<size_t>(i) % assets.size()];
      GameObject& o = world.Create("Animal");
      auto& animator = o.AddComponent<Animator>();
      acorn::AnimalRig::AddCreatureStates(animator);
      auto parts = acorn::AnimalRig::Attach(o, kind, nullptr, nullptr,
                                            acorn::AnimalRig::CreatureMotions(kind));
      animator.Play(i % 3 == 0 ? "idle" : "move");
      animals.push_back(parts.animator);
      objects.push_back(&o);
    }
  }
};

void BM_AnimatePosesOf20Animals(benchmark::State& state) {
  Herd herd;
  const float dt = 1.0f / 60.0f;
  int frame = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < herd.animals.size(); ++i) {
      GameObject& o = *herd.objects[i];
      // Moving animals cover ground at a pace between the walk and the run, so both gaits are
      // sampled and blended; every 90 frames one changes state and cross-fades.
      o.transform().SetPosition(o.transform().position() + glm::vec3(0, 0, 2.0f * dt));
      herd.animals[i]->Step(dt);
    }
    if (++frame % 90 == 0) {
      auto* a = herd.objects[static_cast<size_t>(frame / 90) % herd.objects.size()]
                    ->GetComponent<Animator>();
      a->Play(a->currentState() == "idle" ? "move" : "idle");
    }
    benchmark::ClobberMemory();
  }
  state.SetLabel("one frame of 20 animals");
}
BENCHMARK(BM_AnimatePosesOf20Animals)->Unit(benchmark::kMicrosecond);

void BM_CpuSkinTheSquirrel(benchmark::State& state) {
  acorn::AnimalModel m = acorn::AnimalGenerator::Build(acorn::AnimalGenerator::Squirrel());
  std::vector<JointPose> pose(m.skeleton->size());
  std::vector<glm::mat4> model(pose.size()), palette(pose.size());
  (*m.clips)[1].Sample(0.3f, m.skeleton->bindPose, pose);
  LocalToModel(*m.skeleton, pose, model);
  BuildPalette(*m.skeleton, model, palette);
  std::vector<glm::vec3> positions, normals;
  for (auto _ : state) {
    SkinVertices(m.body.mesh, m.body.skin, palette, positions, normals);
    benchmark::DoNotOptimize(positions.data());
  }
  state.SetLabel(std::to_string(m.body.mesh.positions.size()) + " vertices");
}
BENCHMARK(BM_CpuSkinTheSquirrel)->Unit(benchmark::kMicrosecond);

}  // namespace
