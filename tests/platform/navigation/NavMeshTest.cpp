/*
 * Builds a navigation mesh over a sloping test field and checks path finding on it and the agents
 * that walk along it. Field supplies the ground triangles and the round blockers, and NavMesh
 * turns them into tiles that answer nearest-point and path queries. The agent tests use NavWorld,
 * which builds the same field inside a World and moves agents by stepping it at 60 frames per
 * second. The results are measured against the field's own numbers, such as GroundY and the
 * distance to the blockers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSystem.h"

using namespace platform;

namespace {

constexpr float kSlope = 0.05f;  // the test ground rises along x

float GroundY(float x) {
  return kSlope * x;
}

// A 120 x 40 m slope with a wall of trunks across it at x = 60 that leaves a gap only at the
// far side (z > 34), and a pond-sized blocked disc in the way of the straight line.
NavBuildInput Field() {
  NavBuildInput in;
  for (int z = 0; z < 40; z += 2)
    for (int x = 0; x < 120; x += 2) {
      glm::vec3 a(x, GroundY(x), z), b(x + 2, GroundY(x + 2), z);
      glm::vec3 c(x, GroundY(x), z + 2), d(x + 2, GroundY(x + 2), z + 2);
      // The corner order makes both triangles face up: for the first, (c - a) x (b - a) points
      // along +y. Swapping two corners would turn the ground face down.
      in.AddTriangle(a, c, b);
      in.AddTriangle(b, c, d);
    }
  // Trunks of radius 0.7 stand 1.2 apart, so neighbours overlap by 0.2 and leave no way between
  // them. The last one is at z = 33.6 and reaches to 34.3. The bases are sunk 1 m into the ground.
  for (float z = 0.0f; z <= 34.0f; z += 1.2f)
    in.blockers.push_back({{60.0f, GroundY(60.0f) - 1.0f, z}, 0.7f, 10.0f});
  // Centred on z = 10, the line on which the long walks start and end, so the straight way runs
  // through its middle.
  in.blockers.push_back({{30.0f, GroundY(30.0f) - 1.0f, 10.0f}, 6.0f, 4.0f});
  return in;
}

const std::vector<NavBlocker>& Blockers() {
  // Built on the first call and kept, because the clearance is asked for at many points and the
  // field does not change.
  static const std::vector<NavBlocker> blockers = Field().blockers;
  return blockers;
}

// Flat distance from p to the edge of the nearest blocker, with height ignored. It is negative
// inside one: a point 7 m from the pond's centre gives 7 - 6 = 1, the centre itself gives -6.
float ClearanceFromBlockers(const glm::vec3& p) {
  float best = 1e9f;
  for (const NavBlocker& b : Blockers())
    best = std::min(best, glm::length(glm::vec2(p.x - b.base.x, p.z - b.base.z)) - b.radius);
  return best;
}

NavBuildSettings Settings() {
  NavBuildSettings s;
  // Small enough that the field is split into more than one tile, so the paths have to cross tile
  // borders.
  s.tileSize = 48;
  return s;
}

struct NavWorld {
  World world;
  // Taken from world, so it must stay declared after it. The constructor then builds the mesh
  // before any agent can be added.
  NavMeshSystem& nav = NavMeshSystem::Of(world);
  NavWorld() { EXPECT_TRUE(nav.Build(Field(), Settings()).ok); }

  NavMeshAgent& Agent(glm::vec3 at, float speed = 4.0f) {
    GameObject& o = world.Create("Walker");
    // The position is set before the component is added, so that the agent already stands on the
    // mesh when it starts.
    o.transform().SetPosition(at);
    auto& agent = o.AddComponent<NavMeshAgent>();
    agent.speed = speed;
    agent.stoppingDistance = 0.1f;
    return agent;
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i)
      world.Step(1.0f / 60.0f);
  }
};

}  // namespace

TEST(NavMesh, PathGoesRoundTheWallAndThePondNotThroughThem) {
  NavMesh mesh;
  NavBuildReport report = mesh.Build(Field(), Settings());
  ASSERT_TRUE(report.ok);
  EXPECT_GT(report.tiles, 1);
  NavPath path;
  glm::vec3 from(5, GroundY(5), 10), to(115, GroundY(115), 10);
  ASSERT_TRUE(mesh.FindPath(from, to, path));
  EXPECT_EQ(path.status, NavPath::Status::Complete);
  glm::vec3 corners[64];
  int n = mesh.StraightPath(from, path, corners, 64);
  // A start, at least one bend and the end; two corners would mean a straight line through the
  // wall.
  ASSERT_GE(n, 3);
  float length = 0.0f, farthestZ = 0.0f;
  for (int i = 1; i < n; ++i) {
    length += glm::distance(corners[i - 1], corners[i]);
    farthestZ = std::max(farthestZ, corners[i].z);
    // Each leg stays clear of the trunks and the pond (sampled along it).
    for (float t = 0.0f; t <= 1.0f; t += 0.05f)
      EXPECT_GT(ClearanceFromBlockers(glm::mix(corners[i - 1], corners[i], t)), 0.2f);
  }
  EXPECT_GT(farthestZ, 33.0f);  // through the gap
  // The direct line is 110 m. Going by way of z = 34 at the wall makes two legs of about 60 m
  // each, roughly 120 in all.
  EXPECT_GT(length, 115.0f);
  EXPECT_NEAR(corners[n - 1].x, 115.0f, 0.5f);
}

TEST(NavMesh, NearestPointWithinARadiusOrNone) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Build(Field(), Settings()).ok);
  struct Case {
    glm::vec3 at;
    float radius;
    bool found;
  };
  // Height counts in the search distance: a point 5 m above the ground is out of reach for a
  // radius of 1 but not for one of 6.
  for (Case c : {Case{{10, GroundY(10) + 0.3f, 20}, 1.0f, true},
                 Case{{10, GroundY(10) + 5.0f, 20}, 1.0f, false},  // far above
                 Case{{10, GroundY(10) + 5.0f, 20}, 6.0f, true},   // a wider search finds it
                 Case{{60, GroundY(60), 10}, 0.3f, false},         // inside a trunk
                 Case{{-20, 0, 20}, 5.0f, false}}) {               // beside the ground
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << "," << c.at.z);
    NavHit hit;
    EXPECT_EQ(mesh.FindNearest(c.at, c.radius, hit), c.found);
    // A ref of zero marks a hit that found nothing.
    EXPECT_EQ(hit.ref != 0, c.found);
    if (c.found) {
      EXPECT_LE(glm::distance(hit.position, c.at), c.radius);
    }
  }
  // A mesh that was never built answers its queries with false.
  NavMesh empty;
  NavHit hit;
  EXPECT_FALSE(empty.FindNearest({0, 0, 0}, 10.0f, hit));
  NavPath path;
  EXPECT_FALSE(empty.FindPath({0, 0, 0}, {1, 0, 1}, path));
}

TEST(NavMeshAgent, WalksAHundredMetresRoundObstaclesOnTheGroundsHeight) {
  NavWorld w;
  NavMeshAgent& agent = w.Agent({5, GroundY(5), 10});
  ASSERT_TRUE(agent.isOnNavMesh());
  NavPath path;
  glm::vec3 goal(115, GroundY(115), 10);
  ASSERT_TRUE(agent.CalculatePath(goal, path));
  ASSERT_TRUE(agent.SetPath(path));
  EXPECT_TRUE(agent.hasPath());
  EXPECT_GT(agent.remainingDistance(), 110.0f);
  float minClearance = 1e9f, worstHeight = 0.0f, topSpeed = 0.0f;
  // The frame limit is one simulated minute, about twice what 120 m at 4 m/s needs, so an agent
  // that gets stuck ends the loop and fails the checks below. The 0.05 allows for an agent that
  // halts slightly outside its stopping distance.
  for (int i = 0; i < 60 * 60 && agent.remainingDistance() > agent.stoppingDistance + 0.05f; ++i) {
    w.world.Step(1.0f / 60.0f);
    glm::vec3 p = agent.transform().position();
    minClearance = std::min(minClearance, ClearanceFromBlockers(p));
    worstHeight = std::max(worstHeight, std::abs(p.y - GroundY(p.x)));
    topSpeed = std::max(topSpeed, glm::length(agent.velocity()));
  }
  glm::vec3 end = agent.transform().position();
  EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(goal.x, goal.z)), 0.3f);
  EXPECT_GT(minClearance, 0.2f);
  EXPECT_LT(worstHeight, 0.3f);
  EXPECT_NEAR(topSpeed, 4.0f, 0.3f);
  // It faces the way it went.
  EXPECT_GT(glm::dot(agent.transform().forward(), glm::vec3(0, 0, -1)), 0.0f);
}

TEST(NavMeshAgent, TwoAgentsWalkingAtEachOtherPassWithoutOverlapping) {
  NavWorld w;
  NavMeshAgent& a = w.Agent({80, GroundY(80), 20});
  // The 0.05 shift in z keeps the meeting from being exactly head-on.
  NavMeshAgent& b = w.Agent({100, GroundY(100), 20.05f});
  NavPath path;
  ASSERT_TRUE(a.CalculatePath({100, GroundY(100), 20}, path) && a.SetPath(path));
  ASSERT_TRUE(b.CalculatePath({80, GroundY(80), 20}, path) && b.SetPath(path));
  float closest = 1e9f;
  // Twelve seconds at 4 m/s is enough for 48 m, while each agent has about 20 m to go, which
  // leaves time for dodging.
  for (int i = 0; i < 60 * 12; ++i) {
    w.world.Step(1.0f / 60.0f);
    glm::vec3 d = a.transform().position() - b.transform().position();
    closest = std::min(closest, glm::length(glm::vec2(d.x, d.z)));
  }
  // The centres may come no closer than half the sum of the radii, measured flat; with two radii
  // of 0.5 that would be 0.5 m.
  EXPECT_GT(closest, 0.5f * (a.radius + b.radius));
  EXPECT_LT(glm::distance(a.transform().position().x, 100.0f), 1.0f);
  EXPECT_LT(glm::distance(b.transform().position().x, 80.0f), 1.0f);
}

TEST(NavMeshAgent, PendingDestinationsOffMeshTargetsAndSwitchingOff) {
  NavWorld w;
  NavMeshAgent& agent = w.Agent({10, GroundY(10), 20});
  // The request is only noted here; the path is worked out during the next step, so until then it
  // is pending and hasPath is false.
  agent.SetDestination({20, GroundY(20), 20});
  EXPECT_TRUE(agent.pathPending());
  EXPECT_FALSE(agent.hasPath());
  w.world.Step(1.0f / 60.0f);
  EXPECT_FALSE(agent.pathPending());
  EXPECT_TRUE(agent.hasPath());

  // A target high above the ground (a squirrel up a tree) has no path, and setting it clears
  // the one the agent had.
  NavPath path;
  EXPECT_FALSE(agent.CalculatePath({20, GroundY(20) + 6.0f, 20}, path));
  // Handing over the failed path returns false and still drops the path in use, which brings the
  // remaining distance to 0.
  EXPECT_FALSE(agent.SetPath(path));
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), 0.0f);

  // Stopped, it keeps its path and stands.
  ASSERT_TRUE(agent.CalculatePath({20, GroundY(20), 20}, path) && agent.SetPath(path));
  agent.isStopped = true;
  glm::vec3 at = agent.transform().position();
  w.Run(1.0f);
  EXPECT_TRUE(agent.hasPath());
  EXPECT_LT(glm::distance(at, agent.transform().position()), 1e-3f);
  agent.isStopped = false;

  size_t before = w.nav.agentCount();
  agent.SetEnabled(false);
  // The agent leaves the system as soon as it is disabled, without waiting for a step.
  EXPECT_EQ(w.nav.agentCount(), before - 1);
  EXPECT_FALSE(agent.isOnNavMesh());
  // Moved by hand while off, it snaps onto the mesh where it is put when switched on.
  agent.transform().SetPosition({50, GroundY(50) + 0.5f, 30});
  agent.SetEnabled(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_NEAR(agent.transform().position().y, GroundY(50), 0.3f);
  // Far off the mesh there is nothing to stand on.
  agent.SetEnabled(false);
  // The ground at x = 50 is 2.5 m high, so this is 37.5 m above it.
  agent.transform().SetPosition({50, 40, 30});
  agent.SetEnabled(true);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.CalculatePath({20, GroundY(20), 20}, path));
}

// The distance left is kept between changes of the path; every change shows at once. On open
// ground it is the straight distance to the path's end.
TEST(NavMeshAgent, TheDistanceLeftFollowsEveryChangeOfThePath) {
  NavWorld w;
  NavMeshAgent& agent = w.Agent({80, GroundY(80), 20});
  auto flatToEnd = [&](glm::vec3 end) {
    glm::vec3 p = agent.transform().position();
    return glm::length(glm::vec2(end.x - p.x, end.z - p.z));
  };
  NavPath path;
  glm::vec3 goal(100, GroundY(100), 20);
  ASSERT_TRUE(agent.CalculatePath(goal, path) && agent.SetPath(path));
  EXPECT_NEAR(agent.remainingDistance(), flatToEnd(goal), 0.1f);
  w.Run(1.0f);
  EXPECT_NEAR(agent.remainingDistance(), flatToEnd(goal), 0.1f) << "after walking";
  // Moving 0.3 along x raises the ground by 0.3 * 0.05 = 0.015, so the nudge keeps the agent on
  // the slope.
  agent.transform().SetPosition(agent.transform().position() + glm::vec3(0.3f, 0.015f, 0.0f));
  // The agent takes in the position set by hand during a step, so one has to run before the
  // distance is read.
  w.world.Step(1.0f / 60.0f);
  EXPECT_NEAR(agent.remainingDistance(), flatToEnd(goal), 0.1f) << "after a nudge by hand";
  glm::vec3 other(85, GroundY(85), 30);
  // No step is needed here: the distance left belongs to the new path as soon as SetPath returns.
  ASSERT_TRUE(agent.CalculatePath(other, path) && agent.SetPath(path));
  EXPECT_NEAR(agent.remainingDistance(), flatToEnd(other), 0.1f) << "after a new path";
  agent.ResetPath();
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
}
