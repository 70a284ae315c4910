/*
 * Builds one small vertex-coloured mesh for each item kind. Build mixes the seed with the kind
 * into a random stream and picks a helper, which adds simple solids to its own MeshBuilder and
 * ends with Take. The builder's colour is state: SetColor holds for what is added after it, so the
 * order of calls matters. Berries, toadstools and branches vary with the seed; the other kinds
 * come out the same for each one.
 */
#include "content/meshes/ItemGenerator.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/SeededRandom.h"
#include "content/textures/Noise.h"

namespace acorn {

namespace {

struct AcornColours {
  glm::vec4 nut;
  glm::vec4 cap;
  // Multiplies every length in Acorn, stalk included: 1.0 stands 0.125 high, 1.3 about 0.16.
  float size;
};

void AddLeaf(MeshBuilder& b, const glm::vec3& at, float length, float angle) {
  b.SetColor({0.3f, 0.6f, 0.22f, 1.0f});
  glm::vec3 dir(std::cos(angle), 0.25f, std::sin(angle));
  // The ellipsoid stays axis-aligned, so its radii are stretched along the leaf's direction
  // instead of being turned. With length 0.1 and angle 0 they are 0.07, 0.008 and 0.02; at 45
  // degrees the leaf is round from above.
  b.AddEllipsoid(at + dir * (length * 0.5f),
                 glm::vec3(length * 0.5f, length * 0.08f, length * 0.5f) *
                     glm::vec3(std::abs(dir.x) + 0.4f, 1.0f, std::abs(dir.z) + 0.4f),
                 6, 3);
}

// A sprig: three berries on the ground, each hung from a thin stalk that meets the others at a
// knot above them, two leaves spread from the knot. Read as fruit picked off a bush, not as
// loose balls.
platform::MeshData Berry(SeededRandom& random) {
  MeshBuilder b;
  const glm::vec3 spots[] = {{0.0f, 0.045f, 0.0f}, {0.07f, 0.04f, 0.03f}, {-0.035f, 0.04f, 0.06f}};
  const glm::vec3 knot(0.012f, 0.14f, 0.03f);
  for (const glm::vec3& spot : spots) {
    float shade = random.Range(0.85f, 1.0f);
    b.SetColor({0.75f * shade, 0.1f * shade, 0.25f * shade, 1.0f});
    b.AddEllipsoid(spot, glm::vec3(0.045f), 8, 6);
    // the calyx: a dark little crown where the stalk holds the berry
    b.SetColor({0.22f, 0.3f, 0.12f, 1.0f});
    b.AddDome(spot + glm::vec3(0, 0.036f, 0), 0.016f, 0.012f, 5, 1);
    b.SetColor({0.35f, 0.42f, 0.18f, 1.0f});
    // The stalk starts 0.044 above the berry's centre, under the calyx's tip at 0.048, which hides
    // its uncapped end.
    b.AddTube(spot + glm::vec3(0, 0.044f, 0), knot, 0.005f, 0.004f, 4, 1);
  }
  const float turn = random.Range(0.0f, 6.28f);
  AddLeaf(b, knot, 0.1f, turn);
  AddLeaf(b, knot, 0.085f, turn + 2.4f);
  return b.Take();
}

// Adds to the caller's builder so that Toadstool can recolour the result. The cap has to stay the
// last shape added, since Toadstool finds its vertices by counting back from the end.
void Mushroom(MeshBuilder& b, const glm::vec4& cap, float size, int capSegments = 10) {
  b.SetColor({0.93f, 0.88f, 0.76f, 1.0f});
  b.AddTube({0, 0, 0}, {0, 0.11f * size, 0}, 0.035f * size, 0.028f * size, 8, 1);
  b.AddDisc({0, 0.1f * size, 0}, {0, -1, 0}, 0.1f * size, 10);
  b.SetColor(cap);
  b.AddDome({0, 0.1f * size, 0}, 0.1f * size, 0.07f * size, capSegments, capSegments / 2);
}

platform::MeshData Toadstool(uint32_t noiseSeed) {
  MeshBuilder b;
  constexpr int kCapSegments = 20;  // fine enough to hold the white spots
  Mushroom(b, {0.85f, 0.12f, 0.1f, 1.0f}, 1.15f, kCapSegments);
  // A grid has one more vertex than cells each way: 21 * 11 = 231 here.
  size_t cap = b.VertexCount() - (kCapSegments + 1) * (kCapSegments / 2 + 1);  // the dome
  b.Tint(cap, [&](const glm::vec3& p) {
    // Only x and z are sampled, so the spots are laid on from above.
    float spot = Noise::Cells(noiseSeed, p.x * 30.0f, p.z * 30.0f);
    return spot < 0.3f ? glm::vec4(1.0f, 0.97f, 0.92f, 1.0f) : glm::vec4(0.85f, 0.12f, 0.1f, 1.0f);
  });
  return b.Take();
}

platform::MeshData Acorn(const AcornColours& c) {
  MeshBuilder b;
  float s = c.size;
  b.SetColor(c.nut);
  b.AddEllipsoid({0, 0.055f * s, 0}, glm::vec3(0.04f, 0.055f, 0.04f) * s, 10, 7);
  b.SetColor(c.cap);
  b.AddDome({0, 0.075f * s, 0}, 0.045f * s, 0.03f * s, 10, 3);
  // The dome is open below and wider than the nut, so this disc closes its overhang.
  b.AddDisc({0, 0.075f * s, 0}, {0, -1, 0}, 0.045f * s, 10);
  b.AddTube({0, 0.1f * s, 0}, {0.005f * s, 0.125f * s, 0}, 0.007f * s, 0.005f * s, 5, 1, {}, false,
            true);
  return b.Take();
}

platform::MeshData Branch(SeededRandom& random) {
  MeshBuilder b;
  b.SetColor({0.5f, 0.36f, 0.22f, 1.0f});
  glm::vec3 a(-0.3f, 0.03f, 0.0f), mid(0.0f, 0.035f, random.Range(-0.04f, 0.04f));
  glm::vec3 end(0.3f, 0.03f, random.Range(-0.05f, 0.05f));
  b.AddTube(a, mid, 0.025f, 0.022f, 6, 1, {}, true, false);
  b.AddTube(mid, end, 0.022f, 0.014f, 6, 1, {}, false, true);
  // Taken along the first piece, so the twig stays attached however the middle is shifted.
  glm::vec3 fork = a + (mid - a) * 0.6f;
  glm::vec3 twigEnd = fork + glm::vec3(0.12f, 0.01f, 0.12f);
  b.AddTube(fork, twigEnd, 0.012f, 0.007f, 5, 1, {}, false, true);
  AddLeaf(b, end, 0.08f, 0.3f);
  AddLeaf(b, twigEnd, 0.07f, 1.2f);
  return b.Take();
}

}  // namespace

platform::MeshData ItemGenerator::Build(ItemMesh item, uint32_t seed) {
  // The enumerator's value is part of the salt, so reordering ItemMesh changes the seeded shapes.
  SeededRandom random(MixSeed(seed, 40 + static_cast<int>(item)));
  switch (item) {
    case ItemMesh::Berry:
      return Berry(random);
    case ItemMesh::Mushroom: {
      MeshBuilder b;
      Mushroom(b, {0.55f, 0.36f, 0.2f, 1.0f}, 1.0f);
      return b.Take();
    }
    case ItemMesh::Acorn:
      return Acorn({{0.7f, 0.48f, 0.22f, 1.0f}, {0.42f, 0.3f, 0.16f, 1.0f}, 1.0f});
    case ItemMesh::Toadstool:
      return Toadstool(static_cast<uint32_t>(random.NextU64()));
    case ItemMesh::Branch:
      return Branch(random);
    case ItemMesh::GoldenAcorn:
      return Acorn({{1.0f, 0.8f, 0.2f, 1.0f}, {0.85f, 0.6f, 0.1f, 1.0f}, 1.3f});
    case ItemMesh::IceAcorn:
      return Acorn({{0.7f, 0.9f, 1.0f, 0.85f}, {0.5f, 0.75f, 0.95f, 0.9f}, 1.3f});
  }
  // Reached only by a value outside the enumerators, which gets an empty mesh.
  return {};
}

std::string_view ItemGenerator::Name(ItemMesh item) {
  switch (item) {
    case ItemMesh::Berry:
      return "item_berry";
    case ItemMesh::Mushroom:
      return "item_mushroom";
    case ItemMesh::Acorn:
      return "item_acorn";
    case ItemMesh::Toadstool:
      return "item_toadstool";
    case ItemMesh::Branch:
      return "item_branch";
    case ItemMesh::GoldenAcorn:
      return "item_golden_acorn";
    case ItemMesh::IceAcorn:
      return "item_ice_acorn";
  }
  return "item_unknown";
}

}  // namespace acorn
