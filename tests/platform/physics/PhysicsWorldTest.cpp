/*
 * Exercises PhysicsWorld directly through collider ids: rays, box overlaps and trigger events. The
 * Add helpers fill a BodyDesc for one shape and return the id from Create; trigger tests then
 * place bodies with SetPose, call Step() and read TriggerEvents(). That list covers the last step
 * alone, so longer runs gather it after each step. The ground tests at the end place bodies a few
 * centimetres above or into a heightfield to check that contact follows its real surface.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshData.h"

using namespace platform;

namespace {

// Makes a square ground. A side of n cells takes n + 1 samples, so 20 cells need 21 x 21 heights.
// They are stored row by row with x running fastest, and the height grows with z alone, by
// tan(slope) * cellSize per row.
std::shared_ptr<HeightfieldData> Ground(int cells, float cellSize, float slopeDegrees = 0.0f) {
  auto hf = std::make_shared<HeightfieldData>();
  hf->columns = cells + 1;
  hf->rows = cells + 1;
  hf->cellSize = cellSize;
  float rise = std::tan(glm::radians(slopeDegrees)) * cellSize;
  for (int z = 0; z < hf->rows; ++z)
    for (int x = 0; x < hf->columns; ++x)
      hf->heights.push_back(z * rise);
  return hf;
}

// A heightfield is positioned by its corner, not its centre, and extends from there towards +x and
// +z: Ground(20, 1) at (-10, 0, -10) is centred on the origin.
ColliderId AddGround(PhysicsWorld& w, std::shared_ptr<HeightfieldData> hf, glm::vec3 corner) {
  BodyDesc d;
  d.shape.type = ShapeType::Heightfield;
  d.shape.heightfield = std::move(hf);
  d.layer = layers::kGround;
  d.position = corner;
  return w.Create(d);
}

ColliderId AddTrunk(PhysicsWorld& w, glm::vec3 base, float radius, float height) {
  BodyDesc d;
  d.shape.type = ShapeType::Cylinder;
  d.shape.radius = radius;
  d.shape.height = height;
  d.layer = layers::kTrunks;
  // A cylinder is positioned by its centre, so the base is raised by half the height: base 0 and
  // height 10 give a centre at y = 5 and a top at y = 10.
  d.position = base + glm::vec3(0, height * 0.5f, 0);
  return w.Create(d);
}

// Static unless told otherwise. Two static bodies are never tested against each other, so a
// trigger test needs at least one body made with isStatic false.
ColliderId AddSphere(PhysicsWorld& w, glm::vec3 at, float radius, int layer, bool trigger,
                     bool isStatic = true) {
  BodyDesc d;
  d.shape.type = ShapeType::Sphere;
  d.shape.radius = radius;
  d.layer = layer;
  d.isTrigger = trigger;
  d.isStatic = isStatic;
  d.position = at;
  return w.Create(d);
}

// Takes half extents: {1, 1, 1} gives a box 2 across.
ColliderId AddBox(PhysicsWorld& w, glm::vec3 at, glm::vec3 half, int layer, bool trigger,
                  bool isStatic = true) {
  BodyDesc d;
  d.shape.type = ShapeType::Box;
  d.shape.halfExtents = half;
  d.layer = layer;
  d.isTrigger = trigger;
  d.isStatic = isStatic;
  d.position = at;
  return w.Create(d);
}

// A closed cube mesh, counter-clockwise seen from outside.
std::shared_ptr<MeshData> CubeMesh(float half) {
  auto m = std::make_shared<MeshData>();
  // The three bits of i pick the signs of x, y and z: corner 5, binary 101, is (+, -, +).
  for (int i = 0; i < 8; ++i)
    m->positions.push_back(
        glm::vec3(i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half));
  // Two triangles per face, in the order -z, +z, -y, +y, -x, +x. The first, 0 2 1, has edges along
  // +y and then +x, whose cross product points to -z, out of the cube. Swapping two indices would
  // turn a triangle inside out and rays from outside would miss it.
  m->indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  return m;
}

int Count(std::span<const TriggerEvent> events, TriggerPhase phase) {
  int n = 0;
  for (const TriggerEvent& e : events)
    n += e.phase == phase;
  return n;
}

}  // namespace

// ---------------------------------------------------------------- rays

TEST(PhysicsRays, TrunkAndCrownReportedNearestFirstOnce) {
  PhysicsWorld w;
  ColliderId groundId = AddGround(w, Ground(20, 1.0f), {-10, 0, -10});
  ColliderId trunk = AddTrunk(w, {0, 0, 0}, 0.5f, 10.0f);
  ColliderId crown = AddSphere(w, {0, 10, 0}, 3.0f, layers::kCrowns, false);
  struct Case {
    const char* name;
    glm::vec3 from, direction;
    std::vector<ColliderId> expected;
  };
  ColliderId ground = groundId;
  // At y = 9 the ray meets the crown at x = -2.83, from sqrt(3 * 3 - 1 * 1), and the trunk at x =
  // -0.5. The second ray meets the crown near y = 13, the trunk's top at 10 and the ground at 0.
  const Case cases[] = {
      {"across the crown into the trunk", {-10, 9, 0}, {1, 0, 0}, {crown, trunk}},
      {"down through crown, trunk and ground", {0, 20, 0.1f}, {0, -1, 0}, {crown, trunk, ground}},
  };
  std::vector<RayHit> hits;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The call replaces what the vector held, so one vector can serve all cases. A body is listed
    // once, at the point where the ray enters it.
    w.RaycastAll(c.from, c.direction, 60.0f, hits);
    ASSERT_EQ(hits.size(), c.expected.size());
    for (size_t i = 0; i < hits.size(); ++i)
      EXPECT_EQ(hits[i].collider, c.expected[i]) << i;
    for (size_t i = 1; i < hits.size(); ++i)
      EXPECT_LT(hits[i - 1].distance, hits[i].distance);
  }
  // From here the checks read the hits of the last case, the ray straight down.
  EXPECT_EQ(hits[0].layer, layers::kCrowns);
  // At z = 0.1 the sphere's top is slightly lower than 13, which gives about 7.002 and is the
  // reason for the wider tolerance.
  EXPECT_NEAR(hits[0].distance, 7.0f, 1e-2f);
  EXPECT_EQ(hits[1].layer, layers::kTrunks);
  // The trunk's top cap lies inside the crown, and is still reported as a hit of its own.
  EXPECT_NEAR(hits[1].point.y, 10.0f, 1e-2f);
  EXPECT_EQ(hits[2].layer, layers::kGround);
}

TEST(PhysicsRays, GroundHitOncePerSurfaceEvenOnSharedEdges) {
  struct Case {
    const char* name;
    glm::vec2 xz;  // cell corners and diagonals are shared by several triangles
  };
  const Case cases[] = {{"vertex", {2, 3}}, {"edge", {2.5f, 3}}, {"diagonal", {2.5f, 2.5f}}};
  PhysicsWorld w;
  ColliderId ground = AddGround(w, Ground(8, 1.0f), {0, 0, 0});
  std::vector<RayHit> hits;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.RaycastAll({c.xz.x, 5, c.xz.y}, {0, -1, 0}, 10.0f, hits);
    // One hit per triangle would give two on an edge or a diagonal and more at a vertex.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, ground);
    EXPECT_NEAR(hits[0].distance, 5.0f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-3f);
  }
}

TEST(PhysicsRays, MeshSeenOnlyFromOutside) {
  PhysicsWorld w;
  BodyDesc d;
  d.shape.type = ShapeType::Mesh;
  d.shape.mesh = CubeMesh(1.0f);
  d.layer = layers::kCrowns;
  ColliderId cube = w.Create(d);
  std::vector<RayHit> hits;
  // The near face at x = -1 is 4 away. With y = 0.3 and z = 0.2 the ray stays off the edge that
  // this face's two triangles share, where y + z = 0.
  w.RaycastAll({-5, 0.3f, 0.2f}, {1, 0, 0}, 10.0f, hits);
  ASSERT_EQ(hits.size(), 1u) << "the far face is a back face";
  EXPECT_EQ(hits[0].collider, cube);
  EXPECT_NEAR(hits[0].distance, 4.0f, 1e-3f);
  // The face at x = 1 is well within the ray's length, so its direction is the one reason to skip
  // it.
  w.RaycastAll({0, 0.3f, 0.2f}, {1, 0, 0}, 10.0f, hits);
  EXPECT_TRUE(hits.empty()) << "a ray starting inside sees no surface";
}

TEST(PhysicsRays, HeightfieldNotHitFromBelow) {
  PhysicsWorld w;
  AddGround(w, Ground(8, 1.0f), {0, 0, 0});
  std::vector<RayHit> hits;
  // The ground is 3 above the start and the ray is 10 long, so the side it is met from is what
  // rules out the hit. The return value is the number of hits.
  EXPECT_EQ(w.RaycastAll({4, -3, 4}, {0, 1, 0}, 10.0f, hits), 0u);
}

TEST(PhysicsRays, NearestHitMaskAndTriggers) {
  PhysicsWorld w;
  AddSphere(w, {0, 0, 5}, 1.0f, 3, true);  // trigger in front
  ColliderId wall = AddBox(w, {0, 0, 10}, {2, 2, 0.5f}, layers::kTrunks, false);
  RayHit hit;
  // Triggers count as hits by default: the sphere's front is at z = 5 - 1 = 4.
  ASSERT_TRUE(w.Raycast({0, 0, 0}, {0, 0, 1}, 20.0f, hit));
  EXPECT_EQ(hit.layer, 3);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  // With triggers ignored the ray goes on to the wall, whose front is at 10 - 0.5 = 9.5 and whose
  // normal points back along the ray.
  ASSERT_TRUE(w.Raycast({0, 0, 0}, {0, 0, 1}, 20.0f, hit, kAllLayers, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider, wall);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  // No body is on the ground layer, so the mask filters out both.
  EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, 1}, 20.0f, hit, LayerBit(layers::kGround)));
  EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, 1}, 3.0f, hit)) << "beyond the ray's length";
  // A zero vector cannot be normalised; the query has to report a miss.
  EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, 0}, 20.0f, hit)) << "no direction, no hit";
}

TEST(PhysicsRays, DisabledAndDestroyedBodiesAreNotHit) {
  PhysicsWorld w;
  ColliderId box = AddBox(w, {0, 0, 5}, glm::vec3(1), 0, false);
  RayHit hit;
  w.SetEnabled(box, false);
  EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, hit));
  w.SetEnabled(box, true);
  EXPECT_TRUE(w.Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, hit));
  w.Destroy(box);
  EXPECT_FALSE(w.Exists(box));
  EXPECT_FALSE(w.Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, hit));
  // The new body takes over the freed slot, so the index alone cannot tell the two ids apart.
  ColliderId again = AddBox(w, {0, 0, 5}, glm::vec3(1), 0, false);
  EXPECT_EQ(again.index, box.index);
  EXPECT_FALSE(w.Exists(box)) << "an old handle stays dead when the slot is reused";
}

// ---------------------------------------------------------------- overlap

TEST(PhysicsOverlap, OrientedBoxFindsOnlyWhatItTouches) {
  PhysicsWorld w;
  ColliderId nearSphere = AddSphere(w, {2.2f, 0, 0}, 0.5f, 0, false);
  // Inside the box's bounding box once it is turned 45 degrees, but not inside the box.
  AddSphere(w, {1.5f, -1.5f, 0}, 0.3f, 0, false);
  ColliderId trigger = AddSphere(w, {0, 0, 0}, 0.5f, 5, true);
  std::vector<ColliderId> found;
  glm::quat turn = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
  // Turned, the box runs along (0.71, 0.71). The sphere at (2.2, 0, 0) is then 1.56 from the long
  // axis, more than 0.2 + 0.5, and drops out, although the box is longer here than in the next
  // query.
  w.OverlapBox({0, 0, 0}, {2.5f, 0.2f, 0.2f}, turn, found);
  EXPECT_EQ(found, std::vector<ColliderId>{trigger});
  // Straight, the box ends at x = 2 and the near sphere begins at 1.7. The comparison below
  // depends on order: the sphere created first is expected first.
  w.OverlapBox({0, 0, 0}, {2.0f, 0.2f, 0.2f}, glm::quat(1, 0, 0, 0), found);
  EXPECT_EQ(found, (std::vector<ColliderId>{nearSphere, trigger}));
  w.OverlapBox({0, 0, 0}, {2.0f, 0.2f, 0.2f}, glm::quat(1, 0, 0, 0), found, kAllLayers,
               QueryTriggers::Ignore);
  EXPECT_EQ(found, std::vector<ColliderId>{nearSphere});
  // The mask holds layer 5 alone, which is the trigger's layer.
  w.OverlapBox({0, 0, 0}, {2.0f, 0.2f, 0.2f}, glm::quat(1, 0, 0, 0), found, LayerBit(5));
  EXPECT_EQ(found, std::vector<ColliderId>{trigger});
}

// ---------------------------------------------------------------- triggers

TEST(PhysicsTriggers, BodyPassingThroughEntersOnceAndExitsOnce) {
  PhysicsWorld w;
  AddBox(w, {0, 0, 0}, {1, 1, 1}, 4, true);
  ColliderId body = AddSphere(w, {-3, 0, 0}, 0.5f, layers::kCreatures, false, false);
  int enters = 0, stays = 0, exits = 0;
  // The sphere surely overlaps the zone from x = -1.25 to 1.25, eleven steps: one enter and at
  // least ten stays.
  for (float x = -3.0f; x <= 3.0f; x += 0.25f) {
    w.SetPose(body, {x, 0, 0}, glm::quat(1, 0, 0, 0));
    w.Step();
    // Has to be added up after each step, because the next Step() replaces the events.
    enters += Count(w.TriggerEvents(), TriggerPhase::Enter);
    stays += Count(w.TriggerEvents(), TriggerPhase::Stay);
    exits += Count(w.TriggerEvents(), TriggerPhase::Exit);
  }
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
  EXPECT_GT(stays, 4);
}

// A pair at rest is not tested again, yet it stays in touch step after step; a move of either
// body is seen at once, also a short one that keeps their bounds overlapping. The zone is a
// resting mesh (many contacts per test) in one case, a box that moves too in the other.
TEST(PhysicsTriggers, APairAtRestStaysInTouchUntilEitherMoves) {
  using P = TriggerPhase;
  for (bool meshZone : {false, true}) {
    SCOPED_TRACE(meshZone ? "mesh zone" : "box zone");
    PhysicsWorld w;
    ColliderId zone;
    if (meshZone) {
      BodyDesc d;
      d.shape.type = ShapeType::Mesh;
      d.shape.mesh = CubeMesh(1.0f);
      d.layer = 4;
      zone = w.Create(d);
    } else {
      // The zone is no trigger in either case; the sphere below is, and one trigger in a pair is
      // enough for events.
      zone = AddBox(w, {0, 0, 0}, {1, 1, 1}, 4, false, false);
    }
    // The sphere spans x = 0.4 to 1.4 and so crosses the zone's face at x = 1.
    ColliderId reach = AddSphere(w, {0.9f, 0, 0}, 0.5f, layers::kCreatures, true, false);
    std::vector<P> seen;
    auto step = [&] {
      w.Step();
      for (const TriggerEvent& e : w.TriggerEvents())
        seen.push_back(e.phase);
    };
    for (int i = 0; i < 5; ++i)
      step();
    w.SetPose(reach, {2.2f, 0, 0}, glm::quat(1, 0, 0, 0));  // a step off
    step();
    w.SetPose(reach, {0.9f, 0, 0}, glm::quat(1, 0, 0, 0));  // and back
    step();
    step();
    // Five steps at rest give an enter and four stays, the step off an exit, the way back an enter
    // and the last step a stay.
    std::vector<P> expected{P::Enter, P::Stay, P::Stay,  P::Stay,
                            P::Stay,  P::Exit, P::Enter, P::Stay};
    if (!meshZone) {
      // The zone's face moves from x = 1 to -0.4, while the sphere still begins at 0.4.
      w.SetPose(zone, {-1.4f, 0, 0}, glm::quat(1, 0, 0, 0));  // now the zone steps off
      step();
      expected.push_back(P::Exit);
    }
    EXPECT_EQ(seen, expected);
  }
}

TEST(PhysicsTriggers, NearMissWithOverlappingBoundsSendsNothing) {
  PhysicsWorld w;
  AddSphere(w, {0, 0, 0}, 1.0f, 4, true);
  // At x = 0 the centres are sqrt(2 * 1.45 * 1.45) = 2.05 apart, against radii that add up to 1.5.
  ColliderId body = AddSphere(w, {-3, 1.45f, 1.45f}, 0.5f, layers::kCreatures, false, false);
  int events = 0;
  for (float x = -3.0f; x <= 3.0f; x += 0.25f) {
    // The bounds overlap near x = 0 (|y|, |z| < 1.5) but the spheres stay 0.55 apart.
    w.SetPose(body, {x, 1.45f, 1.45f}, glm::quat(1, 0, 0, 0));
    w.Step();
    events += static_cast<int>(w.TriggerEvents().size());
  }
  EXPECT_EQ(events, 0);
}

TEST(PhysicsTriggers, LayerMatrixFiltersBothWays) {
  struct Case {
    int zoneLayer, bodyLayer;
    bool collide;
  };
  // The last case swaps which layer carries the trigger, with the matrix still set as (4, 9).
  const Case cases[] = {{4, 9, true}, {4, 9, false}, {9, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zoneLayer << "/" << c.bodyLayer << " " << c.collide);
    PhysicsWorld w;
    w.SetLayerCollision(4, 9, c.collide);
    // Set as (4, 9) and asked as (9, 4): the order of the layers must not matter.
    EXPECT_EQ(w.LayersCollide(9, 4), c.collide);
    AddSphere(w, {0, 0, 0}, 1.0f, c.zoneLayer, true);
    ColliderId body = AddSphere(w, {5, 0, 0}, 0.5f, c.bodyLayer, false, false);
    // Brings the centres to 0.5 apart, against radii of 1.5 together, so the matrix alone decides
    // whether an event comes.
    w.SetPose(body, {0.5f, 0, 0}, glm::quat(1, 0, 0, 0));
    w.Step();
    EXPECT_EQ(Count(w.TriggerEvents(), TriggerPhase::Enter), c.collide ? 1 : 0);
  }
}

TEST(PhysicsTriggers, MatrixChangeAppliesToExistingBodies) {
  PhysicsWorld w;
  AddSphere(w, {0, 0, 0}, 1.0f, 4, true);
  ColliderId body = AddSphere(w, {0.5f, 0, 0}, 0.5f, 9, false, false);
  w.Step();
  EXPECT_EQ(Count(w.TriggerEvents(), TriggerPhase::Enter), 1);
  // Neither body moves, so the change of the matrix by itself must end the contact. Unlike
  // disabling a body, this does send an exit.
  w.SetLayerCollision(9, 4, false);
  w.Step();
  EXPECT_EQ(Count(w.TriggerEvents(), TriggerPhase::Exit), 1);
  w.SetLayerCollision(9, 4, true);
  // The pair is now on layers 4 and 6. Again nothing moves, and the new layer has to take effect
  // in the next step.
  w.SetLayer(body, 6);
  w.Step();
  EXPECT_EQ(Count(w.TriggerEvents(), TriggerPhase::Enter), 1);
  EXPECT_EQ(w.TriggerEvents()[0].phase, TriggerPhase::Enter);
}

TEST(PhysicsTriggers, TriggerTriggerPairsFire) {
  PhysicsWorld w;
  ColliderId item = AddSphere(w, {0, 0, 0}, 0.3f, 4, true);
  ColliderId playerBody = AddBox(w, {3, 0, 0}, glm::vec3(0.5f), 9, true, false);
  // The box now spans x = 0.1 to 1.1 and the item reaches 0.3.
  w.SetPose(playerBody, {0.6f, 0, 0}, glm::quat(1, 0, 0, 0));
  w.Step();
  // One event for the pair, not one for each trigger in it.
  ASSERT_EQ(w.TriggerEvents().size(), 1u);
  const TriggerEvent& e = w.TriggerEvents()[0];
  EXPECT_EQ(e.phase, TriggerPhase::Enter);
  // Which body is a and which is b is left open, so both orders are accepted.
  EXPECT_TRUE((e.a == item && e.b == playerBody) || (e.a == playerBody && e.b == item));
}

TEST(PhysicsTriggers, StaticPairsAreNeverTested) {
  PhysicsWorld w;
  AddSphere(w, {0, 0, 0}, 1.0f, 4, true);
  // The spheres overlap deeply and one of them is a trigger, so it is their being static that
  // keeps the pair silent.
  AddSphere(w, {0.5f, 0, 0}, 1.0f, 4, false);
  w.Step();
  EXPECT_TRUE(w.TriggerEvents().empty());
}

TEST(PhysicsTriggers, DisablingDropsSilentlyReenablingEntersAgain) {
  struct Case {
    const char* name;
    bool disableTrigger;  // switch off the zone, or else the body
  };
  for (const Case& c : {Case{"zone off", true}, Case{"body off", false}}) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    ColliderId zone = AddSphere(w, {0, 0, 0}, 1.0f, 4, true);
    ColliderId body = AddSphere(w, {0.5f, 0, 0}, 0.5f, 9, false, false);
    ColliderId toggled = c.disableTrigger ? zone : body;
    w.Step();
    ASSERT_EQ(Count(w.TriggerEvents(), TriggerPhase::Enter), 1);
    w.SetEnabled(toggled, false);
    w.Step();
    EXPECT_TRUE(w.TriggerEvents().empty()) << "no exit for a switched-off collider";
    w.Step();
    EXPECT_TRUE(w.TriggerEvents().empty());
    w.SetEnabled(toggled, true);
    w.Step();
    // An enter rather than a stay: the pair was forgotten while one side was off, though neither
    // body moved.
    EXPECT_EQ(Count(w.TriggerEvents(), TriggerPhase::Enter), 1);
  }
}

TEST(PhysicsTriggers, DestroyedBodySendsNoExit) {
  PhysicsWorld w;
  AddSphere(w, {0, 0, 0}, 1.0f, 4, true);
  ColliderId body = AddSphere(w, {0.5f, 0, 0}, 0.5f, 9, false, false);
  w.Step();
  w.Destroy(body);
  w.Step();
  EXPECT_TRUE(w.TriggerEvents().empty());
  // A body made anew in the same place must begin with an enter under its own id, not carry on the
  // destroyed body's contact with a stay.
  ColliderId reborn = AddSphere(w, {0.5f, 0, 0}, 0.5f, 9, false, false);
  w.Step();
  ASSERT_EQ(w.TriggerEvents().size(), 1u);
  EXPECT_EQ(w.TriggerEvents()[0].phase, TriggerPhase::Enter);
  EXPECT_TRUE(w.TriggerEvents()[0].a == reborn || w.TriggerEvents()[0].b == reborn);
}

TEST(PhysicsTriggers, ZoneOnTheGroundSeesMovingBodyTouchIt) {
  PhysicsWorld w;
  AddGround(w, Ground(10, 1.0f), {-5, 0, -5});
  BodyDesc d;
  d.shape.type = ShapeType::Capsule;
  d.shape.radius = 0.3f;
  d.shape.height = 1.0f;
  // The ground is no trigger, so the capsule has to be one for the pair to send events.
  d.isTrigger = true;
  d.isStatic = false;
  d.layer = 9;
  d.position = {0, 2, 0};
  ColliderId feet = w.Create(d);
  w.Step();
  EXPECT_TRUE(w.TriggerEvents().empty());
  // Half the height is 0.5, so a centre at 0.45 puts the lowest point below the ground at y = 0.
  w.SetPose(feet, {0, 0.45f, 0}, glm::quat(1, 0, 0, 0));
  w.Step();
  EXPECT_EQ(Count(w.TriggerEvents(), TriggerPhase::Enter), 1);
}

TEST(PhysicsTriggers, GroundContactIsExactOnRollingGround) {
  // A hovering body over a slope must not touch it; one that dips in must, wherever it stands.
  struct Case {
    float gap;  // height of the capsule's lowest point above the ground under it
    bool touches;
  };
  auto hf = std::make_shared<HeightfieldData>();
  // cellSize is left at its default. The surface height 0.3 * x used below is right only while
  // samples are 1 apart.
  hf->columns = hf->rows = 11;
  for (int z = 0; z < 11; ++z)
    for (int x = 0; x < 11; ++x)
      hf->heights.push_back(0.3f * x);  // a 16.7 degree slope
  for (Case c : {Case{0.05f, false}, Case{-0.02f, true}}) {
    // The places cover a cell's middle, a sample point and a spot inside a cell.
    for (glm::vec2 xz : {glm::vec2(3.5f, 4.5f), glm::vec2(5.0f, 5.0f), glm::vec2(6.2f, 2.9f)}) {
      SCOPED_TRACE(testing::Message() << c.gap << " at " << xz.x << "," << xz.y);
      PhysicsWorld w;
      AddGround(w, hf, {0, 0, 0});
      BodyDesc d;
      d.shape.type = ShapeType::Sphere;
      d.shape.radius = 0.4f;
      d.isTrigger = true;
      d.isStatic = false;
      d.layer = 9;
      // The lowest point of a sphere on a slope touches where the normal meets it.
      glm::vec3 normal = glm::normalize(glm::vec3(-0.3f, 1.0f, 0.0f));
      glm::vec3 surface(xz.x, 0.3f * xz.x, xz.y);
      // The slope is a single plane, so moving along its normal sets the distance exactly: 0.45
      // leaves the sphere of radius 0.4 clear, 0.38 sinks it by 0.02.
      d.position = surface + normal * (0.4f + c.gap);
      w.Create(d);
      w.Step();
      EXPECT_EQ(Count(w.TriggerEvents(), TriggerPhase::Enter), c.touches ? 1 : 0);
    }
  }
}

TEST(PhysicsTriggers, GroundContactFollowsTheGroundsOwnTriangles) {
  // Rough ground with both cell halves steep: bodies of each shape just above where a sweep of
  // their own shape meets the ground stay apart from it, bodies just into it touch, tilted or
  // not.
  auto hf = std::make_shared<HeightfieldData>();
  hf->columns = hf->rows = 9;
  hf->cellSize = 0.5f;
  // A wave plus steps between 0 and 0.75 that change from sample to sample, with samples just 0.5
  // apart.
  for (int z = 0; z < 9; ++z)
    for (int x = 0; x < 9; ++x)
      hf->heights.push_back(0.4f * std::sin(1.7f * x + 0.3f * z) + 0.25f * ((x * 7 + z * 3) % 4));
  struct Shape {
    ShapeType type;
    glm::quat rotation;
  };
  const glm::quat tilted = glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 0, 0.4f)));
  int checked = 0;
  for (Shape shape : {Shape{ShapeType::Sphere, glm::quat(1, 0, 0, 0)},
                      Shape{ShapeType::Capsule, glm::quat(1, 0, 0, 0)},
                      Shape{ShapeType::Capsule, tilted}, Shape{ShapeType::Box, tilted}}) {
    for (glm::vec2 xz : {glm::vec2(1.1f, 1.3f), glm::vec2(2.26f, 1.74f), glm::vec2(3.0f, 2.5f),
                         glm::vec2(1.9f, 3.2f)}) {
      for (float gap : {0.03f, -0.03f}) {
        PhysicsWorld w;
        AddGround(w, hf, {0, 0, 0});
        BodyDesc d;
        d.shape.type = shape.type;
        // All sizes are filled in whatever the type, so one BodyDesc serves sphere, capsule and
        // box.
        d.shape.radius = 0.2f;
        d.shape.height = 0.8f;
        d.shape.halfExtents = {0.2f, 0.3f, 0.15f};
        d.isTrigger = true;
        d.isStatic = false;
        d.layer = 9;
        d.rotation = shape.rotation;
        d.position = {xz.x, 10.0f, xz.y};
        ColliderId id = w.Create(d);
        // Where the body first meets the ground coming down, by a sweep of its own shape
        // against Bullet's triangles.
        SweepHit hit;
        // The sweep goes straight down from y = 10, so 10 minus its distance is the height of the
        // body's centre at first touch; a distance of 9 would mean contact at y = 1.
        ASSERT_TRUE(w.SweepBody(id, d.position, shape.rotation, {0, -1, 0}, 20.0f,
                                LayerBit(layers::kGround), hit));
        float contact = 10.0f - hit.distance;
        // A second world, so that the body left at y = 10 has no part in the step and the new one
        // is tested where it was created.
        PhysicsWorld w2;
        AddGround(w2, hf, {0, 0, 0});
        // The same rotation and x, z as in the sweep; just the height differs, by 0.03 up or down.
        d.position = {xz.x, contact + gap, xz.y};
        w2.Create(d);
        w2.Step();
        SCOPED_TRACE(testing::Message()
                     << int(shape.type) << " at " << xz.x << "," << xz.y << " gap " << gap);
        EXPECT_EQ(Count(w2.TriggerEvents(), TriggerPhase::Enter), gap < 0 ? 1 : 0);
        ++checked;
      }
    }
  }
  // 4 shapes x 4 places x 2 gaps, so a loop that skips cases cannot pass unnoticed.
  EXPECT_EQ(checked, 32);
}
