// The summer forest's navigation mesh: how long it takes to build at scene start, and what a
// creature's path search costs on it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "content/ChosenValues.h"
#include "content/GameContent.h"
#include "content/NavigationSetup.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMesh.h"
#include "platform/services/Log.h"

namespace {

const acorn::GameContent& Content() {
  static acorn::GameContent* content = [] {
    static platform::Log log;
    auto* c = new acorn::GameContent(acorn::chosen::kForestSeed);
    c->Prepare(log);
    return c;
  }();
  return *content;
}

// The whole build from the forest's ground, rocks, trunks, houses and ponds, on the two threads
// the game gives it (gathering the input included).
void BM_NavMeshBuildSummerForest(benchmark::State& state) {
  const acorn::GameContent& content = Content();
  platform::NavBuildReport report;
  for (auto _ : state) {
    platform::NavMesh mesh;
    report = mesh.Build(acorn::ForestNavInput(content), acorn::ForestNavSettings());
    benchmark::DoNotOptimize(report);
  }
  state.counters["tiles"] = report.tiles;
  state.counters["polygons"] = report.polygons;
  state.counters["ok"] = report.ok;
}
BENCHMARK(BM_NavMeshBuildSummerForest)->Unit(benchmark::kMillisecond)->UseRealTime();

// Searches between mesh points about 100 m apart across the forest (straight-line distance
// 95..105 m), each a real path round trunks, houses and ponds.
void BM_NavPath100m(benchmark::State& state) {
  const acorn::GameContent& content = Content();
  static platform::NavMesh mesh;
  if (mesh.Empty()) mesh.Build(acorn::ForestNavInput(content), acorn::ForestNavSettings());
  platform::Random random(11);
  struct Pair {
    glm::vec3 a, b;
  };
  std::vector<Pair> pairs;
  const auto& t = content.library().Terrain();
  float lo = t.originX + 15.0f, hi = t.originX + (t.columns - 1) * t.spacing - 15.0f;
  while (pairs.size() < 64) {
    glm::vec3 a(random.Range(lo, hi), 0, random.Range(lo, hi));
    glm::vec3 b(random.Range(lo, hi), 0, random.Range(lo, hi));
    float d = glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    if (d < 95.0f || d > 105.0f) continue;
    platform::NavHit ha, hb;
    a.y = t.HeightAt(a.x, a.z);
    b.y = t.HeightAt(b.x, b.z);
    if (!mesh.FindNearest(a, 1.0f, ha) || !mesh.FindNearest(b, 1.0f, hb)) continue;
    platform::NavPath probe;
    if (!mesh.FindPath(ha.position, hb.position, probe) ||
        probe.status != platform::NavPath::Status::Complete)
      continue;
    pairs.push_back({ha.position, hb.position});
  }
  platform::NavPath path;
  path.polys.reserve(platform::NavMesh::kMaxPathPolys);
  size_t i = 0, polys = 0;
  for (auto _ : state) {
    const Pair& p = pairs[i++ % pairs.size()];
    mesh.FindPath(p.a, p.b, path);
    polys += path.polys.size();
  }
  state.counters["polys"] =
      benchmark::Counter(static_cast<double>(polys), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NavPath100m)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
