/*
 * Turns simple shapes into an indexed triangle mesh. Ellipsoids, tubes and domes are written as
 * functions of (u, v) and go through AddSurface, which samples a grid, stores points with
 * AddVertex and joins them with AddQuad; discs are built as fans. All triangles pass through
 * AddTriangle, which drops slivers and fixes the winding from the stored normals, so vertices must
 * exist before they are joined. Colour, part and transform are current state stamped on each new
 * vertex, and Take ends a mesh by moving it out.
 */
#include "content/meshes/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace acorn {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kPi = std::numbers::pi_v<float>;

// Returns the fallback for a vector too short to have a direction, where dividing would give NaN
// or infinity.
glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
  float len = glm::length(v);
  if (len < 1e-8f) return fallback;
  return v / len;
}

// Any unit vector at right angles to `axis`.
glm::vec3 Perpendicular(const glm::vec3& axis) {
  // Crossing with a nearly parallel vector would give almost zero, so an axis within about 26
  // degrees of vertical is crossed with x instead of y. Expects a unit axis.
  glm::vec3 other = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  return glm::normalize(glm::cross(axis, other));
}

}  // namespace

glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  return SafeNormalize(glm::cross(c - a, b - a), glm::vec3(0, 1, 0));
}

void MeshBuilder::SetTransform(const glm::mat4& transform) {
  transform_ = transform;
  // The inverse transpose keeps normals at right angles to the surface under uneven scaling. The
  // matrix must be invertible, and vertices already added are not moved.
  normalTransform_ = glm::transpose(glm::inverse(glm::mat3(transform)));
}

uint32_t MeshBuilder::AddVertex(const glm::vec3& position, const glm::vec3& normal,
                                const glm::vec2& uv) {
  // Positions, normals, UVs, colours and parts grow together, so one index addresses all five.
  mesh_.positions.push_back(glm::vec3(transform_ * glm::vec4(position, 1.0f)));
  mesh_.normals.push_back(SafeNormalize(normalTransform_ * normal, glm::vec3(0, 1, 0)));
  mesh_.uvs.push_back(uv);
  mesh_.colors.push_back(color_);
  parts_.push_back(part_);
  return static_cast<uint32_t>(mesh_.positions.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  const auto& p = mesh_.positions;
  const auto& n = mesh_.normals;
  glm::vec3 face = glm::cross(p[c] - p[a], p[b] - p[a]);
  // A sliver (two corners together, as at an ellipsoid's pole) covers nothing and its facing is
  // only rounding noise: leave it out.
  float longest = std::max({glm::dot(p[b] - p[a], p[b] - p[a]), glm::dot(p[c] - p[a], p[c] - p[a]),
                            glm::dot(p[c] - p[b], p[c] - p[b])});
  // Both sides grow with the square of the size, so the test does not depend on scale: with a
  // longest edge of 0.1 the limit is 0.000001.
  if (glm::length(face) <= 1e-4f * longest) return;
  // The summed normals decide the outside; a triangle facing against them has two corners swapped.
  if (glm::dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  // Corners must run around the quad's edge, as it is split along a-c. Where two corners meet at a
  // pole, one half is dropped and the other still fills the gap.
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

// Makes (columns + 1) * (rows + 1) vertices, so 10 by 3 gives 44. On a closed shape the first and
// last columns coincide but stay separate, letting u reach 1 at the seam instead of jumping back
// to 0. Both counts must be at least 1, since they are divisors.
void MeshBuilder::AddSurface(int columns, int rows, const SurfaceFn& fn) {
  uint32_t first = static_cast<uint32_t>(VertexCount());
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c <= columns; ++c) {
      Vertex v = fn(static_cast<float>(c) / columns, static_cast<float>(r) / rows);
      AddVertex(v.position, v.normal, v.uv);
    }
  }
  uint32_t stride = static_cast<uint32_t>(columns + 1);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      uint32_t i = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
      AddQuad(i, i + 1, i + stride + 1, i + stride);
    }
  }
}

void MeshBuilder::AddEllipsoid(const glm::vec3& centre, const glm::vec3& radii, int segments,
                               int rings, const UvRect& uv) {
  AddSurface(segments, rings, [&](float u, float v) {
    float theta = u * kTwoPi;
    float phi = v * kPi;  // 0 at the top, pi at the bottom
    glm::vec3 unit(std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta));
    // Dividing by the radii gives the true normal of a stretched sphere; `unit` alone would be
    // right just for equal radii. No radius may be zero.
    glm::vec3 normal = SafeNormalize(unit / radii, unit);
    return Vertex{centre + unit * radii, normal, uv.At(u, v)};
  });
}

void MeshBuilder::AddTube(const glm::vec3& a, const glm::vec3& b, float ra, float rb, int sides,
                          int segments, const UvRect& uv, bool capA, bool capB) {
  glm::vec3 axis = SafeNormalize(b - a, glm::vec3(0, 1, 0));
  glm::vec3 side = Perpendicular(axis);
  glm::vec3 up = glm::cross(axis, side);
  float length = glm::length(b - a);
  // Tilts the normals towards the narrower end. Radii 0.035 and 0.028 over a length of 0.11 give
  // about 0.064; a tube with no length gets no tilt.
  float slope = length > 1e-6f ? (ra - rb) / length : 0.0f;
  AddSurface(sides, segments, [&](float u, float v) {
    float theta = u * kTwoPi;
    glm::vec3 radial = side * std::cos(theta) + up * std::sin(theta);
    float radius = ra + (rb - ra) * v;
    glm::vec3 normal = glm::normalize(radial + axis * slope);
    return Vertex{a + (b - a) * v + radial * radius, normal, uv.At(u, v)};
  });
  // Caps have their own vertices with flat normals, so the rim stays a sharp edge.
  if (capA) AddDisc(a, -axis, ra, sides, uv);
  if (capB) AddDisc(b, axis, rb, sides, uv);
}

void MeshBuilder::AddDome(const glm::vec3& centre, float radius, float height, int segments,
                          int rings) {
  glm::vec3 radii(radius, height, radius);
  AddSurface(segments, rings, [&](float u, float v) {
    float theta = u * kTwoPi;
    // Stops at a right angle, so the last row is the rim at the centre's height and the underside
    // stays open.
    float phi = v * kPi * 0.5f;
    glm::vec3 unit(std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta));
    glm::vec3 normal = SafeNormalize(unit / radii, unit);
    return Vertex{centre + unit * radii, normal, {0.5f + 0.5f * unit.x, 0.5f + 0.5f * unit.z}};
  });
}

void MeshBuilder::AddDisc(const glm::vec3& centre, const glm::vec3& normal, float radius, int sides,
                          const UvRect& uv) {
  glm::vec3 n = SafeNormalize(normal, glm::vec3(0, 1, 0));
  glm::vec3 side = Perpendicular(n);
  glm::vec3 up = glm::cross(n, side);
  uint32_t middle = AddVertex(centre, n, uv.At(0.5f, 0.5f));
  uint32_t first = static_cast<uint32_t>(VertexCount());
  for (int i = 0; i < sides; ++i) {
    float theta = kTwoPi * static_cast<float>(i) / sides;
    float cs = std::cos(theta), sn = std::sin(theta);
    AddVertex(centre + (side * cs + up * sn) * radius, n,
              uv.At(0.5f + 0.5f * cs, 0.5f + 0.5f * sn));
  }
  for (int i = 0; i < sides; ++i) {
    // The last corner wraps to the first, so a disc uses sides + 1 vertices and has no seam.
    AddTriangle(middle, first + static_cast<uint32_t>(i),
                first + static_cast<uint32_t>((i + 1) % sides));
  }
}

// Runs to the last vertex and passes stored positions, which already include the transform.
void MeshBuilder::Tint(size_t first, const std::function<glm::vec4(const glm::vec3&)>& color) {
  for (size_t i = first; i < mesh_.positions.size(); ++i) {
    mesh_.colors[i] = color(mesh_.positions[i]);
  }
}

// Sums faces by vertex index, so vertices that merely share a place, as at a seam, are not
// smoothed together. A vertex without triangles keeps its old normal.
void MeshBuilder::RecomputeNormals() {
  std::vector<glm::vec3> sum(mesh_.positions.size(), glm::vec3(0.0f));
  const auto& p = mesh_.positions;
  for (size_t i = 0; i + 2 < mesh_.indices.size(); i += 3) {
    uint32_t a = mesh_.indices[i], b = mesh_.indices[i + 1], c = mesh_.indices[i + 2];
    glm::vec3 face = glm::cross(p[c] - p[a], p[b] - p[a]);  // length = twice the area
    sum[a] += face;
    sum[b] += face;
    sum[c] += face;
  }
  for (size_t i = 0; i < sum.size(); ++i) {
    mesh_.normals[i] = SafeNormalize(sum[i], mesh_.normals[i]);
  }
}

// Affects everything added so far and leaves the normals as they were; RecomputeNormals brings
// them back in line with the new shape.
void MeshBuilder::Displace(const std::function<float(const glm::vec3&)>& offset) {
  for (size_t i = 0; i < mesh_.positions.size(); ++i) {
    mesh_.positions[i] += mesh_.normals[i] * offset(mesh_.positions[i]);
  }
}

platform::MeshData MeshBuilder::Take() {
  platform::MeshData out = std::move(mesh_);
  // Colour, part and transform survive for the next mesh, but the parts list is cleared, so
  // callers copy Parts() first.
  mesh_ = {};
  parts_.clear();
  return out;
}

}  // namespace acorn
