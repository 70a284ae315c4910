#include "content/meshes/HollowGenerator.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "content/meshes/MeshBuilder.h"

namespace acorn {

namespace {

constexpr int kSides = 12;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Angle of column edge i; column 0 is centred on +z and holds the opening.
float EdgeAngle(int i) {
  return kTwoPi * (static_cast<float>(i) - 0.5f) / kSides;
}

glm::vec3 Radial(float angle) {
  return {std::sin(angle), 0.0f, std::cos(angle)};
}

// One quad of a cylinder wall between column edges i and i + 1 and heights y0..y1; the normal
// points out of the axis (outward) or into it (inward).
void WallQuad(MeshBuilder& b, float radius, int i, float y0, float y1, float height, bool inward) {
  float a0 = EdgeAngle(i), a1 = EdgeAngle(i + 1);
  glm::vec3 r0 = Radial(a0), r1 = Radial(a1);
  glm::vec3 n0 = inward ? -r0 : r0, n1 = inward ? -r1 : r1;
  float u0 = static_cast<float>(i) / kSides, u1 = static_cast<float>(i + 1) / kSides;
  uint32_t p = b.AddVertex(r0 * radius + glm::vec3(0, y0, 0), n0, {u0, y0 / height});
  uint32_t q = b.AddVertex(r1 * radius + glm::vec3(0, y0, 0), n1, {u1, y0 / height});
  uint32_t s = b.AddVertex(r1 * radius + glm::vec3(0, y1, 0), n1, {u1, y1 / height});
  uint32_t t = b.AddVertex(r0 * radius + glm::vec3(0, y1, 0), n0, {u0, y1 / height});
  b.AddQuad(p, q, s, t);
}

// A flat quad given by four corners and its facing.
void FlatQuad(MeshBuilder& b, const glm::vec3 (&c)[4], const glm::vec3& normal) {
  uint32_t i0 = b.AddVertex(c[0], normal, {0, 0});
  uint32_t i1 = b.AddVertex(c[1], normal, {1, 0});
  uint32_t i2 = b.AddVertex(c[2], normal, {1, 1});
  uint32_t i3 = b.AddVertex(c[3], normal, {0, 1});
  b.AddQuad(i0, i1, i2, i3);
}

// A point of the opening's rounded-square outline on the bark: t round it, the outline a
// little larger than the opening, so its lip hides the square corners.
glm::vec3 RimPoint(const HollowModel& h, float t, float lift) {
  auto curve = [](float c) { return std::copysign(std::pow(std::abs(c), 0.4f), c); };
  float halfWidth = h.outerRadius * std::sin(h.openingHalfAngle) * 1.12f;
  float halfHeight = (h.openingTop - h.floorHeight) * 0.56f;
  float middle = (h.openingTop + h.floorHeight) * 0.5f;
  float across = halfWidth * curve(std::cos(t));
  float angle = across / h.outerRadius;
  return Radial(angle) * (h.outerRadius + lift) +
         glm::vec3(0.0f, middle + halfHeight * curve(std::sin(t)), 0.0f);
}

platform::MeshData BuildTrim(HollowModel& h) {
  MeshBuilder b;
  constexpr float kAbove = 4.5f;  // the trunk above the room
  h.crownBase = h.height + kAbove;
  b.SetColor(glm::vec4(1.0f));
  b.AddTube({0.0f, h.height - 0.05f, 0.0f}, {0.0f, h.crownBase, 0.0f}, h.outerRadius * 0.99f,
            h.outerRadius * 0.5f, kSides, 3, {}, false, true);
  // Roots spread from the foot into the ground, away from the opening's side.
  for (int k = 0; k < 5; ++k) {
    float a = kTwoPi * (k + 0.5f) / 5.0f;
    glm::vec3 out = Radial(a);
    b.AddTube(out * (h.outerRadius * 0.75f) + glm::vec3(0.0f, 0.8f, 0.0f),
              out * (h.outerRadius + 1.0f) + glm::vec3(0.0f, -0.15f, 0.0f), 0.4f, 0.08f, 6, 2);
  }
  // The lip: worn lighter than the bark, swelling out round the opening.
  b.SetColor({0.78f, 0.64f, 0.48f, 1.0f});
  constexpr int kPieces = 20;
  for (int i = 0; i < kPieces; ++i) {
    float t0 = kTwoPi * i / kPieces, t1 = kTwoPi * (i + 1) / kPieces;
    glm::vec3 p0 = RimPoint(h, t0, 0.06f), p1 = RimPoint(h, t1, 0.06f);
    b.AddTube(p0, p1, 0.12f, 0.12f, 6, 1);
    b.AddEllipsoid(p0, glm::vec3(0.12f), 6, 4);
  }
  return b.Take();
}

}  // namespace

HollowModel HollowGenerator::Build() {
  HollowModel h;
  h.outerRadius = 1.7f;
  h.innerRadius = 1.2f;
  h.height = 4.5f;
  h.floorHeight = 1.0f;
  h.openingTop = 2.3f;
  h.openingHalfAngle = kTwoPi * 0.5f / kSides;
  float ceiling = h.height - 0.7f;
  MeshBuilder b;
  const float outerRows[] = {0.0f, h.floorHeight, h.openingTop, h.height};
  const float innerRows[] = {h.floorHeight, h.openingTop, ceiling};
  for (int i = 0; i < kSides; ++i) {
    for (int r = 0; r < 3; ++r) {
      if (i == 0 && r == 1) continue;  // the opening
      WallQuad(b, h.outerRadius, i, outerRows[r], outerRows[r + 1], h.height, false);
    }
  }
  b.SetColor({0.56f, 0.4f, 0.26f, 1.0f});  // the room's wood, warm in its own light
  for (int i = 0; i < kSides; ++i) {
    for (int r = 0; r < 2; ++r) {
      if (i == 0 && r == 0) continue;
      WallQuad(b, h.innerRadius, i, innerRows[r], innerRows[r + 1], h.height, true);
    }
  }
  // Jambs, sill and lintel join the outer bark to the room's wall around the opening.
  b.SetColor({0.4f, 0.29f, 0.19f, 1.0f});  // the opening's sides, into the dark
  glm::vec3 left = Radial(EdgeAngle(0)), right = Radial(EdgeAngle(1));
  float lo = h.floorHeight, hi = h.openingTop, ro = h.outerRadius, ri = h.innerRadius;
  glm::vec3 up(0, 1, 0);
  auto at = [&](const glm::vec3& dir, float radius, float y) { return dir * radius + up * y; };
  glm::vec3 leftNormal = glm::normalize(glm::cross(up, left));
  glm::vec3 rightNormal = -glm::normalize(glm::cross(up, right));
  FlatQuad(b, {at(left, ri, lo), at(left, ro, lo), at(left, ro, hi), at(left, ri, hi)}, leftNormal);
  FlatQuad(b, {at(right, ri, lo), at(right, ro, lo), at(right, ro, hi), at(right, ri, hi)},
           rightNormal);
  FlatQuad(b, {at(left, ri, lo), at(right, ri, lo), at(right, ro, lo), at(left, ro, lo)}, up);
  FlatQuad(b, {at(left, ri, hi), at(right, ri, hi), at(right, ro, hi), at(left, ro, hi)}, -up);
  b.SetColor({0.6f, 0.46f, 0.3f, 1.0f});
  // The floor reaches under the room's wall all round: a disc of the wall's own radius has its
  // corners between the wall's, and the slivers left at the wall's foot showed the ground below.
  // A hair below the sill, so the two never fight where they overlap in the doorway.
  const float floorRadius = (ri + ro) * 0.5f;
  b.AddDisc({0, lo - 0.005f, 0}, up, floorRadius, kSides * 2);
  b.SetColor({0.38f, 0.27f, 0.17f, 1.0f});
  b.AddDisc({0, ceiling, 0}, -up, ri, kSides);
  b.SetColor({0.7f, 0.6f, 0.45f, 1.0f});
  b.AddDisc({0, h.height, 0}, up, ro, kSides);
  h.mesh = b.Take();
  h.entrance = {0.0f, lo, ro + 0.4f};
  h.nestSpot = {-0.35f, lo, -0.3f};
  h.foodSpot = {0.5f, lo, 0.2f};
  h.trim = BuildTrim(h);
  return h;
}

}  // namespace acorn
