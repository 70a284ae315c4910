#include "content/meshes/HollowGenerator.h"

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

constexpr int kSides = 12;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kHalfPi = 0.5f * std::numbers::pi_v<float>;
// The drawn room: columns round its wall (four of them make the opening) and rows up it; fine
// enough that the light painted into its corners changes smoothly.
constexpr int kRoomColumns = 48;
constexpr int kWallRows = 6;
constexpr int kDomeRows = 8;
constexpr int kFloorRings = 7;
// The dome's rise over the top of the opening.
constexpr float kDomeRise = 0.85f;
// One picture of the wood's grain covers this many metres of wall or floor.
constexpr float kWoodTile = 0.8f;
// The moss bed the nest is built on.
constexpr float kBedRadius = 0.44f;
// The room's things are laid out the same in every house and every run.
constexpr uint64_t kFurnishingSeed = 41;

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

void Append(platform::MeshData& to, const platform::MeshData& from) {
  auto first = static_cast<uint32_t>(to.positions.size());
  to.positions.insert(to.positions.end(), from.positions.begin(), from.positions.end());
  to.normals.insert(to.normals.end(), from.normals.begin(), from.normals.end());
  to.uvs.insert(to.uvs.end(), from.uvs.begin(), from.uvs.end());
  to.colors.insert(to.colors.end(), from.colors.begin(), from.colors.end());
  for (uint32_t index : from.indices)
    to.indices.push_back(first + index);
}

// ---------------------------------------------------------------- the bark

// The outside, the opening's sides and the top: what of the shape is bark.
platform::MeshData BuildShell(const HollowModel& h) {
  MeshBuilder b;
  const float outerRows[] = {0.0f, h.floorHeight, h.openingTop, h.height};
  for (int i = 0; i < kSides; ++i) {
    for (int r = 0; r < 3; ++r) {
      if (i == 0 && r == 1) continue;  // the opening
      WallQuad(b, h.outerRadius, i, outerRows[r], outerRows[r + 1], h.height, false);
    }
  }
  // Jambs, sill and lintel join the outer bark to the room's wall around the opening.
  b.SetColor({0.55f, 0.42f, 0.3f, 1.0f});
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
  b.SetColor({0.7f, 0.6f, 0.45f, 1.0f});
  b.AddDisc({0, h.height, 0}, up, ro, kSides);
  return b.Take();
}

// The room's plain surfaces for the squirrel's feet and the camera's rays: never drawn.
platform::MeshData BuildRoomShape(const HollowModel& h) {
  MeshBuilder b;
  float ceiling = h.height - 0.7f;
  const float innerRows[] = {h.floorHeight, h.openingTop, ceiling};
  for (int i = 0; i < kSides; ++i) {
    for (int r = 0; r < 2; ++r) {
      if (i == 0 && r == 0) continue;
      WallQuad(b, h.innerRadius, i, innerRows[r], innerRows[r + 1], h.height, true);
    }
  }
  glm::vec3 up(0, 1, 0);
  // The floor reaches under the room's wall all round: a disc of the wall's own radius has its
  // corners between the wall's, and the slivers left at the wall's foot showed the ground below.
  // A hair below the sill, so the two never fight where they overlap in the doorway.
  const float floorRadius = (h.innerRadius + h.outerRadius) * 0.5f;
  b.AddDisc({0, h.floorHeight - 0.005f, 0}, up, floorRadius, kSides * 2);
  b.AddDisc({0, ceiling, 0}, -up, h.innerRadius, kSides);
  return b.Take();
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
  // Roots spread from the foot into the ground; the two beside the door climb to its sill, the
  // squirrel's way up to it.
  // A root takes a small piece of the bark's picture (the bark tiles six times round the trunk):
  // the whole picture round a thin root squeezed its furrows into stripes.
  const UvRect rootBark{{0.0f, 0.0f}, {0.18f, 0.4f}};
  for (int k = 0; k < 5; ++k) {
    float a = kTwoPi * (k + 0.5f) / 5.0f;
    glm::vec3 out = Radial(a);
    b.AddTube(out * (h.outerRadius * 0.8f) + glm::vec3(0.0f, 0.7f, 0.0f),
              out * (h.outerRadius + 0.9f) + glm::vec3(0.0f, -0.15f, 0.0f), 0.3f, 0.06f, 8, 2,
              rootBark);
  }
  for (float side : {-1.0f, 1.0f}) {
    glm::vec3 out = Radial(side * h.openingHalfAngle * 2.0f);
    b.AddTube(out * (h.outerRadius - 0.08f) + glm::vec3(0.0f, h.floorHeight - 0.2f, 0.0f),
              out * (h.outerRadius + 0.8f) + glm::vec3(0.0f, -0.1f, 0.0f), 0.14f, 0.05f, 8, 2,
              rootBark);
  }
  // The lip: worn lighter than the bark, swelling out round the opening.
  b.SetColor({0.7f, 0.57f, 0.43f, 1.0f});
  constexpr int kPieces = 24;
  auto thickness = [](int i) { return 0.075f + 0.03f * std::sin(static_cast<float>(i) * 2.3f); };
  for (int i = 0; i < kPieces; ++i) {
    float t0 = kTwoPi * i / kPieces, t1 = kTwoPi * (i + 1) / kPieces;
    glm::vec3 p0 = RimPoint(h, t0, 0.04f), p1 = RimPoint(h, t1, 0.04f);
    float r0 = thickness(i), r1 = thickness(i + 1);
    const UvRect lipBark{{0.0f, 0.0f}, {0.05f, 0.05f}};
    b.AddTube(p0, p1, r0, r1, 6, 1, lipBark);
    b.AddEllipsoid(p0, glm::vec3(r0), 6, 3, lipBark);
  }
  return b.Take();
}

// The trim in winter: snow lies on whatever faces up, the roots' backs and the lip's top.
platform::MeshData Snowed(const platform::MeshData& trim) {
  platform::MeshData snowed = trim;
  snowed.colors.resize(snowed.positions.size(), glm::vec4(1.0f));
  const glm::vec4 snow(0.96f, 0.98f, 1.0f, 1.0f);
  for (size_t i = 0; i < snowed.positions.size(); ++i) {
    float lying = std::clamp((snowed.normals[i].y - 0.35f) / 0.4f, 0.0f, 1.0f);
    // Not on the trunk going up: its top is under the crown, its sides too steep.
    if (snowed.positions[i].y > 4.0f) lying = 0.0f;
    snowed.colors[i] = glm::mix(snowed.colors[i], snow, lying);
  }
  return snowed;
}

// ---------------------------------------------------------------- the room

// The light that reaches a point of the room, painted into its colour: a dim warm shade, the
// lamp's glow falling off over the room, the day coming in at the doorway, and darker corners
// where the floor meets the wall.
glm::vec3 RoomLight(const HollowModel& h, const glm::vec3& p, const glm::vec3& n) {
  auto pool = [&](const glm::vec3& from, float reach, const glm::vec3& colour) {
    glm::vec3 d = from - p;
    float r = std::max(glm::length(d), 1e-3f);
    float fall = std::clamp(1.0f - (r / reach) * (r / reach), 0.0f, 1.0f);
    float facing = 0.3f + 0.7f * std::max(glm::dot(n, d / r), 0.0f);
    return colour * (fall * facing);
  };
  glm::vec3 light(0.19f, 0.14f, 0.11f);
  light += pool(h.lampSpot + glm::vec3(0.0f, 0.15f, 0.0f), 2.1f, {1.15f, 0.8f, 0.46f});
  light += pool({0.0f, h.floorHeight + 0.6f, h.outerRadius}, 1.8f, {0.5f, 0.56f, 0.62f});
  float fromAxis = glm::length(glm::vec2(p.x, p.z));
  float corner =
      glm::length(glm::vec2(p.y - h.floorHeight, std::max(h.innerRadius - fromAxis, 0.0f)));
  float occlusion = 0.55f + 0.45f * std::clamp(corner / 0.4f, 0.0f, 1.0f);
  // The dome closes into the dark over the room.
  occlusion *=
      1.0f - 0.55f * std::clamp((p.y - h.openingTop) / (h.roofTop - h.openingTop), 0.0f, 1.0f);
  return glm::min(light * occlusion, glm::vec3(1.0f));
}

void Light(const HollowModel& h, platform::MeshData& mesh) {
  mesh.colors.resize(mesh.positions.size(), glm::vec4(1.0f));
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    glm::vec3 lit = RoomLight(h, mesh.positions[i], mesh.normals[i]);
    mesh.colors[i] = glm::vec4(glm::vec3(mesh.colors[i]) * lit, mesh.colors[i].a);
  }
}

platform::MeshData BuildRoom(const HollowModel& h) {
  MeshBuilder b;
  const float lo = h.floorHeight, hi = h.openingTop, radius = h.innerRadius;
  const float side = h.openingHalfAngle;
  // The wall round from one side of the opening to the other.
  int wallColumns = kRoomColumns - 4;
  b.AddSurface(wallColumns, kWallRows, [&](float u, float v) {
    float a = side + u * (kTwoPi - 2.0f * side);
    float y = lo + v * (hi - lo);
    glm::vec3 r = Radial(a);
    return MeshBuilder::Vertex{
        r * radius + glm::vec3(0.0f, y, 0.0f), -r, {a * radius / kWoodTile, (y - lo) / kWoodTile}};
  });
  // The dome: the wall curving in over the room, whole above the opening.
  b.AddSurface(kRoomColumns, kDomeRows, [&](float u, float v) {
    float a = side + u * kTwoPi;
    float t = v * kHalfPi;
    glm::vec3 r = Radial(a);
    float across = radius * std::cos(t);
    float y = hi + kDomeRise * std::sin(t);
    glm::vec3 inward = -glm::normalize(r * (std::cos(t) / radius) +
                                       glm::vec3(0.0f, std::sin(t) / kDomeRise, 0.0f));
    float along = (hi - lo) + t * (radius + kDomeRise) * 0.5f;
    return MeshBuilder::Vertex{
        r * across + glm::vec3(0.0f, y, 0.0f), inward, {a * radius / kWoodTile, along / kWoodTile}};
  });
  // The floor, a little wider than the wall so no gap shows at its foot.
  b.SetColor({0.82f, 0.72f, 0.6f, 1.0f});
  b.AddSurface(kRoomColumns, kFloorRings, [&](float u, float v) {
    float a = u * kTwoPi;
    glm::vec3 p = Radial(a) * (v * (radius + 0.04f)) + glm::vec3(0.0f, lo + 0.004f, 0.0f);
    return MeshBuilder::Vertex{p, {0.0f, 1.0f, 0.0f}, {p.x / kWoodTile, p.z / kWoodTile}};
  });
  // The wall is worn and uneven, not turned: bulges and hollows along the grain, none on the
  // floor and none at the opening's edges, where the wall meets the bark of its sides.
  b.Displace([&](const glm::vec3& p) {
    float up = std::clamp((p.y - lo) / 0.2f, 0.0f, 1.0f);
    float fromDoor = std::abs(std::atan2(p.x, p.z)) - side;
    float edge = std::clamp(fromDoor / 0.25f, 0.0f, 1.0f);
    float bulge = Noise::Value3(kFurnishingSeed, p.x * 3.0f, p.y * 0.9f, p.z * 3.0f) - 0.5f;
    return bulge * 0.12f * up * edge;
  });
  b.RecomputeNormals();
  platform::MeshData room = b.Take();
  Light(h, room);
  return room;
}

// A leaf lying on the floor: a pointed oval of two triangles either side of its midrib.
void FallenLeaf(MeshBuilder& b, const glm::vec3& at, float angle, float length) {
  glm::vec3 along(std::sin(angle), 0.0f, std::cos(angle));
  glm::vec3 across(along.z, 0.0f, -along.x);
  glm::vec3 up(0.0f, 1.0f, 0.0f);
  float half = length * 0.5f, width = length * 0.3f;
  uint32_t tip = b.AddVertex(at + along * half, up, {0.5f, 1.0f});
  uint32_t stem = b.AddVertex(at - along * half, up, {0.5f, 0.0f});
  uint32_t l = b.AddVertex(at + across * width + along * (half * 0.1f), up, {0.0f, 0.5f});
  uint32_t r = b.AddVertex(at - across * width + along * (half * 0.1f), up, {1.0f, 0.5f});
  b.AddTriangle(stem, l, tip);
  b.AddTriangle(stem, tip, r);
}

// Off the squirrel's way in: the doorway and the spot inside it stay bare.
bool InTheWay(const HollowModel& h, float x, float z) {
  return std::abs(x) < 0.35f && z > h.innerRadius * 0.1f;
}

platform::MeshData BuildFurnishing(const HollowModel& h) {
  SeededRandom random(kFurnishingSeed);
  MeshBuilder b;
  const float lo = h.floorHeight, radius = h.innerRadius;
  // The bed the nest is built on: a low mound of moss, dry grass round its edge.
  size_t first = b.VertexCount();
  b.SetColor(glm::vec4(1.0f));
  b.AddDome(h.nestSpot + glm::vec3(0.0f, 0.002f, 0.0f), kBedRadius, 0.09f, 18, 4);
  uint32_t mossSeed = static_cast<uint32_t>(random.NextU64());
  b.Tint(first, [&](const glm::vec3& p) {
    float patch = Noise::Value3(mossSeed, p.x * 9.0f, p.y * 9.0f, p.z * 9.0f);
    float edge = glm::length(glm::vec2(p.x - h.nestSpot.x, p.z - h.nestSpot.z)) / kBedRadius;
    glm::vec4 moss =
        glm::mix(glm::vec4(0.3f, 0.44f, 0.14f, 1.0f), glm::vec4(0.46f, 0.56f, 0.2f, 1.0f), patch);
    return glm::mix(moss, glm::vec4(0.72f, 0.6f, 0.34f, 1.0f),
                    std::clamp(edge * 1.4f - 0.6f, 0.0f, 1.0f));
  });
  // Round the bed a loose ring of dry grass and twigs, the start of a nest.
  for (int i = 0; i < 28; ++i) {
    float a = kTwoPi * (static_cast<float>(i) + random.Range(-0.3f, 0.3f)) / 28.0f;
    float r = kBedRadius * random.Range(0.82f, 1.02f);
    glm::vec3 at = h.nestSpot + Radial(a) * r + glm::vec3(0.0f, 0.03f, 0.0f);
    glm::vec3 along = Radial(a + kHalfPi + random.Range(-0.5f, 0.5f));
    float half = random.Range(0.08f, 0.15f);
    bool twig = i % 4 == 0;
    b.SetColor(twig ? glm::vec4(0.5f, 0.36f, 0.22f, 1.0f)
                    : glm::mix(glm::vec4(0.78f, 0.66f, 0.38f, 1.0f),
                               glm::vec4(0.66f, 0.54f, 0.3f, 1.0f), random.Next01()));
    glm::vec3 rise(0.0f, random.Range(0.0f, 0.04f), 0.0f);
    b.AddTube(at - along * half, at + along * half + rise, twig ? 0.014f : 0.008f,
              twig ? 0.01f : 0.005f, 4, 1);
  }
  // Moss grows where the wall meets the floor, away from the doorway.
  for (int i = 0; i < 14; ++i) {
    float a = random.Range(0.8f, kTwoPi - 0.8f);
    glm::vec3 at = Radial(a) * (radius - 0.02f) + glm::vec3(0.0f, lo, 0.0f);
    float green = random.Range(0.0f, 1.0f);
    b.SetColor(
        glm::mix(glm::vec4(0.5f, 0.66f, 0.24f, 1.0f), glm::vec4(0.68f, 0.8f, 0.32f, 1.0f), green));
    b.AddEllipsoid(
        at, {random.Range(0.07f, 0.13f), random.Range(0.03f, 0.06f), random.Range(0.05f, 0.08f)}, 8,
        4);
  }
  // Fallen leaves over the floor, brought in on the squirrel's fur.
  const glm::vec4 leafColours[] = {{0.78f, 0.42f, 0.14f, 1.0f},
                                   {0.64f, 0.3f, 0.1f, 1.0f},
                                   {0.84f, 0.62f, 0.2f, 1.0f},
                                   {0.55f, 0.36f, 0.17f, 1.0f}};
  int placed = 0;
  for (int tries = 0; placed < 34 && tries < 400; ++tries) {
    float a = random.Range(0.0f, kTwoPi);
    float r = radius * std::sqrt(random.Range(0.05f, 0.92f));
    float x = std::sin(a) * r, z = std::cos(a) * r;
    if (InTheWay(h, x, z)) continue;
    b.SetColor(leafColours[random.RangeInt(0, 4)]);
    float lift = 0.008f + 0.0006f * static_cast<float>(placed);
    FallenLeaf(b, {x, lo + lift, z}, random.Range(0.0f, kTwoPi), random.Range(0.07f, 0.12f));
    ++placed;
  }
  // Shelf fungus on the wall over the mate's corner, and a mossy mound the lamp's caps grow from.
  glm::vec3 wall = glm::normalize(glm::vec3(0.75f, 0.0f, -0.45f));
  glm::vec3 beside(wall.z, 0.0f, -wall.x);
  b.SetColor({0.86f, 0.72f, 0.5f, 1.0f});
  b.AddEllipsoid(wall * (radius - 0.03f) + glm::vec3(0.0f, lo + 0.75f, 0.0f), {0.2f, 0.04f, 0.2f},
                 12, 4);
  b.AddEllipsoid(wall * (radius - 0.03f) + beside * 0.16f + glm::vec3(0.0f, lo + 0.55f, 0.0f),
                 {0.13f, 0.03f, 0.13f}, 10, 3);
  b.SetColor({0.44f, 0.58f, 0.2f, 1.0f});
  b.AddEllipsoid({h.lampSpot.x, lo, h.lampSpot.z}, {0.24f, 0.07f, 0.2f}, 12, 4);
  platform::MeshData furnishing = b.Take();
  Light(h, furnishing);
  return furnishing;
}

// Glowing caps on stems growing from the mound by the back wall, the tallest in the middle.
platform::MeshData BuildLamp(const HollowModel& h) {
  MeshBuilder b;
  struct Cap {
    float x, z, height, size;
  };
  const Cap caps[] = {{0.0f, 0.0f, 0.17f, 0.085f},   {-0.11f, 0.05f, 0.11f, 0.065f},
                      {0.1f, -0.04f, 0.13f, 0.07f},  {0.05f, 0.12f, 0.07f, 0.05f},
                      {-0.06f, -0.1f, 0.08f, 0.05f}, {0.15f, 0.09f, 0.05f, 0.04f}};
  const glm::vec3 base(h.lampSpot.x, h.floorHeight + 0.04f, h.lampSpot.z);
  for (const Cap& c : caps) {
    glm::vec3 foot = base + glm::vec3(c.x, 0.0f, c.z);
    glm::vec3 top = foot + glm::vec3(c.x * 0.3f, c.height, c.z * 0.3f);
    b.SetColor({1.0f, 0.93f, 0.74f, 1.0f});
    b.AddTube(foot, top, c.size * 0.22f, c.size * 0.18f, 6, 1);
    b.SetColor({1.0f, 0.8f, 0.42f, 1.0f});
    b.AddDome(top - glm::vec3(0.0f, c.size * 0.15f, 0.0f), c.size, c.size * 0.6f, 10, 3);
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
  h.roofTop = h.openingTop + kDomeRise;
  const float lo = h.floorHeight;
  h.entrance = {0.0f, lo, h.outerRadius + 0.4f};
  // Seen from the camera by the doorway (x to the left of its picture, z towards the door): the
  // nest against the back wall, where a squirrel backing away from the door lies down in it, the
  // child on its front edge; the mate beside it to the left, the food heap to the right in front
  // of the glowing caps. All in the middle of that camera's picture, clear of the on-screen stick
  // (bottom left) and buttons (bottom right), and off the squirrel's way from the door to the nest.
  h.enterSpot = {0.0f, lo + 0.1f, 0.16f};
  h.nestSpot = {0.0f, lo, -0.74f};
  h.mateSpot = {0.6f, lo, -0.5f};
  h.foodSpot = {-0.68f, lo, -0.3f};
  h.childSpot = {0.26f, lo, -0.44f};
  h.lampSpot = {-0.6f, lo + 0.12f, -0.86f};
  h.viewSpot = {0.0f, lo + 1.05f, h.innerRadius - 0.15f};
  h.viewFocus = {0.0f, lo + 0.45f, -0.6f};

  h.shell = BuildShell(h);
  h.mesh = h.shell;
  Append(h.mesh, BuildRoomShape(h));
  h.trim = BuildTrim(h);
  h.trimSnow = Snowed(h.trim);
  h.room = BuildRoom(h);
  h.furnishing = BuildFurnishing(h);
  h.lamp = BuildLamp(h);
  return h;
}

}  // namespace acorn
