/*
 * Bins each triangle by its middle and copies its corners into that tile's own arrays, with one
 * index map per tile so that vertices stay shared inside a tile but never between tiles.
 */
#include "content/meshes/GroundTiles.h"

#include <algorithm>
#include <unordered_map>

#include <glm/common.hpp>

namespace acorn {

namespace {

// The clamp keeps the far edge in: with lo 0, span 10 and perSide 4, v = 10 gives 4, pulled back
// to 3.
int TileOf(float v, float lo, float span, int perSide) {
  int i = static_cast<int>((v - lo) / span * static_cast<float>(perSide));
  return std::clamp(i, 0, perSide - 1);
}

uint32_t CopyVertex(const platform::MeshData& from, uint32_t index, platform::MeshData& to,
                    std::unordered_map<uint32_t, uint32_t>& copied) {
  // The new index is the size before the push, exactly where the vertex then lands.
  auto [it, fresh] = copied.try_emplace(index, static_cast<uint32_t>(to.positions.size()));
  if (!fresh) return it->second;
  to.positions.push_back(from.positions[index]);
  if (index < from.normals.size()) to.normals.push_back(from.normals[index]);
  if (index < from.uvs.size()) to.uvs.push_back(from.uvs[index]);
  if (index < from.colors.size()) to.colors.push_back(from.colors[index]);
  if (index < from.extras.size()) to.extras.push_back(from.extras[index]);
  return it->second;
}

}  // namespace

std::vector<platform::MeshData> SplitIntoGroundTiles(const platform::MeshData& mesh, int perSide) {
  if (mesh.Empty() || perSide < 1) return {mesh};
  glm::vec2 lo(mesh.positions.front().x, mesh.positions.front().z), hi = lo;
  for (const glm::vec3& p : mesh.positions) {
    lo = glm::min(lo, glm::vec2(p.x, p.z));
    hi = glm::max(hi, glm::vec2(p.x, p.z));
  }
  // Keeps TileOf from dividing by zero when the mesh has no extent along an axis.
  glm::vec2 span = glm::max(hi - lo, glm::vec2(1e-6f));
  const size_t count = static_cast<size_t>(perSide) * static_cast<size_t>(perSide);
  std::vector<platform::MeshData> tiles(count);
  std::vector<std::unordered_map<uint32_t, uint32_t>> copied(count);
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const uint32_t* tri = &mesh.indices[i];
    glm::vec3 middle =
        (mesh.positions[tri[0]] + mesh.positions[tri[1]] + mesh.positions[tri[2]]) / 3.0f;
    // Rows follow z, held in lo.y and span.y: with perSide 4, row 2 and column 1 give tile 9.
    size_t t = static_cast<size_t>(TileOf(middle.z, lo.y, span.y, perSide)) *
                   static_cast<size_t>(perSide) +
               static_cast<size_t>(TileOf(middle.x, lo.x, span.x, perSide));
    for (int k = 0; k < 3; ++k)
      tiles[t].indices.push_back(CopyVertex(mesh, tri[k], tiles[t], copied[t]));
  }
  // Later tiles move up, so a place in the result no longer tells row and column.
  std::erase_if(tiles, [](const platform::MeshData& tile) { return tile.Empty(); });
  return tiles;
}

}  // namespace acorn
