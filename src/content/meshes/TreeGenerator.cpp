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
// Limbs and the trunk's leader end in a point this thin, not in a cut: a twig.
constexpr float kTipRadius = 0.015f;
// The leader reaches this many foot radii over the trunk's top, inside the crown.
constexpr float kLeaderLength = 3.0f;
// Leaf cards round each clump of a crown, and of its coarse form.
constexpr int kCardsPerClump = 11;
constexpr int kCoarseCardsPerClump = 5;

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

glm::vec3 Unit(const glm::vec3& v, const glm::vec3& fallback) {
  float length = glm::length(v);
  return length > 1e-6f ? v / length : fallback;
}

// One card of leaves: a square standing on `middle`, its face turned along `facing`, the top of
// its picture (the image's first rows, which the renderer shows at v = 1) kept towards the sky,
// so the snow of the winter leaves lies on top. The normals
// lean outwards from the clump's middle, so the cards together shade as one round crown.
void AddLeafCard(MeshBuilder& builder, const glm::vec3& middle, const glm::vec3& facing, float size,
                 const glm::vec3& clumpCentre, const glm::vec3& radii) {
  glm::vec3 up(0.0f, 1.0f, 0.0f);
  glm::vec3 across = glm::cross(up, facing);
  if (glm::length(across) < 0.2f) across = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), facing);
  across = glm::normalize(across);
  glm::vec3 top = glm::normalize(glm::cross(facing, across));
  if (top.y < 0.0f) top = -top;
  float half = size * 0.5f;
  const glm::vec2 corners[4] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  uint32_t first = 0;
  for (int i = 0; i < 4; ++i) {
    glm::vec3 at = middle + (across * corners[i].x + top * corners[i].y) * half;
    glm::vec3 outward = Unit((at - clumpCentre) / radii, facing);
    glm::vec3 normal = glm::normalize(outward * 0.75f + facing * 0.25f);
    uint32_t v =
        builder.AddVertex(at, normal, {0.5f + 0.5f * corners[i].x, 0.5f + 0.5f * corners[i].y});
    if (i == 0) first = v;
  }
  builder.AddQuad(first, first + 1, first + 2, first + 3);
}

// A crown of leaf cards round each clump, over a small dark core that fills the gaps between
// them (its picture is the dense middle of the leaf card, so it needs no texture of its own).
platform::MeshData BuildCrown(const std::vector<Clump>& clumps, int cardsPerClump, int coreSides,
                              const glm::vec4& tint, uint32_t cardSeed) {
  MeshBuilder builder;
  SeededRandom random(cardSeed);
  builder.SetColor(tint * glm::vec4(0.55f, 0.6f, 0.55f, 1.0f));
  for (const Clump& clump : clumps)
    builder.AddEllipsoid(clump.centre, clump.radii * 0.62f, coreSides, coreSides > 4 ? 3 : 2,
                         {{0.47f, 0.47f}, {0.53f, 0.53f}});
  builder.SetColor(tint);
  for (const Clump& clump : clumps) {
    // Fewer cards are larger, so they cover the clump as the full set does.
    float cardSize =
        clump.radii.x * 0.95f * std::pow(static_cast<float>(kCardsPerClump) / cardsPerClump, 0.4f);
    for (int i = 0; i < cardsPerClump; ++i) {
      // Spread over the clump's surface (a golden-angle spiral), a little jittered.
      float y = 1.0f - 2.0f * (i + 0.5f) / cardsPerClump;
      float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
      float angle = i * 2.39996f + random.Range(-0.3f, 0.3f);
      glm::vec3 direction(std::cos(angle) * ring, y * 0.85f + 0.1f, std::sin(angle) * ring);
      direction = glm::normalize(direction);
      glm::vec3 middle = clump.centre + direction * clump.radii * random.Range(0.62f, 0.88f);
      glm::vec3 jitter(random.Range(-0.5f, 0.5f), random.Range(-0.3f, 0.5f),
                       random.Range(-0.5f, 0.5f));
      glm::vec3 facing = glm::normalize(direction + jitter * 0.6f);
      if (glm::dot(facing, direction) < 0.4f) facing = direction;
      AddLeafCard(builder, middle, facing, cardSize * random.Range(0.85f, 1.15f), clump.centre,
                  clump.radii);
    }
  }
  return builder.Take();
}

// Bark furrows: the trunk's surface goes in and out round its girth, more at the foot, where
// the roots flare out in a few lobes.
float BarkRelief(const TreeModel& tree, uint32_t seed, float angle, float height) {
  float around = angle / kTwoPi;
  float furrows = Noise::Value(seed, around * 14.0f, height * 0.35f, 14) - 0.5f;
  float foot = std::exp(-height / (tree.trunkRadius * 1.2f));
  float roots = std::pow(std::max(0.0f, std::cos(angle * 5.0f + seed % 7)), 3.0f);
  return tree.trunkRadius * (furrows * 0.12f + foot * (0.25f + 0.45f * roots));
}

glm::vec3 BarkPoint(const TreeModel& tree, uint32_t seed, float angle, float y, bool top) {
  float radius = tree.trunkRadius * (1.0f - 0.55f * (y / tree.height));
  float relief = top ? 0.0f : BarkRelief(tree, seed, angle, y);
  return glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) * (radius + relief) +
         glm::vec3(0.0f, y, 0.0f);
}

void AddBarkColumn(MeshBuilder& builder, const TreeModel& tree, int sides, int segments,
                   uint32_t seed) {
  uint32_t first = static_cast<uint32_t>(builder.VertexCount());
  for (int r = 0; r <= segments; ++r) {
    // Rings closer together near the foot, where the roots flare.
    float t = static_cast<float>(r) / segments;
    float y = tree.height * t * t;
    bool top = r == segments;
    for (int c = 0; c <= sides; ++c) {
      float angle = kTwoPi * static_cast<float>(c) / sides;
      glm::vec3 at = BarkPoint(tree, seed, angle, y, top);
      // The normal from the surface's slopes round and up the trunk, the same on both sides of
      // the seam where the bark's picture wraps.
      glm::vec3 round = BarkPoint(tree, seed, angle + 0.01f, y, top) -
                        BarkPoint(tree, seed, angle - 0.01f, y, top);
      glm::vec3 up = BarkPoint(tree, seed, angle, y + 0.05f, top) -
                     BarkPoint(tree, seed, angle, std::max(0.0f, y - 0.05f), top);
      glm::vec3 normal =
          Unit(glm::cross(up, round), glm::vec3(std::sin(angle), 0, std::cos(angle)));
      if (glm::dot(normal, glm::vec3(at.x, 0.0f, at.z)) < 0.0f) normal = -normal;
      if (r == 0) at.y -= 0.1f;  // into the ground, so no slope shows a gap under the roots
      builder.AddVertex(at, normal, {static_cast<float>(c) / sides, 1.0f - t});
    }
  }
  uint32_t stride = static_cast<uint32_t>(sides + 1);
  for (int r = 0; r < segments; ++r) {
    for (int c = 0; c < sides; ++c) {
      uint32_t i = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
      builder.AddQuad(i, i + 1, i + stride + 1, i + stride);
    }
  }
  // The leader: the trunk narrows on above its top into the crown to a point, so no flat cut
  // end shows among the leaves.
  glm::vec3 top(0.0f, tree.height, 0.0f);
  builder.AddTube(top, top + glm::vec3(0.0f, tree.trunkRadius * kLeaderLength, 0.0f),
                  tree.trunkRadius * 0.45f, kTipRadius, sides, 1, {{0.0f, 0.0f}, {1.0f, 0.25f}});
}

platform::MeshData BuildTrunk(const TreeModel& tree, int sides, int segments, bool withPerches,
                              uint32_t seed) {
  MeshBuilder builder;
  AddBarkColumn(builder, tree, sides, segments, seed);
  if (!withPerches) return builder.Take();
  for (const PerchBranch& perch : tree.perches) {
    builder.AddTube(perch.start, perch.end, perch.radius, perch.radius * 0.6f, 5, 1, {}, false,
                    true);
  }
  // Limbs from high on the trunk up into the crown: a bare winter crown shows them, and a leafy
  // one has a frame inside it.
  for (const Limb& limb : tree.limbs)
    builder.AddTube(limb.start, limb.end, limb.radius, kTipRadius, 5, 1);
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
    float t = settings.perchCount > 1 ? static_cast<float>(i) / (settings.perchCount - 1) : 0.5f;
    float y = tree.height * (0.35f + 0.3f * t);
    float angle = firstAngle + kTwoPi * i * 0.382f + random.Range(-0.3f, 0.3f);
    glm::vec3 dir(std::cos(angle), 0.0f, std::sin(angle));
    float length = tree.trunkRadius + random.Range(1.3f, 2.1f);
    tree.perches.push_back({{0.0f, y, 0.0f},
                            glm::vec3(0.0f, y, 0.0f) + dir * length,
                            std::max(0.08f, tree.trunkRadius * 0.22f)});
  }
  glm::vec4 tint(random.Range(0.75f, 0.95f), random.Range(0.9f, 1.0f), random.Range(0.7f, 0.9f),
                 1.0f);
  uint32_t noiseSeed = static_cast<uint32_t>(random.NextU64());
  std::vector<Clump> clumps = PlaceClumps(tree, 4, random);
  for (size_t i = 1; i < clumps.size(); ++i) {
    glm::vec3 start(0.0f, tree.height * random.Range(0.62f, 0.78f), 0.0f);
    glm::vec3 end = clumps[i].centre + glm::vec3(0.0f, clumps[i].radii.y * 0.2f, 0.0f);
    tree.limbs.push_back({start, end, tree.trunkRadius * random.Range(0.28f, 0.36f)});
  }
  // Two thinner limbs from the top of the trunk, up and out through the crown's upper clumps.
  for (int i = 0; i < 2; ++i) {
    float angle = firstAngle + kTwoPi * (0.25f + 0.5f * i) + random.Range(-0.4f, 0.4f);
    glm::vec3 start(0.0f, tree.height * 0.93f, 0.0f);
    glm::vec3 out(std::cos(angle), random.Range(0.8f, 1.2f), std::sin(angle));
    tree.limbs.push_back(
        {start, start + glm::normalize(out) * tree.crownRadius * 0.7f, tree.trunkRadius * 0.2f});
  }
  tree.trunk = BuildTrunk(tree, 8, 5, true, noiseSeed);
  tree.trunkLow = BuildTrunk(tree, 6, 2, false, noiseSeed);
  tree.crown = BuildCrown(clumps, kCardsPerClump, 5, tint, noiseSeed);
  // The same clumps with fewer, larger cards round coarser cores: the crown keeps its outline
  // when a tree changes to it at the detail distance, so no crown jumps to another shape.
  tree.crownLow = BuildCrown(clumps, kCoarseCardsPerClump, 4, tint, noiseSeed);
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
