#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

// Triangle mesh as the generators make it and the renderer uploads it. Positions are in the
// object's local space, y up, +z forward. Colours are optional (empty means white).
struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> colors;
  // Optional data per vertex for the program that draws it: the ground's four blend weights; the
  // sway weight in x for what the wind moves (0 at the root, 1 at the tips).
  std::vector<glm::vec4> extras;
  std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from outside

  size_t TriangleCount() const { return indices.size() / 3; }
  bool Empty() const { return indices.empty(); }
};

}  // namespace platform
