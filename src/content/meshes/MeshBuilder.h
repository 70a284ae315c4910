#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/MeshData.h"

namespace acorn {

// Winding used by every generated mesh: the game's space is left-handed (x right, y up,
// +z forward). Seen from outside, a triangle's corners a, b, c run counter-clockwise, so the
// outward normal is normalize(cross(c - a, b - a)) when computed with plain vector maths.
// FaceNormal() gives exactly that; the tests check every triangle against its vertex normals.
glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);

// A rectangle in texture space that a shape's (u, v) in [0, 1] is squeezed into.
struct UvRect {
  glm::vec2 min{0.0f, 0.0f};
  glm::vec2 max{1.0f, 1.0f};
  glm::vec2 At(float u, float v) const { return min + (max - min) * glm::vec2(u, v); }
};

// Collects vertices and triangles for one mesh. Surfaces are added with analytic normals and
// triangles are put in the winding above by comparing with those normals, so a shape can be
// written in whatever parameter order is natural.
class MeshBuilder {
 public:
  struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
  };
  using SurfaceFn = std::function<Vertex(float u, float v)>;

  void SetColor(const glm::vec4& color) { color_ = color; }
  void SetPart(uint8_t part) { part_ = part; }
  void SetTransform(const glm::mat4& transform);

  uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv);
  // Adds a triangle, swapping b and c when needed so it faces along its vertex normals.
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

  // A (columns x rows) grid over the surface fn(u, v), u and v in [0, 1].
  void AddSurface(int columns, int rows, const SurfaceFn& fn);
  void AddEllipsoid(const glm::vec3& centre, const glm::vec3& radii, int segments, int rings,
                    const UvRect& uv = {});
  // Tube from a to b, radius ra at a and rb at b; caps close the ends when asked.
  void AddTube(const glm::vec3& a, const glm::vec3& b, float ra, float rb, int sides, int segments,
               const UvRect& uv = {}, bool capA = false, bool capB = false);
  // Upper half of an ellipsoid standing on `centre` (radius across, height up), UVs projected
  // from above so a tileable texture lies flat on it.
  void AddDome(const glm::vec3& centre, float radius, float height, int segments, int rings);
  // Flat disc facing along `normal`.
  void AddDisc(const glm::vec3& centre, const glm::vec3& normal, float radius, int sides,
               const UvRect& uv = {});

  // Recolours the vertices from `first` on by their position.
  void Tint(size_t first, const std::function<glm::vec4(const glm::vec3&)>& color);
  // Replaces the normals by area-weighted face normals (for displaced shapes).
  void RecomputeNormals();
  // Moves each vertex along its normal by offset(position).
  void Displace(const std::function<float(const glm::vec3&)>& offset);

  size_t VertexCount() const { return mesh_.positions.size(); }
  const glm::vec3& Position(size_t vertex) const { return mesh_.positions[vertex]; }
  const std::vector<uint8_t>& Parts() const { return parts_; }
  platform::MeshData Take();

 private:
  platform::MeshData mesh_;
  std::vector<uint8_t> parts_;
  glm::vec4 color_{1.0f};
  uint8_t part_ = 0;
  glm::mat4 transform_{1.0f};
  glm::mat3 normalTransform_{1.0f};
};

}  // namespace acorn
