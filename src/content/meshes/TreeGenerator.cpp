/*
 * Builds a tree as four meshes, a detailed and a coarse version of both trunk and crown, along
 * with the measurements and limbs they are made from. Build settles the sizes and perches first,
 * because the mesh helpers read them from the half-filled model. The crown is a handful of
 * overlapping ellipsoids roughened by noise, and one random stream feeds the limbs, tint and
 * clumps in turn, so adding or moving a draw changes whatever is drawn after it.
 */
#include "content/meshes/TreeGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/SeededRandom.h"
#include "content/textures/Noise.h"

namespace acorn {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

struct Clump {
  glm::vec3 centre;
  glm::vec3 radii;
};

// The first clump is the main mass at the crown's centre; the others form a ring around it, evenly
// spaced with some jitter. A count of 4 puts three of them about 120 degrees apart. Build reads
// clumps[1], so it must ask for at least two.
std::vector<Clump> PlaceClumps(const TreeModel& tree, int count, SeededRandom& random) {
  std::vector<Clump> clumps;
  clumps.push_back({tree.crownCentre, glm::vec3(tree.crownRadius * 0.85f)});
  for (int i = 1; i < count; ++i) {
    float angle = kTwoPi * i / (count - 1) + random.Range(-0.4f, 0.4f);
    float out = tree.crownRadius * random.Range(0.45f, 0.6f);
    glm::vec3 offset(std::cos(angle) * out, random.Range(-0.35f, 0.1f) * tree.crownRadius,
                     std::sin(angle) * out);
    float r = tree.crownRadius * random.Range(0.5f, 0.65f);
    clumps.push_back({tree.crownCentre + offset, glm::vec3(r, r * 0.8f, r)});
  }
  return clumps;
}

platform::MeshData BuildCrown(const std::vector<Clump>& clumps, int segments, int rings,
                              const glm::vec4& tint, uint32_t noiseSeed) {
  MeshBuilder builder;
  builder.SetColor(tint);
  for (const Clump& clump : clumps)
    builder.AddEllipsoid(clump.centre, clump.radii, segments, rings);
  // Bump size follows the first clump, so the list must not be empty.
  float bump = clumps.front().radii.x * 0.18f;
  builder.Displace([&](const glm::vec3& p) {
    return (Noise::Value3(noiseSeed, p.x * 1.3f, p.y * 1.3f, p.z * 1.3f) - 0.5f) * bump;
  });
  // Displacing moves the vertices off their ellipsoids, so the normals must be worked out
  // afterwards.
  builder.RecomputeNormals();
  return builder.Take();
}

platform::MeshData BuildTrunk(const TreeModel& tree, int sides, int segments, bool withPerches) {
  MeshBuilder builder;
  builder.AddTube({0, 0, 0}, {0, tree.height, 0}, tree.trunkRadius, tree.trunkRadius * 0.45f, sides,
                  segments, {}, false, true);
  if (!withPerches) return builder.Take();
  for (const PerchBranch& perch : tree.perches) {
    builder.AddTube(perch.start, perch.end, perch.radius, perch.radius * 0.6f, 4, 1, {}, false,
                    true);
  }
  return builder.Take();
}

}  // namespace

TreeModel TreeGenerator::Build(const TreeSettings& settings, uint32_t seed) {
  SeededRandom random(MixSeed(seed, 21));
  TreeModel tree;
  tree.trunkRadius = std::clamp(settings.trunkRadius, 0.3f, 1.0f);
  tree.height = std::max(settings.height, 3.0f);
  tree.crownRadius = tree.height * 0.32f;
  tree.crownCentre = {0.0f, tree.height * 0.88f, 0.0f};
  float firstAngle = random.Range(0.0f, kTwoPi);
  for (int i = 0; i < settings.perchCount; ++i) {
    // A single limb sits midway, which also avoids dividing by zero. Three limbs on a 9 m tree
    // stand at 3.15, 4.5 and 5.85 m.
    float t = settings.perchCount > 1 ? static_cast<float>(i) / (settings.perchCount - 1) : 0.5f;
    float y = tree.height * (0.35f + 0.3f * t);
    // Each limb turns about 137.5 degrees on from the last, so neighbours in height don't stack
    // above one another.
    float angle = firstAngle + kTwoPi * i * 0.382f + random.Range(-0.3f, 0.3f);
    glm::vec3 dir(std::cos(angle), 0.0f, std::sin(angle));
    // The limb starts on the trunk's axis, so the trunk radius is added to leave 1.3 to 2.1 m
    // beyond it.
    float length = tree.trunkRadius + random.Range(1.3f, 2.1f);
    tree.perches.push_back({{0.0f, y, 0.0f},
                            glm::vec3(0.0f, y, 0.0f) + dir * length,
                            std::max(0.08f, tree.trunkRadius * 0.22f)});
  }
  glm::vec4 tint(random.Range(0.75f, 0.95f), random.Range(0.9f, 1.0f), random.Range(0.7f, 0.9f),
                 1.0f);
  uint32_t noiseSeed = static_cast<uint32_t>(random.NextU64());
  tree.trunk = BuildTrunk(tree, 8, 3, true);
  tree.trunkLow = BuildTrunk(tree, 5, 1, false);
  std::vector<Clump> clumps = PlaceClumps(tree, 4, random);
  tree.crown = BuildCrown(clumps, 8, 5, tint, noiseSeed);
  // A full-radius main clump, up from 0.85, makes up for the two clumps left out; sharing the tint
  // and noise seed keeps both crowns alike.
  std::vector<Clump> fewer = {{tree.crownCentre, glm::vec3(tree.crownRadius)}, clumps[1]};
  tree.crownLow = BuildCrown(fewer, 6, 4, tint, noiseSeed);
  return tree;
}

TreeModel TreeGenerator::BuildRandom(uint32_t seed) {
  // Mixes in a different number from Build, so the settings drawn here don't come from the same
  // stream as the limbs and clumps.
  SeededRandom random(MixSeed(seed, 22));
  TreeSettings settings;
  settings.trunkRadius = random.Range(0.35f, 0.9f);
  settings.height = random.Range(7.0f, 13.0f);
  settings.perchCount = random.RangeInt(2, 5);
  return Build(settings, seed);
}

}  // namespace acorn
