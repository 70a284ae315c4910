/*
 * Runs the procedural mesh generators and checks the geometry they return. Two sweeps share one
 * table of named build functions, so a mesh added to the table goes through both the check of its
 * arrays and the check of its winding. The other cases each look at one generator or helper and
 * the promises it makes, such as heights that agree with the terrain mesh or a room that can be
 * reached through its opening. For that last one a small ray caster finds the nearest triangle
 * along a line. No state is kept between cases: each builds what it needs from fixed seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/meshes/CoverGenerator.h"
#include "content/meshes/HollowGenerator.h"
#include "content/meshes/ItemGenerator.h"
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/PropGenerator.h"
#include "content/meshes/SquirrelGenerator.h"
#include "content/meshes/TerrainGenerator.h"
#include "content/meshes/TreeGenerator.h"

namespace acorn {
namespace {

// Holds a function and not a finished mesh, so listing the cases builds nothing; a sweep makes one
// mesh at a time and drops it before the next.
struct MeshCase {
  std::string name;
  std::function<platform::MeshData()> build;
  bool uvsInUnitSquare;  // false where the UVs tile a texture on purpose
};

// The seeds are fixed, so a failure comes back on the next run. The name is what the sweeps print
// when a mesh fails.
std::vector<MeshCase> AllMeshes() {
  std::vector<MeshCase> cases = {
      {"terrain",
       [] {
         // 33 samples a side give a mesh of 33 * 33 = 1089 vertices.
         TerrainSettings s;
         s.samples = 33;
         return TerrainGenerator::BuildMesh(TerrainGenerator::Sample(s, 5), s.groundTile);
       },
       false},
      {"pond_water", [] { return TerrainGenerator::BuildWater(TerrainGenerator::Sample({}, 5)); },
       true},
      {"tree_trunk", [] { return TreeGenerator::BuildRandom(5).trunk; }, true},
      {"tree_crown", [] { return TreeGenerator::BuildRandom(5).crown; }, true},
      {"tree_trunk_low", [] { return TreeGenerator::BuildRandom(5).trunkLow; }, true},
      {"tree_crown_low", [] { return TreeGenerator::BuildRandom(5).crownLow; }, true},
      {"nest", [] { return PropGenerator::Nest(5); }, true},
      {"food_heap", [] { return PropGenerator::FoodHeap(5); }, true},
      {"snow_heap", [] { return PropGenerator::SnowHeap(5); }, true},
      {"house_shape", [] { return HollowGenerator::Build().mesh; }, true},
      {"house_hollow", [] { return HollowGenerator::Build().shell; }, true},
      {"house_trim", [] { return HollowGenerator::Build().trim; }, true},
      {"house_trim_snow", [] { return HollowGenerator::Build().trimSnow; }, true},
      {"house_room", [] { return HollowGenerator::Build().room; }, false},  // metres of grain
      {"house_furnishing", [] { return HollowGenerator::Build().furnishing; }, true},
      {"house_lamp", [] { return HollowGenerator::Build().lamp; }, true},
      {"squirrel_body", [] { return SquirrelGenerator::Build().body; }, true},
      {"squirrel_wings", [] { return SquirrelGenerator::Build().wings; }, true},
  };
  for (uint32_t seed = 1; seed <= 6; ++seed) {  // displaced shapes: try several
    // The seed is captured by value because the function runs long after the loop variable is
    // gone. The first argument grows with it, from 0.9 for seed 1 to 2.9 for seed 6.
    cases.push_back({"rock_" + std::to_string(seed),
                     [seed] { return PropGenerator::Rock(0.5f + 0.4f * seed, seed); }, true});
    cases.push_back({"tree_crown_" + std::to_string(seed),
                     [seed] { return TreeGenerator::BuildRandom(seed * 31).crown; }, true});
  }
  for (CoverKind kind : kAllCoverKinds) {
    for (bool winter : {false, true}) {
      // Both loop variables are copied into the function for the same reason. Each kind gives two
      // cases, told apart by the "_snow" ending.
      cases.push_back({std::string(CoverGenerator::Name(kind)) + (winter ? "_snow" : ""),
                       [kind, winter] { return CoverGenerator::Build(kind, winter, 5); }, true});
    }
  }
  for (ItemMesh item : kAllItemMeshes) {
    cases.push_back({std::string(ItemGenerator::Name(item)),
                     [item] { return ItemGenerator::Build(item, 5); }, true});
  }
  return cases;
}

// The checks are assertions, so the first malformed mesh ends the sweep and the cases after it are
// not tried.
TEST(MeshSanity, EveryMeshIsWellFormed) {
  for (const MeshCase& c : AllMeshes()) {
    SCOPED_TRACE(c.name);
    platform::MeshData mesh = c.build();
    ASSERT_FALSE(mesh.Empty());
    size_t n = mesh.positions.size();
    ASSERT_EQ(mesh.normals.size(), n);
    ASSERT_EQ(mesh.uvs.size(), n);
    // Colours are optional, but if there are any, there must be one for each vertex.
    ASSERT_TRUE(mesh.colors.empty() || mesh.colors.size() == n);
    // Three indices make a triangle; a remainder would send the winding sweep, which reads i + 1
    // and i + 2, past the end of the list.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (uint32_t index : mesh.indices)
      ASSERT_LT(index, n);
    for (const glm::vec3& normal : mesh.normals) {
      // Normals must arrive with unit length, within a small rounding error.
      ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f);
    }
    if (c.uvsInUnitSquare) {
      for (const glm::vec2& uv : mesh.uvs) {
        ASSERT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f)
            << uv.x << ", " << uv.y;
      }
    }
  }
}

// Every triangle must wind counter-clockwise seen from the side its normals point to, or a
// renderer that culls back faces shows holes.
TEST(MeshSanity, TrianglesFaceTheirNormals) {
  for (const MeshCase& c : AllMeshes()) {
    SCOPED_TRACE(c.name);
    platform::MeshData mesh = c.build();
    // Counts the bad triangles instead of stopping at the first, so the message tells how many of
    // the mesh's triangles are affected.
    size_t wrong = 0, degenerate = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      const glm::vec3& a = mesh.positions[mesh.indices[i]];
      const glm::vec3& b = mesh.positions[mesh.indices[i + 1]];
      const glm::vec3& d = mesh.positions[mesh.indices[i + 2]];
      // The longest edge, squared; no square root is needed, since the area it is compared with
      // also grows with the square of the size.
      float longest =
          std::max({glm::dot(b - a, b - a), glm::dot(d - a, d - a), glm::dot(d - b, d - b)});
      // The cross product's length is twice the area, so dividing out the squared edge makes the
      // test independent of scale. A triangle with a longest edge of 2 and a height of 0.0001
      // gives 0.0002 against a limit of 0.0004 and counts as degenerate. With three equal corners
      // both sides are 0, which is why the comparison includes equality.
      if (glm::length(glm::cross(d - a, b - a)) <= 1e-4f * longest) ++degenerate;
      // The sum is not normalised, as just the sign of the dot product below matters.
      glm::vec3 normals = mesh.normals[mesh.indices[i]] + mesh.normals[mesh.indices[i + 1]] +
                          mesh.normals[mesh.indices[i + 2]];
      if (glm::dot(FaceNormal(a, b, d), normals) <= 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0u) << "of " << mesh.TriangleCount();
    EXPECT_EQ(degenerate, 0u) << "of " << mesh.TriangleCount();
  }
}

TEST(MeshSanity, FaceNormalFollowsTheLeftHandedWinding) {
  // Seen from -z (in front of a face whose outside looks towards -z), x right and y up, the
  // corners (0,0,0) -> (1,0,0) -> (0,1,0) run counter-clockwise.
  glm::vec3 n = FaceNormal({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  // The plain cross product of (1,0,0) and (0,1,0) points to +z, so this pins down the opposite
  // sign. The winding sweep depends on it.
  EXPECT_NEAR(n.z, -1.0f, 1e-6f);
}

TEST(TerrainGenerator, MeshAndHeightSamplesAgree) {
  TerrainSettings settings;
  settings.samples = 41;
  TerrainHeights heights = TerrainGenerator::Sample(settings, 9);
  ASSERT_EQ(heights.heights.size(), 41u * 41u);
  // 41 samples have 40 gaps between them, and those gaps together must span the whole size.
  EXPECT_NEAR(heights.spacing * (heights.columns - 1), settings.size, 1e-3f);
  platform::MeshData mesh = TerrainGenerator::BuildMesh(heights, settings.groundTile);
  ASSERT_EQ(mesh.positions.size(), heights.heights.size());
  // The strides of 7 and 5 take a sample of the grid; the columns run 0, 5 and so on to 40, so the
  // last one is included.
  for (int r = 0; r < heights.rows; r += 7) {
    for (int c = 0; c < heights.columns; c += 5) {
      // Vertices are stored row by row: row 7, column 5 of 41 columns is index 7 * 41 + 5 = 292.
      const glm::vec3& p = mesh.positions[static_cast<size_t>(r) * heights.columns + c];
      EXPECT_FLOAT_EQ(p.y, heights.Sample(c, r));
      EXPECT_NEAR(heights.HeightAt(p.x, p.z), p.y, 1e-4f);
    }
  }
  // Between samples the height lies within its neighbours; outside the grid it is clamped.
  float mid = heights.HeightAt(heights.originX + 0.5f * heights.spacing, heights.originZ);
  float lo = std::min(heights.Sample(0, 0), heights.Sample(1, 0));
  float hi = std::max(heights.Sample(0, 0), heights.Sample(1, 0));
  // The small margin allows for rounding when the two samples are equal or nearly so.
  EXPECT_GE(mid, lo - 1e-5f);
  EXPECT_LE(mid, hi + 1e-5f);
  EXPECT_FLOAT_EQ(heights.HeightAt(-1e6f, -1e6f), heights.Sample(0, 0));
}

TEST(TerrainGenerator, PondsSitInHollows) {
  TerrainSettings settings;
  // A pond given by hand, centred at x = 20, z = -30 with radius 12, so the case knows where to
  // measure.
  settings.ponds = {{{20.0f, -30.0f}, 12.0f, 2.0f}};
  TerrainHeights heights = TerrainGenerator::Sample(settings, 3);
  ASSERT_EQ(heights.ponds.size(), 1u);
  float centre = heights.HeightAt(20.0f, -30.0f);
  // Goes round in steps of about an eighth of a turn, on a circle of radius 14, which is 2 outside
  // the pond's own radius.
  for (float angle = 0.0f; angle < 6.28f; angle += 0.785f) {
    float rim = heights.HeightAt(20.0f + 14.0f * std::cos(angle), -30.0f + 14.0f * std::sin(angle));
    EXPECT_LT(centre, rim - 0.8f) << angle;
  }
  // The water fills the hollow below its lowest rim point.
  const PondHollow& pond = heights.ponds[0];
  EXPECT_GT(pond.waterLevel, centre);
  // A finer walk of 25 points, this time on the pond's radius of 12: a single point lower than the
  // water would let it stand above its bank.
  for (float angle = 0.0f; angle < 6.28f; angle += 0.26f) {
    EXPECT_LT(pond.waterLevel,
              heights.HeightAt(20.0f + 12.0f * std::cos(angle), -30.0f + 12.0f * std::sin(angle)));
  }
  platform::MeshData water = TerrainGenerator::BuildWater(heights);
  // An empty mesh would let the loop below pass without comparing any height.
  ASSERT_FALSE(water.Empty());
  for (const glm::vec3& p : water.positions)
    EXPECT_FLOAT_EQ(p.y, pond.waterLevel);

  // No ponds are given here, so the sampler has to place them itself, as many as pondCount says.
  TerrainSettings seeded;
  EXPECT_EQ(TerrainGenerator::Sample(seeded, 3).ponds.size(),
            static_cast<size_t>(seeded.pondCount));
}

TEST(TerrainGenerator, NonsenseSizesStillGiveAUsableGrid) {
  TerrainSettings settings;
  settings.size = 0.0f;
  settings.samples = 0;
  TerrainHeights heights = TerrainGenerator::Sample(settings, 3);
  // Two columns are the fewest that leave a gap between samples; with one, dividing the size by
  // columns - 1 would divide by zero.
  EXPECT_EQ(heights.columns, 2);
  EXPECT_GT(heights.spacing, 0.0f);
  EXPECT_TRUE(std::isfinite(heights.HeightAt(0.3f, -0.2f)));
}

TEST(TreeGenerator, TreesFitTheForestBudgetAndCarryPerches) {
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    TreeModel tree = TreeGenerator::BuildRandom(seed);
    size_t full = tree.trunk.TriangleCount() + tree.crown.TriangleCount();
    size_t low = tree.trunkLow.TriangleCount() + tree.crownLow.TriangleCount();
    EXPECT_GE(full, 150u);
    EXPECT_LE(full, 400u);
    // The coarse tree must have less than half the triangles: for a full tree of 300, at most 149.
    EXPECT_LT(low * 2, full);
    EXPECT_GE(tree.trunkRadius, 0.3f);
    EXPECT_LE(tree.trunkRadius, 1.0f);
    ASSERT_FALSE(tree.perches.empty());
    for (const PerchBranch& perch : tree.perches) {
      EXPECT_FLOAT_EQ(perch.start.y, perch.end.y);  // level, to stand on
      // The horizontal distance of the branch's tip from the trunk's axis, so each perch reaches
      // more than 1 beyond the bark.
      EXPECT_GT(std::hypot(perch.end.x, perch.end.z), tree.trunkRadius + 1.0f);
      EXPECT_LT(perch.end.y, tree.crownCentre.y);
    }
  }
  TreeSettings thick;
  thick.trunkRadius = 3.0f;
  // A radius of 3 is asked for and 1 comes back, the same upper limit that the random trees are
  // held to above.
  EXPECT_FLOAT_EQ(TreeGenerator::Build(thick, 1).trunkRadius, 1.0f);
}

// Möller-Trumbore, both faces: distance along the ray or a negative number.
float RayHit(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& a, const glm::vec3& b,
             const glm::vec3& c) {
  // For the triangle (0,0,0), (1,0,0), (0,1,0) and a ray from (0.25, 0.25, 1) along -z, p is
  // (1,0,0) and det is 1; then u = 0.25, v = 0.25 and the result is 1.
  glm::vec3 e1 = b - a, e2 = c - a, p = glm::cross(dir, e2);
  float det = glm::dot(e1, p);
  // A determinant near zero means that the ray runs parallel to the triangle or that the triangle
  // has no area; dividing by it would give useless numbers.
  if (std::abs(det) < 1e-9f) return -1.0f;
  glm::vec3 t = origin - a;
  float u = glm::dot(t, p) / det;
  glm::vec3 q = glm::cross(t, e1);
  float v = glm::dot(dir, q) / det;
  // u and v are the weights of b and c, and a gets the rest, so a negative one or a sum above 1
  // puts the point outside the triangle.
  if (u < 0 || v < 0 || u + v > 1) return -1.0f;
  // Counted in lengths of dir, so it is a true distance only for a unit direction, which the
  // callers here pass.
  return glm::dot(e2, q) / det;
}

// Tries each triangle and keeps the nearest hit. Returns 1e9 if nothing is met.
float FirstHit(const platform::MeshData& mesh, const glm::vec3& origin, const glm::vec3& dir) {
  float best = 1e9f;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    float d = RayHit(origin, dir, mesh.positions[mesh.indices[i]],
                     mesh.positions[mesh.indices[i + 1]], mesh.positions[mesh.indices[i + 2]]);
    // Drops the -1 of a miss as well as hits that lie behind the origin.
    if (d > 0.0f) best = std::min(best, d);
  }
  return best;
}

TEST(HollowGenerator, TheOpeningLeadsIntoTheRoom) {
  HollowModel hollow = HollowGenerator::Build();
  // Halfway between the floor and the top of the opening, so that the ray meets neither.
  float y = (hollow.floorHeight + hollow.openingTop) * 0.5f;
  glm::vec3 outside(0.0f, y, hollow.outerRadius + 1.0f);
  // Straight in through the opening, the first wall met is the back of the room.
  float throughOpening = FirstHit(hollow.mesh, outside, {0, 0, -1});
  // The ray starts 1 outside the outer wall and ends at the far inner wall: with radii 2 and 1.5
  // it goes from z = 3 to z = -1.5, a distance of 4.5. Stopping sooner would mean the opening is
  // blocked.
  EXPECT_NEAR(throughOpening, hollow.outerRadius + 1.0f + hollow.innerRadius, 0.1f);
  // Beside the opening the bark is solid.
  glm::vec3 beside = glm::vec3(outside.z, y, 0.0f);
  // The start lies 1 outside the outer radius along x, so solid bark must be met after a distance
  // of 1.
  EXPECT_NEAR(FirstHit(hollow.mesh, beside, {-1, 0, 0}), 1.0f, 0.1f);
  EXPECT_GT(hollow.entrance.z, hollow.outerRadius);
  EXPECT_LT(glm::length(glm::vec2(hollow.nestSpot.x, hollow.nestSpot.z)), hollow.innerRadius);
  EXPECT_LT(glm::length(glm::vec2(hollow.foodSpot.x, hollow.foodSpot.z)), hollow.innerRadius);
}

TEST(SquirrelGenerator, OneLowPolyBodyWithPartsPivotsAndSeparateWings) {
  SquirrelModel squirrel = SquirrelGenerator::Build();
  EXPECT_GE(squirrel.body.TriangleCount(), 600u);
  EXPECT_LE(squirrel.body.TriangleCount(), 1500u);
  ASSERT_EQ(squirrel.bodyParts.size(), squirrel.body.positions.size());
  std::vector<int> perPart(7, 0);
  for (uint8_t part : squirrel.bodyParts) {
    // Has to stop the case before the count below, which would otherwise write outside the seven
    // entries.
    ASSERT_LT(part, 7);
    ++perPart[part];
  }
  for (int part = 0; part < 7; ++part)
    EXPECT_GT(perPart[part], 0) << part;
  for (const char* name : {"head", "tail_base", "leg_front_left", "leg_front_right",
                           "leg_back_left", "leg_back_right", "wing_left", "wing_right"}) {
    EXPECT_NE(squirrel.Pivot(name), nullptr) << name;
  }
  EXPECT_EQ(squirrel.Pivot("nose_ring"), nullptr);
  // Nose towards +z, tail behind, standing on the ground.
  float lowest = 1e9f, front = -1e9f, back = 1e9f;
  // The lowest point is taken over the whole body, but the front only from head vertices and the
  // back only from tail vertices, so each end is checked on the right part.
  for (size_t i = 0; i < squirrel.body.positions.size(); ++i) {
    const glm::vec3& p = squirrel.body.positions[i];
    lowest = std::min(lowest, p.y);
    auto part = static_cast<SquirrelPart>(squirrel.bodyParts[i]);
    if (part == SquirrelPart::Head) front = std::max(front, p.z);
    if (part == SquirrelPart::Tail) back = std::min(back, p.z);
  }
  EXPECT_NEAR(lowest, 0.0f, 0.01f);
  EXPECT_GT(front, 0.2f);
  EXPECT_LT(back, -0.2f);
  // The two membranes mirror each other across x = 0.
  ASSERT_FALSE(squirrel.wings.Empty());
  float left = 0.0f, right = 0.0f;
  // Adds up the distances from the middle on each side; mirrored wings give equal sums, and a
  // vertex at x = 0 adds nothing to either.
  for (const glm::vec3& p : squirrel.wings.positions)
    (p.x < 0 ? left : right) += std::abs(p.x);
  EXPECT_NEAR(left, right, 1e-3f);
}

TEST(PropGenerator, FoodHeapGrowsWithTheStore) {
  glm::vec3 previous = PropGenerator::FoodHeapScale(0.0f);
  // Even an empty store gives a scale above zero, so the heap never becomes flat.
  EXPECT_GT(previous.x, 0.0f);
  EXPECT_GT(previous.y, 0.0f);
  // The limit sits slightly above 1 because adding 0.1f ten times may not land exactly on 1, and
  // the full store should still be tried.
  for (float share = 0.1f; share <= 1.0001f; share += 0.1f) {
    glm::vec3 scale = PropGenerator::FoodHeapScale(share);
    EXPECT_GT(scale.x, previous.x);
    EXPECT_GT(scale.y, previous.y);
    previous = scale;
  }
  EXPECT_EQ(PropGenerator::FoodHeapScale(1.0f), glm::vec3(1.0f));
  // Shares outside 0 to 1 are held to the nearest end, so 7 looks like a full store and -1 like an
  // empty one.
  EXPECT_EQ(PropGenerator::FoodHeapScale(7.0f), PropGenerator::FoodHeapScale(1.0f));
  EXPECT_EQ(PropGenerator::FoodHeapScale(-1.0f), PropGenerator::FoodHeapScale(0.0f));
}

}  // namespace
}  // namespace acorn
