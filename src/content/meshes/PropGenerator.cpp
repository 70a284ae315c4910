#include "content/meshes/PropGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/SeededRandom.h"
#include "content/textures/Noise.h"

namespace acorn {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A dome with lumps, closed underneath.
platform::MeshData LumpyDome(float radius, float height, float lump, const glm::vec4& color,
                             uint32_t noiseSeed) {
  MeshBuilder builder;
  builder.SetColor(color);
  builder.AddDome({0, 0, 0}, radius, height, 14, 5);
  // Noise coordinates run from about -3 to 3 across the dome whatever its radius, so lumps keep
  // their proportion to the heap.
  float scale = 3.0f / radius;
  builder.Displace([&](const glm::vec3& p) {
    if (p.y < 0.02f) return 0.0f;  // keep the rim on the ground
    return (Noise::Value3(noiseSeed, p.x * scale, p.y * scale, p.z * scale) - 0.4f) * lump;
  });
  builder.RecomputeNormals();
  // Added after the displacement and the new normals, so the base stays flat. Its 14 sides match
  // the dome's rim.
  builder.AddDisc({0, 0, 0}, {0, -1, 0}, radius, 14);
  return builder.Take();
}

// The granite laid over the boulder from one slanting side, in the unit square: the sphere's own
// UVs bunched the picture into a star at its top, the face the camera sees most. The rock's
// material tiles the picture twice along u and once along v, so v spans twice the metres.
void ProjectUvs(platform::MeshData& rock) {
  glm::vec2 low(1e9f), high(-1e9f);
  auto project = [](const glm::vec3& p) { return glm::vec2(p.x + 0.4f * p.y, p.z - 0.4f * p.y); };
  for (const glm::vec3& p : rock.positions) {
    low = glm::min(low, project(p));
    high = glm::max(high, project(p));
  }
  glm::vec2 extent = high - low;
  float span = std::max({extent.x, extent.y * 2.0f, 1e-4f});
  for (size_t i = 0; i < rock.positions.size(); ++i) {
    glm::vec2 at = (project(rock.positions[i]) - low) / span;
    rock.uvs[i] = glm::clamp(glm::vec2(at.x, at.y * 2.0f), glm::vec2(0.0f), glm::vec2(1.0f));
  }
}

}  // namespace

// The stone's own colour is the granite texture's; the mesh shades it: darker in the hollows
// the lumps leave and at the foot, where the ground's shade and damp reach, and green with moss
// on the faces turned to the sky.
platform::MeshData PropGenerator::Rock(float size, uint32_t seed) {
  SeededRandom random(MixSeed(seed, 31));
  uint32_t noiseSeed = static_cast<uint32_t>(random.NextU64());
  float r = std::max(size, 0.1f) * 0.5f;
  glm::vec3 radii(r * random.Range(0.9f, 1.2f), r * random.Range(0.55f, 0.8f),
                  r * random.Range(0.8f, 1.1f));
  MeshBuilder builder;
  builder.AddEllipsoid({0, radii.y * 0.6f, 0}, radii, 12, 7);
  float scale = 2.2f / r;
  auto lump = [&](const glm::vec3& p) {
    return Noise::Value3(noiseSeed, p.x * scale, p.y * scale, p.z * scale) - 0.5f;
  };
  builder.Displace([&](const glm::vec3& p) { return lump(p) * r * 0.45f; });
  builder.RecomputeNormals();
  platform::MeshData rock = builder.Take();
  ProjectUvs(rock);
  float grey = random.Range(0.85f, 1.0f);
  float top = radii.y * 1.6f;
  rock.colors.resize(rock.positions.size());
  for (size_t i = 0; i < rock.positions.size(); ++i) {
    const glm::vec3& p = rock.positions[i];
    float hollow = std::clamp(0.5f - lump(p), 0.0f, 1.0f);
    float foot = std::clamp(1.0f - p.y / (top * 0.35f), 0.0f, 1.0f);
    float shade = grey * (1.0f - 0.35f * hollow) * (1.0f - 0.3f * foot);
    glm::vec3 c(shade, shade * 0.98f, shade * 0.95f);
    float moss = std::clamp((rock.normals[i].y - 0.6f) * 2.5f, 0.0f, 1.0f) *
                 std::clamp(0.4f + Noise::Value3(noiseSeed + 1, p.x * 3.0f, p.y * 3.0f, p.z * 3.0f),
                            0.0f, 1.0f);
    c = glm::mix(c, glm::vec3(0.42f, 0.58f, 0.22f), moss * 0.75f);
    rock.colors[i] = glm::vec4(c, 1.0f);
  }
  return rock;
}

platform::MeshData PropGenerator::SnowOnRock(const platform::MeshData& rock) {
  platform::MeshData snowy = rock;
  snowy.colors.resize(snowy.positions.size(), glm::vec4(1.0f));
  for (size_t i = 0; i < snowy.positions.size(); ++i) {
    // A cap of snow where the faces look up; the stone shows, dark and wet, on the sides.
    float cap = std::clamp((snowy.normals[i].y - 0.25f) * 2.5f, 0.0f, 1.0f);
    glm::vec3 stone(0.42f, 0.43f, 0.46f);
    snowy.colors[i] = glm::vec4(glm::mix(stone, glm::vec3(1.0f), cap), 1.0f);
  }
  return snowy;
}

platform::MeshData PropGenerator::Nest(uint32_t seed) {
  SeededRandom random(MixSeed(seed, 32));
  MeshBuilder builder;
  constexpr int kLayers = 5;
  constexpr int kTwigsPerLayer = 14;
  for (int layer = 0; layer < kLayers; ++layer) {
    float radius = 0.3f + 0.05f * layer;
    float y = 0.04f + 0.07f * layer;
    float twist = random.Range(0.0f, kTwoPi);
    for (int i = 0; i < kTwigsPerLayer; ++i) {
      float a0 = twist + kTwoPi * i / kTwigsPerLayer - 0.25f;
      float a1 = a0 + kTwoPi / kTwigsPerLayer + 0.5f;  // overlap the neighbours: woven look
      glm::vec3 from(std::cos(a0) * radius, y + random.Range(-0.03f, 0.03f), std::sin(a0) * radius);
      glm::vec3 to(std::cos(a1) * radius, y + random.Range(-0.03f, 0.03f), std::sin(a1) * radius);
      float shade = random.Range(0.75f, 1.0f);
      builder.SetColor({0.55f * shade, 0.40f * shade, 0.24f * shade, 1.0f});
      builder.AddTube(from, to, 0.022f, 0.016f, 4, 1);
    }
  }
  // Stray twigs stick out of the weave: a nest, not a basket.
  for (int i = 0; i < 9; ++i) {
    float a = random.Range(0.0f, kTwoPi);
    glm::vec3 in(std::cos(a) * 0.3f, random.Range(0.08f, 0.3f), std::sin(a) * 0.3f);
    glm::vec3 out =
        in + glm::vec3(std::cos(a + 0.6f), random.Range(-0.2f, 0.5f), std::sin(a + 0.6f)) *
                 random.Range(0.15f, 0.25f);
    builder.SetColor({0.5f, 0.36f, 0.22f, 1.0f});
    builder.AddTube(in, out, 0.014f, 0.006f, 3, 1);
  }
  // A lining of moss and dry grass in the hollow of the nest.
  builder.SetColor({0.5f, 0.48f, 0.26f, 1.0f});
  builder.AddDisc({0, 0.12f, 0}, {0, 1, 0}, 0.32f, 10);
  return builder.Take();
}

platform::MeshData PropGenerator::FoodHeap(uint32_t seed) {
  uint32_t noiseSeed = static_cast<uint32_t>(MixSeed(seed, 33));
  // the bed of dry leaves under the pile of food: low and a little wider than the pile
  return LumpyDome(0.3f, 0.05f, 0.02f, glm::vec4(1.0f), noiseSeed);
}

// Width follows the square root of the share and height follows it directly, so a small store
// spreads out low. A share of 0.25 gives 0.65 across and about 0.36 high; zero gives 0.3 and 0.15.
glm::vec3 PropGenerator::FoodHeapScale(float share) {
  float s = std::clamp(share, 0.0f, 1.0f);
  float across = 0.3f + 0.7f * std::sqrt(s);
  return {across, 0.15f + 0.85f * s, across};
}

platform::MeshData PropGenerator::SnowHeap(uint32_t seed) {
  uint32_t noiseSeed = static_cast<uint32_t>(MixSeed(seed, 34));
  return LumpyDome(0.8f, 0.6f, 0.12f, glm::vec4(0.95f, 0.97f, 1.0f, 1.0f), noiseSeed);
}

}  // namespace acorn
