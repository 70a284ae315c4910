#include "content/meshes/CoverGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/SeededRandom.h"
#include "content/textures/ImageFill.h"
#include "content/textures/Noise.h"

namespace acorn {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kAtlasSize = 128;

// The atlas's quarters, a hair inside their borders so a filtered texel never takes its
// neighbour's colour.
const UvRect kGrassUv{{0.01f, 0.01f}, {0.49f, 0.49f}};
const UvRect kFlowersUv{{0.51f, 0.01f}, {0.99f, 0.49f}};
const UvRect kFernUv{{0.01f, 0.51f}, {0.49f, 0.99f}};
const UvRect kLeavesUv{{0.51f, 0.51f}, {0.9f, 0.9f}};
const UvRect kTwigUv{{0.95f, 0.95f}, {0.98f, 0.98f}};
// A corner of solid snow white, for the drifts and the mounds under the winter bushes.
const UvRect kSnowUv{{0.52f, 0.95f}, {0.55f, 0.98f}};

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

glm::vec3 Yawed(float angle) {
  return {std::sin(angle), 0.0f, std::cos(angle)};
}

// ---------------------------------------------------------------- meshes

// Two crossed upright cards, their normals standing up like the ground's (so the blades are lit
// as the grass around them), leaning a little towards each card's face.
void AddTuft(MeshBuilder& b, glm::vec3 at, float width, float height, float yaw, const UvRect& uv) {
  for (int card = 0; card < 2; ++card) {
    glm::vec3 across = Yawed(yaw + card * kPi * 0.5f) * (width * 0.5f);
    glm::vec3 facing = glm::normalize(glm::cross(across, kUp));
    glm::vec3 normal = glm::normalize(kUp + facing * 0.35f);
    glm::vec3 foot = at - glm::vec3(0.0f, 0.03f, 0.0f);
    glm::vec3 top = at + glm::vec3(0.0f, height, 0.0f);
    uint32_t a = b.AddVertex(foot - across, normal, uv.At(0.0f, 1.0f));
    uint32_t c = b.AddVertex(foot + across, normal, uv.At(1.0f, 1.0f));
    uint32_t d = b.AddVertex(top + across, normal, uv.At(1.0f, 0.0f));
    uint32_t e = b.AddVertex(top - across, normal, uv.At(0.0f, 0.0f));
    b.AddQuad(a, c, d, e);
  }
}

glm::vec3 Scatter(SeededRandom& random, float reach) {
  float r = reach * std::sqrt(random.Next01());
  float a = random.Range(0.0f, kTwoPi);
  return {std::cos(a) * r, 0.0f, std::sin(a) * r};
}

void Tinted(MeshBuilder& b, SeededRandom& random) {
  float shade = random.Range(0.82f, 1.0f);
  b.SetColor({shade, shade * random.Range(0.97f, 1.03f), shade, 1.0f});
}

void AddGrass(MeshBuilder& b, SeededRandom& random, int tufts, float reach) {
  for (int i = 0; i < tufts; ++i) {
    Tinted(b, random);
    AddTuft(b, Scatter(random, reach), random.Range(0.38f, 0.5f), random.Range(0.22f, 0.36f),
            random.Range(0.0f, kPi), kGrassUv);
  }
}

// A frond arching up and out from the fern's middle, in three pieces.
void AddFrond(MeshBuilder& b, float yaw, float length, float width, float rise) {
  glm::vec3 along = Yawed(yaw);
  glm::vec3 across = glm::normalize(glm::cross(kUp, along)) * (width * 0.5f);
  constexpr int kPieces = 3;
  uint32_t first = static_cast<uint32_t>(b.VertexCount());
  for (int k = 0; k <= kPieces; ++k) {
    float s = static_cast<float>(k) / kPieces;
    glm::vec3 spine = along * (length * s) + kUp * (rise * std::sin(kPi * s * 0.75f));
    float narrow = k == kPieces ? 0.25f : 1.0f;
    glm::vec3 normal = glm::normalize(kUp - along * (0.6f * std::cos(kPi * s * 0.75f)) * 0.5f);
    b.AddVertex(spine - across * narrow, normal, kFernUv.At(0.0f, 1.0f - s));
    b.AddVertex(spine + across * narrow, normal, kFernUv.At(1.0f, 1.0f - s));
  }
  for (uint32_t k = 0; k < kPieces; ++k) {
    uint32_t i = first + 2 * k;
    b.AddQuad(i, i + 1, i + 3, i + 2);
  }
}

void AddFern(MeshBuilder& b, SeededRandom& random) {
  int fronds = random.RangeInt(6, 9);
  float start = random.Range(0.0f, kTwoPi);
  for (int i = 0; i < fronds; ++i) {
    Tinted(b, random);
    float yaw = start + kTwoPi * i / fronds + random.Range(-0.25f, 0.25f);
    float length = random.Range(0.45f, 0.65f);
    AddFrond(b, yaw, length, length * 0.42f, length * random.Range(0.45f, 0.65f));
  }
}

void AddFallenLeaves(MeshBuilder& b, SeededRandom& random, int cards, float reach) {
  for (int i = 0; i < cards; ++i) {
    Tinted(b, random);
    glm::vec3 at = Scatter(random, reach) + glm::vec3(0.0f, 0.015f + 0.01f * i, 0.0f);
    float size = random.Range(0.32f, 0.46f);
    float yaw = random.Range(0.0f, kTwoPi);
    glm::vec3 x = Yawed(yaw) * size, z = Yawed(yaw + kPi * 0.5f) * size;
    uint32_t a = b.AddVertex(at - x - z, kUp, kLeavesUv.At(0.0f, 0.0f));
    uint32_t c = b.AddVertex(at + x - z, kUp, kLeavesUv.At(1.0f, 0.0f));
    uint32_t d = b.AddVertex(at + x + z, kUp, kLeavesUv.At(1.0f, 1.0f));
    uint32_t e = b.AddVertex(at - x + z, kUp, kLeavesUv.At(0.0f, 1.0f));
    b.AddQuad(a, c, d, e);
  }
}

void AddTwigs(MeshBuilder& b, SeededRandom& random) {
  b.SetColor(glm::vec4(1.0f));
  for (int i = 0; i < 3; ++i) {
    float radius = random.Range(0.012f, 0.02f);
    glm::vec3 at = Scatter(random, 0.3f) + glm::vec3(0.0f, radius, 0.0f);
    glm::vec3 along = Yawed(random.Range(0.0f, kTwoPi)) * random.Range(0.18f, 0.35f);
    b.AddTube(at - along, at + along, radius, radius * 0.6f, 3, 1, kTwigUv, false, true);
    // A side shoot from the middle.
    glm::vec3 side = Yawed(random.Range(0.0f, kTwoPi)) * 0.12f;
    b.AddTube(at + along * 0.3f, at + along * 0.3f + side + glm::vec3(0, 0.03f, 0), radius * 0.6f,
              radius * 0.3f, 3, 1, kTwigUv, false, true);
  }
  AddFallenLeaves(b, random, 1, 0.2f);
}

// A drift: a long low mound of snow the wind has heaped, lumpy along its crest, drawn with the
// atlas's snow corner so the ground's snow rises in it.
void AddDrift(MeshBuilder& b, SeededRandom& random) {
  float yaw = random.Range(0.0f, kTwoPi);
  float length = random.Range(1.3f, 1.9f), width = random.Range(0.55f, 0.8f);
  glm::mat4 shape = glm::rotate(glm::mat4(1.0f), yaw, kUp) *
                    glm::scale(glm::mat4(1.0f), glm::vec3(length, 1.0f, width));
  b.SetColor(glm::vec4(1.0f));
  b.SetTransform(shape);
  b.AddDome(glm::vec3(0.0f, -0.04f, 0.0f), 0.5f, random.Range(0.16f, 0.26f), 10, 3);
  b.SetTransform(glm::mat4(1.0f));
  uint32_t lumps = static_cast<uint32_t>(random.NextU64());
  b.Displace([&](const glm::vec3& p) {
    if (p.y < 0.0f) return 0.0f;
    return (Noise::Value3(lumps, p.x * 3.0f, p.y * 3.0f, p.z * 3.0f) - 0.5f) * 0.08f;
  });
  b.RecomputeNormals();
}

// A bare bush in winter: dark stems fanning up out of a small mound of snow, each capped with
// snow (CapWithSnow) along its upper side.
void AddWinterBush(MeshBuilder& b, SeededRandom& random) {
  b.SetColor(glm::vec4(1.0f));
  int stems = random.RangeInt(7, 11);
  for (int i = 0; i < stems; ++i) {
    float yaw = kTwoPi * i / stems + random.Range(-0.3f, 0.3f);
    float lean = random.Range(0.25f, 0.6f);
    float height = random.Range(0.5f, 0.85f);
    glm::vec3 foot = Yawed(yaw) * 0.06f;
    glm::vec3 top = foot + Yawed(yaw) * (height * lean) + kUp * height;
    b.AddTube(foot, top, 0.018f, 0.006f, 3, 1, kTwigUv);
    // A side shoot from halfway up.
    glm::vec3 mid = (foot + top) * 0.5f;
    glm::vec3 shoot = mid + Yawed(yaw + random.Range(-0.8f, 0.8f)) * 0.18f + kUp * 0.12f;
    b.AddTube(mid, shoot, 0.009f, 0.004f, 3, 1, kTwigUv);
  }
  b.AddDome(glm::vec3(0.0f, -0.03f, 0.0f), 0.32f, 0.14f, 8, 2);
}

// Snow settles on what faces the sky.
void CapWithSnow(platform::MeshData& mesh) {
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    float cap = std::clamp(mesh.normals[i].y * 1.5f, 0.0f, 1.0f);
    mesh.colors[i] = glm::mix(mesh.colors[i], glm::vec4(3.0f, 3.1f, 3.3f, 1.0f), cap * 0.5f);
  }
}

// ---------------------------------------------------------------- atlas

struct Blade {
  float foot, lean, height, width;
  glm::vec3 colour;
};

std::vector<Blade> MakeBlades(SeededRandom& random, int count) {
  std::vector<Blade> blades;
  for (int i = 0; i < count; ++i) {
    float light = random.Next01();
    blades.push_back(
        {random.Range(0.12f, 0.88f), random.Range(-0.25f, 0.25f), random.Range(0.45f, 0.96f),
         random.Range(0.035f, 0.06f),
         glm::mix(glm::vec3(0.2f, 0.42f, 0.1f), glm::vec3(0.5f, 0.72f, 0.22f), light)});
  }
  return blades;
}

// (u, v) in the quarter, v = 0 at the top and 1 at the foot. Returns alpha 0 off every blade.
glm::vec4 BladeAt(const std::vector<Blade>& blades, float u, float v, bool winter) {
  for (const Blade& blade : blades) {
    float t = (1.0f - v) / blade.height;  // 0 at the foot, 1 at the tip
    if (t < 0.0f || t > 1.0f) continue;
    float x = blade.foot + blade.lean * t * t;
    float half = blade.width * 0.5f * (1.0f - t);
    if (std::abs(u - x) > half) continue;
    glm::vec3 c = blade.colour * (0.6f + 0.55f * t);
    if (winter) {
      glm::vec3 straw = glm::vec3(0.62f, 0.55f, 0.36f) * (0.7f + 0.4f * t);
      c = glm::mix(straw, glm::vec3(0.95f, 0.97f, 1.0f), SmoothStep(0.55f, 0.85f, v));
    }
    return glm::vec4(c, 1.0f);
  }
  return glm::vec4(0.3f, 0.45f, 0.15f, 0.0f);
}

glm::vec4 FlowerAt(float u, float v, const std::vector<glm::vec3>& heads,
                   const std::vector<glm::vec3>& petals) {
  for (size_t i = 0; i < heads.size(); ++i) {
    glm::vec2 d(u - heads[i].x, v - heads[i].y);
    float r = glm::length(d);
    float size = heads[i].z;
    if (r < size * 0.35f) return glm::vec4(0.95f, 0.78f, 0.15f, 1.0f);
    float angle = std::atan2(d.y, d.x);
    float petal = size * (0.7f + 0.3f * std::cos(angle * 5.0f));
    if (r < petal) return glm::vec4(petals[i] * (0.85f + 0.15f * (1.0f - r / size)), 1.0f);
    // The stem down to the foot.
    if (v > heads[i].y && std::abs(u - heads[i].x) < 0.012f)
      return glm::vec4(0.25f, 0.45f, 0.12f, 1.0f);
  }
  return glm::vec4(0.0f);
}

// A frond seen from above: a stem up the middle with leaflets off both sides, shorter towards
// the tip. (u, v) in the quarter, the stem's foot at v = 1.
glm::vec4 FernAt(float u, float v, bool winter) {
  float t = 1.0f - v;  // 0 at the foot, 1 at the tip
  float x = u - 0.5f;
  glm::vec3 green = winter ? glm::vec3(0.62f, 0.5f, 0.34f) : glm::vec3(0.22f, 0.5f, 0.14f);
  if (std::abs(x) < 0.018f && t < 0.97f) return glm::vec4(green * 0.7f, 1.0f);
  constexpr int kLeaflets = 11;
  float reach = 0.46f * std::pow(std::max(0.0f, 1.0f - t), 0.6f) * std::min(1.0f, t * 6.0f);
  float side = std::abs(x);
  if (side > reach) return glm::vec4(green, 0.0f);
  // Each leaflet leans towards the tip; its middle runs along t0 + side * 0.5.
  float along = t - side * 0.5f;
  float k = along * kLeaflets;
  float inLeaflet = std::abs(k - std::round(k));
  float width = 0.36f * (1.0f - side / std::max(reach, 1e-3f));
  if (inLeaflet > width) return glm::vec4(green, 0.0f);
  glm::vec3 c = green * (0.8f + 0.5f * side / std::max(reach, 1e-3f));
  // Snow on each leaflet's upper edge.
  if (winter && k - std::round(k) > -width * 0.3f) c = glm::vec3(0.93f, 0.95f, 1.0f);
  return glm::vec4(c, 1.0f);
}

struct FallenLeaf {
  glm::vec2 at, along;
  float length, width;
  glm::vec3 colour;
};

glm::vec4 FallenLeafAt(const std::vector<FallenLeaf>& leaves, float u, float v) {
  for (const FallenLeaf& leaf : leaves) {
    glm::vec2 d = glm::vec2(u, v) - leaf.at;
    float x = glm::dot(d, leaf.along) / leaf.length;
    float y = (d.x * -leaf.along.y + d.y * leaf.along.x) / leaf.width;
    if (x < -1.0f || x > 1.0f) continue;
    float half = std::sin((x + 1.0f) * 0.5f * kPi) * (x < 0.0f ? 1.0f : 0.85f);
    if (std::abs(y) > half) continue;
    float rib = std::abs(y) < 0.1f ? 0.75f : 1.0f;
    return glm::vec4(leaf.colour * rib * (0.85f + 0.15f * x), 1.0f);
  }
  return glm::vec4(0.4f, 0.28f, 0.15f, 0.0f);
}

}  // namespace

std::string_view CoverGenerator::Name(CoverKind kind) {
  switch (kind) {
    case CoverKind::Grass:
      return "cover_grass";
    case CoverKind::Flowers:
      return "cover_flowers";
    case CoverKind::Fern:
      return "cover_fern";
    case CoverKind::Leaves:
      return "cover_leaves";
    case CoverKind::Twigs:
      return "cover_twigs";
  }
  return "cover_grass";
}

platform::MeshData CoverGenerator::Build(CoverKind kind, bool winter, uint32_t seed) {
  SeededRandom random(MixSeed(seed, 300 + static_cast<int>(kind)));
  MeshBuilder b;
  switch (kind) {
    case CoverKind::Grass:
      AddGrass(b, random, 5, 0.5f);
      break;
    case CoverKind::Flowers:
      // Under the snow the flowers' place is a drift's.
      if (winter) {
        AddDrift(b, random);
        break;
      }
      AddGrass(b, random, 2, 0.45f);
      for (int i = 0; i < 3; ++i) {
        Tinted(b, random);
        AddTuft(b, Scatter(random, 0.4f), random.Range(0.3f, 0.4f), random.Range(0.3f, 0.42f),
                random.Range(0.0f, kPi), kFlowersUv);
      }
      break;
    case CoverKind::Fern:
      AddFern(b, random);
      break;
    case CoverKind::Leaves:
      // The fallen leaves lie under the snow; a bare bush stands out of it.
      if (winter) {
        AddWinterBush(b, random);
        break;
      }
      AddFallenLeaves(b, random, 3, 0.35f);
      break;
    case CoverKind::Twigs:
      AddTwigs(b, random);
      break;
  }
  platform::MeshData mesh = b.Take();
  if (winter && (kind == CoverKind::Twigs || kind == CoverKind::Leaves)) CapWithSnow(mesh);
  return mesh;
}

platform::Image CoverGenerator::LeafSprite() {
  std::vector<FallenLeaf> one = {{{0.5f, 0.5f}, {0.7071f, 0.7071f}, 0.45f, 0.22f, glm::vec3(1.0f)}};
  return FillImage("leaf_sprite", 32, 32,
                   [&](float u, float v) { return FallenLeafAt(one, u, v); });
}

platform::Image CoverGenerator::Atlas(bool winter, uint32_t seed) {
  SeededRandom random(MixSeed(seed, 310));
  std::vector<Blade> grass = MakeBlades(random, 26);
  std::vector<Blade> underFlowers = MakeBlades(random, 12);
  std::vector<glm::vec3> heads;
  std::vector<glm::vec3> petals;
  const glm::vec3 kPetals[] = {
      {0.98f, 0.97f, 0.92f}, {0.95f, 0.85f, 0.2f}, {0.7f, 0.45f, 0.9f}, {0.95f, 0.5f, 0.65f}};
  for (int i = 0; i < 4; ++i) {
    heads.push_back({0.2f + 0.2f * i + random.Range(-0.05f, 0.05f), random.Range(0.12f, 0.4f),
                     random.Range(0.07f, 0.1f)});
    petals.push_back(kPetals[random.RangeInt(0, 4)]);
  }
  std::vector<FallenLeaf> fallen;
  const glm::vec3 kAutumn[] = {{0.55f, 0.35f, 0.15f},
                               {0.75f, 0.5f, 0.15f},
                               {0.65f, 0.25f, 0.1f},
                               {0.45f, 0.3f, 0.18f},
                               {0.7f, 0.6f, 0.25f}};
  for (int i = 0; i < 9; ++i) {
    float turn = random.Range(0.0f, kTwoPi);
    fallen.push_back({{random.Range(0.2f, 0.8f), random.Range(0.2f, 0.8f)},
                      {std::cos(turn), std::sin(turn)},
                      random.Range(0.13f, 0.18f),
                      random.Range(0.06f, 0.09f),
                      kAutumn[random.RangeInt(0, 5)]});
  }
  const std::string name = winter ? "cover_snow" : "cover";
  // The renderer shows an image's first row at v = 1, the top of the texture; the cards' UVs and
  // the quarters' pictures above take v = 0 at the top, so the atlas is painted turned over.
  return FillImage(name, kAtlasSize, kAtlasSize, [&](float u, float row) {
    float v = 1.0f - row;
    bool right = u >= 0.5f, lower = v >= 0.5f;
    float qu = (u - (right ? 0.5f : 0.0f)) * 2.0f, qv = (v - (lower ? 0.5f : 0.0f)) * 2.0f;
    if (!right && !lower) return BladeAt(grass, qu, qv, winter);
    if (right && !lower) {
      glm::vec4 flower = FlowerAt(qu, qv, heads, petals);
      return flower.a > 0.0f ? flower : BladeAt(underFlowers, qu, qv, winter);
    }
    if (!right) return FernAt(qu, qv, winter);
    if (qu > 0.86f && qv > 0.86f) return glm::vec4(0.36f, 0.26f, 0.17f, 1.0f);  // twig bark
    if (qu < 0.14f && qv > 0.86f) return glm::vec4(0.93f, 0.95f, 1.0f, 1.0f);   // snow
    glm::vec4 leaf = FallenLeafAt(fallen, qu, qv);
    if (winter && leaf.a > 0.0f) leaf = glm::mix(leaf, glm::vec4(0.9f, 0.93f, 1.0f, 1.0f), 0.5f);
    return leaf;
  });
}

}  // namespace acorn
