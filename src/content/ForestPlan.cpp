#include "content/ForestPlan.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "content/ChosenValues.h"
#include "content/meshes/SeededRandom.h"

namespace acorn {

namespace {

constexpr int kHouseCount = 5;
constexpr float kEdgeMargin = 12.0f;  // keep the wood's edge free for the mist
constexpr float kDegreesPerRadian = 57.29578f;

glm::vec2 Flat(const glm::vec3& p) {
  return {p.x, p.z};
}

class Placer {
 public:
  Placer(const TerrainHeights& ground, uint32_t seed) : ground_(ground), random_(seed) {}

  // Anywhere in the wood, or within `reach` of its middle.
  glm::vec2 RandomPoint(float reach = 1e9f) {
    // With 101 columns 2 m apart, half is 100 - 12 = 88 m to each side of the middle, unless
    // `reach` is smaller.
    float half = std::min((ground_.columns - 1) * ground_.spacing * 0.5f - kEdgeMargin, reach);
    float cx = ground_.originX + (ground_.columns - 1) * ground_.spacing * 0.5f;
    float cz = ground_.originZ + (ground_.rows - 1) * ground_.spacing * 0.5f;
    // The braces fix the order of the draws, x before z, so a seed gives the same point with every
    // compiler.
    return {cx + random_.Range(-half, half), cz + random_.Range(-half, half)};
  }

  bool InPond(glm::vec2 p, float margin) const {
    for (const PondHollow& pond : ground_.ponds) {
      if (glm::distance(p, pond.centre) < pond.radius + margin) return true;
    }
    return false;
  }

  // The rise of the ground across a disc of the given radius.
  float Rise(glm::vec2 p, float radius) const {
    // Only eight points on the rim are sampled, 45 degrees apart; a bump inside the disc goes
    // unnoticed.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 8; ++i) {
      float a = static_cast<float>(i) * 0.785398f;
      float h = ground_.HeightAt(p.x + radius * std::cos(a), p.y + radius * std::sin(a));
      lo = std::min(lo, h);
      hi = std::max(hi, h);
    }
    return hi - lo;
  }

  // Measures between centres and ignores footprints; an empty list counts as far enough.
  static bool FarFrom(glm::vec2 p, const std::vector<ForestSpot>& spots, float distance) {
    for (const ForestSpot& s : spots) {
      if (glm::distance(p, Flat(s.position)) < distance) return false;
    }
    return true;
  }

  glm::vec3 OnGround(glm::vec2 p, float sink = 0.0f) const {
    return {p.x, ground_.HeightAt(p.x, p.y) - sink, p.y};
  }

  SeededRandom& random() { return random_; }

 private:
  const TerrainHeights& ground_;
  SeededRandom random_;
};

// Yaw 0 gives (0, 1), which is +z, and yaw 90 gives (1, 0), which is +x.
glm::vec2 DoorDirection(float yaw) {
  float a = yaw / kDegreesPerRadian;
  return {std::sin(a), std::cos(a)};  // local +z turned by yaw about +y
}

void PlaceHouses(Placer& placer, const HollowModel& hollow, ForestPlan& plan) {
  // Both limits stay relaxed for the houses that follow. After 800 attempts the allowed rise has
  // grown by 1 m and the spacing has shrunk to 0.81 of its start. The pond margins never relax.
  float relaxedRise = chosen::kHouseMaxRise;
  float spacing = chosen::kHouseSpacing;
  for (int attempt = 0; plan.houses.size() < kHouseCount; ++attempt) {
    // A hilly or crowded seed still gets its five houses, on rougher or closer ground.
    if (attempt > 0 && attempt % 400 == 0) {
      relaxedRise += 0.5f;
      spacing *= 0.9f;
    }
    // The first house, where the squirrel wakes, stands near the middle of the wood.
    bool first = plan.houses.empty();
    // Each relaxation of 0.5 m also widens the first house's search by 2 m, so it isn't stuck on
    // the same small patch.
    glm::vec2 p =
        placer.RandomPoint(first ? chosen::kFirstHouseFromMiddle + relaxedRise * 4.0f : 1e9f);
    if (placer.InPond(p, hollow.outerRadius + 8.0f)) continue;
    if (placer.Rise(p, hollow.outerRadius + 2.0f) > relaxedRise) continue;
    if (!Placer::FarFrom(p, plan.houses, spacing)) continue;
    ForestSpot spot;
    spot.yaw = placer.random().Range(0.0f, 360.0f);
    // The ground 2 m outside the door must be dry as well, or leaving the house could end in a
    // pond.
    glm::vec2 door = p + DoorDirection(spot.yaw) * (hollow.outerRadius + 2.0f);
    if (placer.InPond(door, 3.0f)) continue;
    // Sunk a little so the bark meets the ground all round on a gentle slope.
    spot.position = placer.OnGround(p, 0.3f);
    spot.footprint = hollow.outerRadius;
    plan.houses.push_back(spot);
  }
}

// The squirrel starts in front of the first house, turned a little aside from its door: the
// house stands in the view, and a walk straight ahead passes it across its clearing. Facing the
// door square on, holding forward ran the squirrel into the bark under the opening.
void PlaceStart(Placer& placer, const HollowModel& hollow, ForestPlan& plan) {
  const ForestSpot& first = plan.houses.front();
  glm::vec2 door = DoorDirection(first.yaw);
  glm::vec2 p = Flat(first.position) + door * (hollow.outerRadius + chosen::kStartBeforeFirstHouse);
  plan.playerStart = placer.OnGround(p) + glm::vec3(0.0f, 0.1f, 0.0f);
  plan.playerStartYaw = first.yaw + 180.0f + chosen::kStartAsideFromHouse;
}

void PlaceTrees(Placer& placer, const std::vector<TreeModel>& models, ForestPlan& plan) {
  if (models.empty()) return;
  glm::vec2 start = Flat(plan.playerStart);
  // Unlike the houses, trees have a limit of 40 attempts per wanted tree, so a crowded wood ends
  // up with fewer.
  for (int attempt = 0; attempt < chosen::kTreeCount * 40; ++attempt) {
    if (plan.trees.size() >= static_cast<size_t>(chosen::kTreeCount)) break;
    glm::vec2 p = placer.RandomPoint();
    if (placer.InPond(p, 2.5f)) continue;
    if (!Placer::FarFrom(p, plan.houses, chosen::kHouseClearing)) continue;
    if (glm::distance(p, start) < 4.0f) continue;
    if (!Placer::FarFrom(p, plan.trees, chosen::kTreeSpacing)) continue;
    ForestSpot spot;
    spot.variant = placer.random().RangeInt(0, static_cast<int>(models.size()));
    spot.yaw = placer.random().Range(0.0f, 360.0f);
    spot.scale = placer.random().Range(0.85f, 1.2f);
    spot.position = placer.OnGround(p, 0.2f);
    // Only the trunk counts as covered ground, so a spot under the branches can still be open.
    spot.footprint = models[static_cast<size_t>(spot.variant)].trunkRadius * spot.scale;
    plan.trees.push_back(spot);
  }
}

void PlaceRocks(Placer& placer, const std::vector<float>& rockSizes, ForestPlan& plan) {
  int variants = static_cast<int>(rockSizes.size());
  if (variants <= 0) return;
  glm::vec2 start = Flat(plan.playerStart);
  for (int attempt = 0; attempt < chosen::kRockCount * 40; ++attempt) {
    if (plan.rocks.size() >= static_cast<size_t>(chosen::kRockCount)) break;
    glm::vec2 p = placer.RandomPoint();
    if (placer.InPond(p, 1.0f)) continue;
    if (!Placer::FarFrom(p, plan.houses, chosen::kHouseClearing)) continue;
    if (glm::distance(p, start) < 4.0f) continue;
    // Tested against trees and rocks already placed, centre to centre, which is why rocks come
    // after trees.
    if (!Placer::FarFrom(p, plan.trees, 2.5f) || !Placer::FarFrom(p, plan.rocks, 6.0f)) continue;
    ForestSpot spot;
    spot.variant = placer.random().RangeInt(0, variants);
    spot.yaw = placer.random().Range(0.0f, 360.0f);
    spot.scale = placer.random().Range(0.7f, 1.4f);
    // Bigger rocks sink deeper: 0.35 m at scale 1.4.
    spot.position = placer.OnGround(p, 0.25f * spot.scale);
    // Half the width, scaled: a rock 2 m across at scale 1.4 covers a radius of 1.4 m.
    spot.footprint = rockSizes[static_cast<size_t>(spot.variant)] * 0.5f * spot.scale;
    plan.rocks.push_back(spot);
  }
}

// The lowest ground on a circle round the point.
float LowestOnCircle(const TerrainHeights& ground, glm::vec2 centre, float radius) {
  constexpr int kSamples = 96;
  float lowest = 1e9f;
  for (int i = 0; i < kSamples; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / kSamples;
    lowest = std::min(
        lowest, ground.HeightAt(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)));
  }
  return lowest;
}

// The water fills its hollow to a share of its depth, but never above the lowest ground round
// the drawn disc's edge or the hollow's rim: on a slope the hollow's low side would not hold it,
// and the disc's edge would hang in the air there.
void PlacePonds(const TerrainHeights& ground, ForestPlan& plan) {
  for (const PondHollow& pond : ground.ponds) {
    PondWater water;
    water.radius = pond.radius * 0.8f;
    float bottom = ground.HeightAt(pond.centre.x, pond.centre.y);
    float bank = std::min(LowestOnCircle(ground, pond.centre, water.radius),
                          LowestOnCircle(ground, pond.centre, pond.radius));
    float level = std::min(bottom + pond.depth * chosen::kPondFill, bank - chosen::kPondBankMargin);
    water.centre = {pond.centre.x, level, pond.centre.y};
    plan.ponds.push_back(water);
  }
}

}  // namespace

// Clearance counts from the edge of each footprint: with a footprint of 0.5 and a clearance of 1,
// a point exactly 1.5 m from the centre is still open.
bool ForestPlan::IsOpenGround(float x, float z, float clearance) const {
  glm::vec2 p(x, z);
  for (const std::vector<ForestSpot>* spots : {&houses, &trees, &rocks}) {
    for (const ForestSpot& s : *spots) {
      if (glm::distance(p, Flat(s.position)) < s.footprint + clearance) return false;
    }
  }
  for (const PondWater& pond : ponds) {
    if (glm::distance(p, Flat(pond.centre)) < pond.radius + clearance) return false;
  }
  return true;
}

ForestPlan ForestPlan::Make(const TerrainHeights& ground, const std::vector<TreeModel>& trees,
                            const std::vector<float>& rockSizes, const HollowModel& hollow,
                            uint32_t seed) {
  ForestPlan plan;
  Placer placer(ground, static_cast<uint32_t>(MixSeed(seed, 7000)));
  PlaceHouses(placer, hollow, plan);
  PlaceStart(placer, hollow, plan);
  PlaceTrees(placer, trees, plan);
  PlaceRocks(placer, rockSizes, plan);
  PlacePonds(ground, plan);
  return plan;
}

}  // namespace acorn
