/*
 * Builds a square grid of ground heights from settings and a seed, then turns that grid into a
 * ground mesh and flat pond water. Sample has to run first, because both mesh builders read only
 * the grid and the ponds stored in it. Each height is noise hills minus the pond hollows plus the
 * raised rim, and the water levels are measured on the finished heights. The same PondDip that
 * lowers the ground later decides where the mesh is tinted as mud, so hollows and colour stay
 * aligned.
 */
#include "content/meshes/TerrainGenerator.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/SeededRandom.h"
#include "content/textures/Noise.h"

namespace acorn {

namespace {

std::vector<PondHollow> PlacePonds(const TerrainSettings& settings, uint64_t seed) {
  // Ponds given in the settings replace the random ones entirely, and pondCount is then ignored.
  if (!settings.ponds.empty()) return settings.ponds;
  SeededRandom random(MixSeed(seed, 11));
  std::vector<PondHollow> ponds;
  // Keeps hollows off the edges: with size 250 centres stay within 87.5 of the origin, so even a
  // radius of 14 ends at 101.5, short of the edge at 125.
  float reach = settings.size * 0.35f;
  for (int i = 0; i < settings.pondCount; ++i) {
    PondHollow pond;
    pond.centre = {random.Range(-reach, reach), random.Range(-reach, reach)};
    pond.radius = random.Range(7.0f, 14.0f);
    pond.depth = random.Range(1.2f, 2.2f);
    ponds.push_back(pond);
  }
  return ponds;
}

float PondDip(const std::vector<PondHollow>& ponds, float x, float z) {
  float dip = 0.0f;
  for (const PondHollow& pond : ponds) {
    float d = std::hypot(x - pond.centre.x, z - pond.centre.y) / pond.radius;
    if (d >= 1.0f) continue;
    // Squaring the bowl makes the slope zero at both the centre and the edge, so the hollow joins
    // the ground without a crease. With depth 1.5, halfway out gives 0.75 * 0.75 * 1.5, about
    // 0.84.
    float bowl = 1.0f - d * d;
    // Overlapping hollows take the deeper dip instead of adding up, so the ground is never lowered
    // by more than the deepest pond.
    dip = std::max(dip, pond.depth * bowl * bowl);
  }
  return dip;
}

// The water stands a little below the lowest point of the rim, so it never spills over, and
// above the bottom of the hollow.
// The rim's rise at (x, z): nothing inside the band, then a quadratic climb to the edge.
float RimRise(const TerrainSettings& settings, float x, float z) {
  if (settings.rimWidth <= 0.0f || settings.rimHeight == 0.0f) return 0.0f;
  float half = settings.size * 0.5f;
  // The larger of the two axis distances makes the band follow the square edge. With size 250,
  // rimWidth 20 and rimHeight 5, x = 115 is 10 into the band, so t is 0.5 and the rise 1.25.
  float into = std::max(std::fabs(x), std::fabs(z)) - (half - settings.rimWidth);
  float t = std::clamp(into / settings.rimWidth, 0.0f, 1.0f);
  return settings.rimHeight * t * t;
}

float WaterLevel(const TerrainHeights& heights, const PondHollow& pond) {
  constexpr int kRimSamples = 24;
  float rim = 1e9f;
  for (int i = 0; i < kRimSamples; ++i) {
    float angle = 2.0f * 3.14159265f * i / kRimSamples;
    rim = std::min(rim, heights.HeightAt(pond.centre.x + std::cos(angle) * pond.radius,
                                         pond.centre.y + std::sin(angle) * pond.radius));
  }
  float bottom = heights.HeightAt(pond.centre.x, pond.centre.y);
  // Usually the rim decides: rim 1.0 and bottom -0.5 give 0.8. In a shallow hollow the bottom
  // does: rim 0.2 and bottom 0 give 0.1, which keeps some water showing at the centre.
  return std::max(rim - 0.2f, bottom + 0.1f);
}

}  // namespace

float TerrainHeights::Sample(int column, int row) const {
  column = std::clamp(column, 0, columns - 1);
  row = std::clamp(row, 0, rows - 1);
  return heights[static_cast<size_t>(row) * columns + column];
}

float TerrainHeights::HeightAt(float x, float z) const {
  if (heights.empty()) return 0.0f;
  float fx = std::clamp((x - originX) / spacing, 0.0f, static_cast<float>(columns - 1));
  float fz = std::clamp((z - originZ) / spacing, 0.0f, static_cast<float>(rows - 1));
  // Stopping at the second to last column lets a point on the far edge use the last cell: with 101
  // columns, fx = 100 gives c = 99 and tx = 1.
  int c = std::min(static_cast<int>(fx), columns - 2);
  int r = std::min(static_cast<int>(fz), rows - 2);
  float tx = fx - c, tz = fz - r;
  float a = Sample(c, r), b = Sample(c + 1, r), d = Sample(c, r + 1), e = Sample(c + 1, r + 1);
  return (a + (b - a) * tx) + ((d + (e - d) * tx) - (a + (b - a) * tx)) * tz;
}

TerrainHeights TerrainGenerator::Sample(const TerrainSettings& settings, uint32_t seed) {
  TerrainHeights out;
  // Two samples a side is the least that forms a cell, and it keeps the division by n - 1 below
  // valid.
  int n = std::max(settings.samples, 2);
  float size = std::max(settings.size, 1.0f);
  out.columns = n;
  out.rows = n;
  out.spacing = size / static_cast<float>(n - 1);
  out.originX = -size * 0.5f;
  out.originZ = -size * 0.5f;
  out.ponds = PlacePonds(settings, seed);
  out.heights.resize(static_cast<size_t>(n) * n);
  // Ponds and hills mix different numbers into the seed, so changing how ponds are drawn leaves
  // the hills as they were.
  uint32_t noiseSeed = static_cast<uint32_t>(MixSeed(seed, 12));
  float frequency = 1.0f / std::max(settings.hillSpacing, 1.0f);
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      float x = out.originX + c * out.spacing, z = out.originZ + r * out.spacing;
      float hills = Noise::Fbm(noiseSeed, x * frequency, z * frequency, 3) * settings.hillHeight;
      out.heights[static_cast<size_t>(r) * n + c] =
          hills - PondDip(out.ponds, x, z) + RimRise(settings, x, z);
    }
  }
  // Needs every height in place, since WaterLevel reads the rim and the bottom back from the grid.
  for (PondHollow& pond : out.ponds)
    pond.waterLevel = WaterLevel(out, pond);
  auto [lo, hi] = std::minmax_element(out.heights.begin(), out.heights.end());
  out.minHeight = *lo;
  out.maxHeight = *hi;
  return out;
}

platform::MeshData TerrainGenerator::BuildMesh(const TerrainHeights& heights, float groundTile) {
  MeshBuilder builder;
  float tile = std::max(groundTile, 0.01f);
  for (int r = 0; r < heights.rows; ++r) {
    for (int c = 0; c < heights.columns; ++c) {
      float x = heights.originX + c * heights.spacing, z = heights.originZ + r * heights.spacing;
      float y = heights.Sample(c, r);
      // Slopes come from the neighbours on either side; at the border Sample clamps the index, so
      // no bounds check is needed here.
      float dx = (heights.Sample(c + 1, r) - heights.Sample(c - 1, r)) / (2 * heights.spacing);
      float dz = (heights.Sample(c, r + 1) - heights.Sample(c, r - 1)) / (2 * heights.spacing);
      glm::vec3 normal = glm::normalize(glm::vec3(-dx, 1.0f, -dz));
      float slope = 1.0f - normal.y;
      float wet = std::clamp(PondDip(heights.ponds, x, z) * 1.5f, 0.0f, 1.0f);
      glm::vec4 grass(0.45f, 0.62f, 0.28f, 1.0f), earth(0.50f, 0.38f, 0.25f, 1.0f);
      glm::vec4 mud(0.33f, 0.27f, 0.20f, 1.0f);
      // Earth takes over fully once slope reaches 1/6, a tilt of about 34 degrees.
      glm::vec4 tint = grass + (earth - grass) * std::clamp(slope * 6.0f, 0.0f, 1.0f);
      builder.SetColor(tint + (mud - tint) * wet);
      builder.AddVertex({x, y, z}, normal, {x / tile, z / tile});
    }
  }
  uint32_t stride = static_cast<uint32_t>(heights.columns);
  for (int r = 0; r + 1 < heights.rows; ++r) {
    for (int c = 0; c + 1 < heights.columns; ++c) {
      // Relies on the loop above adding exactly one vertex per sample, row by row; any extra
      // vertex there would shift these indices.
      uint32_t i = static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
      builder.AddQuad(i, i + 1, i + stride + 1, i + stride);
    }
  }
  return builder.Take();
}

platform::MeshData TerrainGenerator::BuildWater(const TerrainHeights& heights) {
  MeshBuilder builder;
  builder.SetColor({0.3f, 0.55f, 0.8f, 0.8f});
  for (const PondHollow& pond : heights.ponds) {
    builder.AddDisc({pond.centre.x, pond.waterLevel, pond.centre.y}, {0, 1, 0}, pond.radius, 24);
  }
  return builder.Take();
}

}  // namespace acorn
