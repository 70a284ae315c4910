#include "platform/physics/PhysicsWorldImpl.h"

#include <cmath>

// ground: the touch test of a body against a heightfield, by hand from the grid's heights

namespace platform {

namespace {

// The exact test against one ground triangle, for the rare body whose deepest point toward the
// triangle's plane lies outside it.
bool TriangleTouches(const btConvexShape* shape, const btTransform& shapeToGround,
                     const btVector3* triangle, float margin) {
  btTriangleShape face(triangle[0], triangle[1], triangle[2]);
  face.setMargin(margin);
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver depth;
  btGjkPairDetector gjk(shape, &face, &simplex, &depth);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = shapeToGround;
  input.m_transformB.setIdentity();
  btPointCollector result;
  gjk.getClosestPoints(input, result, nullptr);
  return result.m_hasResult && result.m_distance <= kTouchTolerance;
}

}  // namespace

// Whether a convex body touches a heightfield, read from the grid's heights instead of a
// triangle query: the heights under the body's bounds settle most bodies (clear above, buried
// below, or crossing the surface under its deepest point); for the rest each triangle of the
// footprint is tested against the body's deepest point toward its plane, and only a triangle
// whose contact would lie outside it falls back to the exact test. The triangles are the ones
// Bullet's heightfield makes: each cell split along the diagonal from (x + 1, z) to (x, z + 1).
bool GroundTouches(const Body& ground, const Body& body) {
  if (!body.shape->isConvex()) return false;
  const HeightfieldData& hf = *ground.heightfield;
  auto* shape = static_cast<const btConvexShape*>(body.shape.get());
  const btTransform& groundToWorld = ground.object->getWorldTransform();
  btTransform shapeToGround = groundToWorld.inverse() * body.object->getWorldTransform();
  float margin = ground.shape->getMargin();
  float reach = margin + kTouchTolerance;
  btVector3 lo, hi;
  shape->getAabb(shapeToGround, lo, hi);

  // The shape's local frame has its origin in the middle of the grid and of the height range.
  const glm::vec3 s = ground.desc.meshScale;
  float cx = hf.cellSize * s.x, cz = hf.cellSize * s.z;
  float originX = -0.5f * (hf.columns - 1) * cx, originZ = -0.5f * (hf.rows - 1) * cz;
  float originY = ground.shapeOffset.y;  // the middle of the height range, scaled
  auto vertex = [&](int x, int z) {
    return btVector3(originX + x * cx, hf.Height(x, z) * s.y - originY, originZ + z * cz);
  };
  int x0 = std::max(0, static_cast<int>(std::floor((lo.x() - reach - originX) / cx)));
  int z0 = std::max(0, static_cast<int>(std::floor((lo.z() - reach - originZ) / cz)));
  int x1 = std::min(hf.columns - 1, static_cast<int>(std::ceil((hi.x() + reach - originX) / cx)));
  int z1 = std::min(hf.rows - 1, static_cast<int>(std::ceil((hi.z() + reach - originZ) / cz)));
  if (x0 >= x1 || z0 >= z1) return false;  // beside the grid

  float minH = vertex(x0, z0).y(), maxH = minH;
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      float h = vertex(x, z).y();
      minH = std::min(minH, h);
      maxH = std::max(maxH, h);
    }
  if (lo.y() > maxH + reach || hi.y() < minH - reach) return false;

  // The surface height under a point of the grid's frame, on Bullet's triangles.
  auto surface = [&](float px, float pz, float& h) {
    float fx = (px - originX) / cx, fz = (pz - originZ) / cz;
    int ix = static_cast<int>(std::floor(fx)), iz = static_cast<int>(std::floor(fz));
    if (ix < 0 || iz < 0 || ix >= hf.columns - 1 || iz >= hf.rows - 1) return false;
    fx -= ix;
    fz -= iz;
    float h00 = vertex(ix, iz).y(), h10 = vertex(ix + 1, iz).y();
    float h01 = vertex(ix, iz + 1).y(), h11 = vertex(ix + 1, iz + 1).y();
    h = fx + fz <= 1.0f ? h00 + fx * (h10 - h00) + fz * (h01 - h00)
                        : h11 + (1.0f - fx) * (h01 - h11) + (1.0f - fz) * (h10 - h11);
    return true;
  };
  const btMatrix3x3& basis = shapeToGround.getBasis();
  auto deepest = [&](const btVector3& towards) {
    return shapeToGround * shape->localGetSupportingVertex(basis.transpose() * towards);
  };
  btVector3 bottom = deepest(btVector3(0, -1, 0));
  btVector3 top = deepest(btVector3(0, 1, 0));
  float under = 0.0f, over = 0.0f;
  if (surface(bottom.x(), bottom.z(), under) && surface(top.x(), top.z(), over) &&
      bottom.y() <= under + reach && top.y() >= over - reach)
    return true;  // the body reaches from the surface or below it to above it

  // Two passes: the cheap reach test over every triangle of the footprint first, the exact
  // test only when none settled it.
  btVector3 triangle[3];
  auto load = [&](int x, int z, int half) {
    if (half == 0) {
      triangle[0] = vertex(x, z);
      triangle[1] = vertex(x, z + 1);
      triangle[2] = vertex(x + 1, z);
    } else {
      triangle[0] = vertex(x + 1, z);
      triangle[1] = vertex(x, z + 1);
      triangle[2] = vertex(x + 1, z + 1);
    }
    btVector3 n = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]);
    if (n.y() < 0) n = -n;
    return n;
  };
  bool anyNear = false;
  for (int z = z0; z < z1; ++z)
    for (int x = x0; x < x1; ++x)
      for (int half = 0; half < 2; ++half) {
        btVector3 n = load(x, z, half);
        if (n.length2() <= btScalar(1e-12)) continue;
        n.normalize();
        btVector3 p = deepest(-n);
        if ((p - triangle[0]).dot(n) > reach) continue;
        anyNear = true;
        // Standing over the triangle, the deepest point is no farther from it than from the
        // point straight below or above it.
        float fx = (p.x() - originX) / cx - x, fz = (p.z() - originZ) / cz - z;
        bool inCell = fx >= 0 && fx <= 1 && fz >= 0 && fz <= 1;
        bool inHalf = half == 0 ? fx + fz <= 1.0f : fx + fz >= 1.0f;
        float h = 0.0f;
        if (inCell && inHalf && surface(p.x(), p.z(), h) && p.y() - h <= reach) return true;
      }
  if (!anyNear) return false;
  for (int z = z0; z < z1; ++z)
    for (int x = x0; x < x1; ++x)
      for (int half = 0; half < 2; ++half) {
        btVector3 n = load(x, z, half);
        if (n.length2() <= btScalar(1e-12)) continue;
        btVector3 tlo = triangle[0], thi = triangle[0];
        tlo.setMin(triangle[1]);
        tlo.setMin(triangle[2]);
        thi.setMax(triangle[1]);
        thi.setMax(triangle[2]);
        btVector3 slack(reach, reach, reach);
        if (!TestAabbAgainstAabb2(tlo, thi, lo - slack, hi + slack)) continue;
        n.normalize();
        if ((deepest(-n) - triangle[0]).dot(n) > reach) continue;
        if (TriangleTouches(shape, shapeToGround, triangle, margin)) return true;
      }
  return false;
}

}  // namespace platform
