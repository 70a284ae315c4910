/*
 * Times physics at two levels: directly on the collision world (a step with walking bodies, a
 * capsule move, a long ray) and through scene objects whose transforms feed PhysicsSystem. The
 * first three benchmarks share one static Forest, so walkers moved by the step benchmark stay
 * where it left them for the next. The scene benchmark keeps its own forest, built from the same
 * height formula and random seed. Bodies are moved before each step, because the step works on the
 * poses it finds.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"

using namespace platform;

namespace {

// A forest like the summer scene: 250 m of rolling heightfield, 220 trees with a trunk and a
// crown, 300 item trigger zones on the ground, 30 creatures walking about with a body and a
// trigger each, and the layer matrix the game sets.
struct Forest {
  PhysicsWorld world;
  // These three vectors run in parallel: index i is the same walker's collider, position and
  // heading, so they must grow together.
  std::vector<ColliderId> walkers;
  std::vector<glm::vec3> walkerPos;
  std::vector<float> walkerHeading;
  ColliderId player;
  std::shared_ptr<HeightfieldData> ground = std::make_shared<HeightfieldData>();

  // Stays within -2 to 2 m. Both forests fill their grids from it and also place their bodies with
  // it, so a change here moves ground and bodies together.
  static float Height(float x, float z) { return 2.0f * std::sin(x * 0.05f) * std::cos(z * 0.04f); }

  Forest() {
    constexpr int kCells = 250;
    // 250 cells need 251 samples a side, 63,001 heights in all. They are pushed row by row, z
    // outside and x inside.
    ground->columns = ground->rows = kCells + 1;
    ground->cellSize = 1.0f;
    for (int z = 0; z <= kCells; ++z)
      for (int x = 0; x <= kCells; ++x)
        ground->heights.push_back(Height(float(x), float(z)));
    // Items and zones only meet creatures; crowns meet nothing that moves.
    for (int layer = 0; layer < kLayerCount; ++layer) {
      // The last argument is true for one value of layer only, so ground, and trunks below, are
      // paired with creatures and not with each other or themselves.
      world.SetLayerCollision(layers::kGround, layer, layer == layers::kCreatures);
      world.SetLayerCollision(layers::kCrowns, layer, false);
      world.SetLayerCollision(layers::kTrunks, layer, layer == layers::kCreatures);
    }
    BodyDesc g;
    g.shape.type = ShapeType::Heightfield;
    g.shape.heightfield = ground;
    g.layer = layers::kGround;
    world.Create(g);

    Random random(7);
    for (int i = 0; i < 220; ++i) {
      float x = random.Range(5.0f, 245.0f), z = random.Range(5.0f, 245.0f);
      BodyDesc trunk;
      trunk.shape.type = ShapeType::Cylinder;
      trunk.shape.radius = 0.6f;
      trunk.shape.height = 14.0f;
      trunk.layer = layers::kTrunks;
      // The position is the cylinder's centre: half of the 14 m height puts its foot on the
      // ground.
      trunk.position = {x, Height(x, z) + 7.0f, z};
      world.Create(trunk);
      BodyDesc crown;
      crown.shape.type = ShapeType::Sphere;
      crown.shape.radius = 4.0f;
      crown.layer = layers::kCrowns;
      // With a 4 m radius the crown spans 11 to 19 m above the ground, overlapping the top 3 m of
      // the trunk.
      crown.position = {x, Height(x, z) + 15.0f, z};
      world.Create(crown);
    }
    for (int i = 0; i < 300; ++i) {
      float x = random.Range(2.0f, 248.0f), z = random.Range(2.0f, 248.0f);
      BodyDesc item;
      item.shape.type = ShapeType::Sphere;
      item.shape.radius = 0.8f;
      item.isTrigger = true;
      item.layer = 4;
      item.position = {x, Height(x, z) + 0.3f, z};
      world.Create(item);
    }
    for (int i = 0; i < 30; ++i) {
      // MoveWalkers leads each walker round a circle about 20 m across, so starting at least 20 m
      // from the edges keeps it over the 250 m field.
      float x = random.Range(20.0f, 230.0f), z = random.Range(20.0f, 230.0f);
      BodyDesc body;
      body.shape.type = ShapeType::Capsule;
      body.shape.radius = 0.4f;
      body.shape.height = 1.2f;
      body.layer = layers::kCreatures;
      body.isStatic = false;
      body.isTrigger = i % 2 == 0;  // half carry a trigger volume like the player's body
      body.position = {x, Height(x, z) + 0.6f, z};
      walkers.push_back(world.Create(body));
      walkerPos.push_back(body.position);
      walkerHeading.push_back(random.Range(0.0f, 6.28f));
    }
    // Walker 0 also stands in for the player in the capsule benchmark. Its index is even, so it is
    // one of the trigger bodies.
    player = walkers[0];
  }

  void MoveWalkers() {
    for (size_t i = 0; i < walkers.size(); ++i) {
      // Turning 0.01 rad for every 0.1 m walked gives a circle of radius 0.1 / 0.01 = 10 m, closed
      // after about 628 steps.
      walkerHeading[i] += 0.01f;
      glm::vec3& p = walkerPos[i];
      p += glm::vec3(std::cos(walkerHeading[i]), 0, std::sin(walkerHeading[i])) * 0.1f;
      // The height is taken afresh after the sideways move, keeping the capsule's centre 0.6 m,
      // half its height, above the slope.
      p.y = Height(p.x, p.z) + 0.6f;
      world.SetPose(walkers[i], p, glm::quat(1, 0, 0, 0));
    }
  }
};

// Built on the first call, which the benchmarks make before their timed loops, so construction is
// not measured.
Forest& SharedForest() {
  static Forest forest;
  return forest;
}

void BM_PhysicsStep(benchmark::State& state) {
  Forest& f = SharedForest();
  for (auto _ : state) {
    f.MoveWalkers();
    f.world.Step();
    benchmark::DoNotOptimize(f.world.TriggerEvents().data());
  }
  // What one moving body adds to a step (the walkers' own pose maths included).
  state.counters["per_moving_body"] =
      benchmark::Counter(double(f.walkers.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStep);

void BM_CapsuleMove(benchmark::State& state) {
  Forest& f = SharedForest();
  CharacterMotor motor;
  motor.radius = 0.4f;
  motor.height = 1.2f;
  // Starts in the middle of the field, half the capsule's height above the ground plus the skin
  // width, so the first move does not begin in contact.
  glm::vec3 pos(125.0f, Forest::Height(125, 125) + 0.6f + motor.skinWidth, 125.0f);
  glm::quat rot(1, 0, 0, 0);
  uint32_t mask = f.world.LayerMask(layers::kCreatures);
  float heading = 0;
  for (auto _ : state) {
    heading += 0.02f;
    // A 0.17 m stride turning 0.02 rad a move would circle at 8.5 m on open ground. The small
    // downward part presses the capsule to the slope, so ground contact is part of the cost.
    glm::vec3 step(std::cos(heading) * 0.17f, -0.05f, std::sin(heading) * 0.17f);
    // The result feeds the next move, so each one starts from where collisions left the last.
    pos = motor.Move(f.world, f.player, pos, rot, step, mask);
  }
}
BENCHMARK(BM_CapsuleMove);

void BM_RayAllHits60m(benchmark::State& state) {
  Forest& f = SharedForest();
  std::vector<RayHit> hits;
  // Room for 64 hits is set aside once, so growing the vector does not weigh on the timed rays.
  hits.reserve(64);
  Random random(3);
  size_t total = 0;
  for (auto _ : state) {
    float x = random.Range(30.0f, 220.0f), z = random.Range(30.0f, 220.0f);
    float a = random.Range(0.0f, 6.28f);
    // The camera's see-through ray: from crown height down through crowns and trunks toward
    // the ground.
    glm::vec3 dir(std::cos(a), -0.25f, std::sin(a));
    // The ray falls 0.25 m for each metre across, roughly 15 m over its length, so from 16 m up it
    // passes through crown height and then trunk height.
    total += f.world.RaycastAll({x, 16.0f + Forest::Height(x, z), z}, dir, 60.0f, hits);
  }
  // Reported as the mean number of hits per ray, which shows whether the rays still meet a
  // comparable amount of forest after a change.
  state.counters["hits"] = benchmark::Counter(double(total), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RayAllHits60m);

}  // namespace

namespace {

// The same forest as scene objects with collider components: what the frame loop's physics
// step costs with the transform sync and the trigger callbacks on top of the collision world.
struct SceneForest {
  World world;
  std::vector<GameObject*> walkers;

  SceneForest() {
    auto ground = std::make_shared<HeightfieldData>();
    ground->columns = ground->rows = 251;
    for (int z = 0; z <= 250; ++z)
      for (int x = 0; x <= 250; ++x)
        ground->heights.push_back(Forest::Height(float(x), float(z)));
    // This world has its own layer matrix, so the rules are set again here, before any collider is
    // added.
    PhysicsWorld& physics = PhysicsSystem::Of(world).physics();
    for (int layer = 0; layer < kLayerCount; ++layer) {
      physics.SetLayerCollision(layers::kGround, layer, layer == layers::kCreatures);
      physics.SetLayerCollision(layers::kCrowns, layer, false);
      physics.SetLayerCollision(layers::kTrunks, layer, layer == layers::kCreatures);
    }
    GameObject& g = world.Create("Terrain");
    g.SetLayer(layers::kGround);
    g.AddComponent<TerrainCollider>(ground);
    // The same seed and order of draws as Forest put the trees and berries at the same places.
    // Walkers differ from the second on, because no heading is drawn here.
    Random random(7);
    for (int i = 0; i < 220; ++i) {
      float x = random.Range(5.0f, 245.0f), z = random.Range(5.0f, 245.0f);
      GameObject& tree = world.Create("Tree");
      tree.transform().SetPosition({x, Forest::Height(x, z), z});
      GameObject& trunk = tree.CreateChild("Trunk");
      trunk.SetLayer(layers::kTrunks);
      // Relative to the tree, whose origin is on the ground, so these offsets match the 7 m and 15
      // m used in Forest.
      trunk.transform().SetLocalPosition({0, 7, 0});
      trunk.AddComponent<CylinderCollider>(0.6f, 14.0f);
      GameObject& crown = tree.CreateChild("Crown");
      crown.SetLayer(layers::kCrowns);
      crown.transform().SetLocalPosition({0, 15, 0});
      crown.AddComponent<SphereCollider>(4.0f);
    }
    for (int i = 0; i < 300; ++i) {
      float x = random.Range(2.0f, 248.0f), z = random.Range(2.0f, 248.0f);
      GameObject& item = world.Create("Berry");
      item.SetLayer(4);
      item.transform().SetPosition({x, Forest::Height(x, z) + 0.3f, z});
      item.AddComponent<SphereCollider>(0.8f).SetIsTrigger(true);
    }
    for (int i = 0; i < 30; ++i) {
      float x = random.Range(20.0f, 230.0f), z = random.Range(20.0f, 230.0f);
      GameObject& w = world.Create("Mouse");
      w.SetLayer(layers::kCreatures);
      w.transform().SetPosition({x, Forest::Height(x, z) + 0.6f, z});
      auto& body = w.AddComponent<CapsuleCollider>(0.4f, 1.2f);
      body.SetIsTrigger(i % 2 == 0);
      body.MarkMoving();
      walkers.push_back(&w);
    }
  }
};

void BM_ScenePhysicsStep(benchmark::State& state) {
  // Static, because the library may call this function several times while it settles on an
  // iteration count; the scene is built once.
  static SceneForest forest;
  PhysicsSystem& physics = PhysicsSystem::Of(forest.world);
  float heading = 0;
  for (auto _ : state) {
    // One heading serves all the walkers, so they move in step, unlike those in Forest.
    heading += 0.01f;
    for (GameObject* w : forest.walkers) {
      glm::vec3 p = w->transform().position();
      p += glm::vec3(std::cos(heading), 0, std::sin(heading)) * 0.1f;
      p.y = Forest::Height(p.x, p.z) + 0.6f;
      // Only the transform is written; carrying it over to the collider is part of the physics
      // step being timed.
      w->transform().SetPosition(p);
    }
    physics.Step();
  }
}
BENCHMARK(BM_ScenePhysicsStep);

}  // namespace
