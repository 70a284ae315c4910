#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/MeshData.h"

namespace acorn {

// A hollow in the ground that holds a pond.
struct PondHollow {
  glm::vec2 centre{0.0f};  // world x, z
  float radius = 10.0f;
  float depth = 1.5f;
  float waterLevel = 0.0f;  // filled in by Sample: just below the lowest point of the rim
};

struct TerrainSettings {
  float size = 250.0f;        // metres along x and z, centred on the origin
  int samples = 101;          // height samples along each side (grid of samples x samples)
  float hillHeight = 7.0f;    // metres from the lowest to the highest hill
  float hillSpacing = 70.0f;  // metres between hill tops, roughly
  float groundTile = 4.0f;    // metres covered by one repeat of the ground texture
  int pondCount = 3;          // hollows placed from the seed when `ponds` is empty
  // A bank rising along the four edges: over the last `rimWidth` metres the ground climbs by
  // up to `rimHeight`, steepening toward the edge (0 for a flat edge).
  float rimWidth = 0.0f;
  float rimHeight = 0.0f;
  std::vector<PondHollow> ponds;
};

// The height samples the mesh is made of, for a physics heightfield that must match the
// ground the player sees. Row r holds z = originZ + r * spacing; column c x = originX + c *
// spacing.
struct TerrainHeights {
  int columns = 0;
  int rows = 0;
  float spacing = 1.0f;
  float originX = 0.0f;
  float originZ = 0.0f;
  float minHeight = 0.0f;
  float maxHeight = 0.0f;
  std::vector<float> heights;  // rows * columns, row by row
  std::vector<PondHollow> ponds;

  float Sample(int column, int row) const;
  // Bilinear height between the samples (the same surface as the mesh's triangles on the
  // grid lines); points outside are clamped to the edge.
  float HeightAt(float x, float z) const;
};

class TerrainGenerator {
 public:
  static TerrainHeights Sample(const TerrainSettings& settings, uint32_t seed);
  // Grid mesh over the samples; UVs tile the ground texture every `groundTile` metres (so they
  // go beyond 1), colours tint grass, earth on slopes and mud in pond hollows.
  static platform::MeshData BuildMesh(const TerrainHeights& heights, float groundTile);
  // Flat water discs, one per pond at its water level, facing up; the bank hides their edges.
  static platform::MeshData BuildWater(const TerrainHeights& heights);
};

}  // namespace acorn
