/*
 * Turns a Body's ShapeDesc into the Bullet shape it collides with, and sets the offset from the
 * body's origin to the shape's centre. BuildShape is the way in: it picks a maker by type and
 * returns false for ground or mesh data it cannot use. Bullet reads heights and mesh arrays in
 * place, so the Body stores the shared data before its shape is made.
 */
#include "platform/physics/PhysicsWorldImpl.h"

// shapes: Bullet shapes built from a ShapeDesc

namespace platform {

namespace {

std::unique_ptr<btCollisionShape> MakeCapsule(const ShapeDesc& d) {
  // Bullet wants the length between the two cap centres: height 2 and radius 0.5 give 1. A height
  // under two radii gives 0, which leaves a sphere.
  float cylinder = std::max(d.height - 2.0f * d.radius, 0.0f);
  if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(d.radius, cylinder);
  if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(d.radius, cylinder);
  return std::make_unique<btCapsuleShape>(d.radius, cylinder);
}

std::unique_ptr<btCollisionShape> MakeCylinder(const ShapeDesc& d) {
  // Bullet takes half sizes, with the half height on the cylinder's axis; an axis other than 0 or
  // 2 means Y.
  float half = d.height * 0.5f;
  if (d.axis == 0) return std::make_unique<btCylinderShapeX>(btVector3(half, d.radius, d.radius));
  if (d.axis == 2) return std::make_unique<btCylinderShapeZ>(btVector3(d.radius, d.radius, half));
  return std::make_unique<btCylinderShape>(btVector3(d.radius, half, d.radius));
}

std::unique_ptr<btCollisionShape> MakeBox(const ShapeDesc& d) {
  auto box = std::make_unique<btBoxShape>(ToBt(d.halfExtents));
  FitMargin(*box, d.halfExtents);
  return box;
}

// A heightfield shape is centred on the middle of its extent and height range; the body's
// origin is the grid corner, so the shape sits half the grid away.
void MakeHeightfield(Body& body) {
  const HeightfieldData& hf = *body.heightfield;
  // BuildShape has checked that there are at least 2 by 2 heights, so both iterators can be read.
  auto [lo, hi] = std::minmax_element(hf.heights.begin(), hf.heights.end());
  float minH = *lo;
  float maxH = std::max(*hi, minH + 1e-3f);
  // The 1 makes Y the up axis; false keeps the cell diagonal that GroundTouches counts on.
  auto shape = std::make_unique<btHeightfieldTerrainShape>(hf.columns, hf.rows, hf.heights.data(),
                                                           minH, maxH, 1, false);
  glm::vec3 scale = body.desc.meshScale;
  shape->setLocalScaling(btVector3(hf.cellSize * scale.x, scale.y, hf.cellSize * scale.z));
  shape->buildAccelerator();
  // Replaces the centre taken from the desc. Heights from 2 to 6 at scale 1 put the middle at 4,
  // and GroundTouches subtracts the same value.
  body.shapeOffset = glm::vec3(hf.Width() * 0.5f * scale.x, (minH + maxH) * 0.5f * scale.y,
                               hf.Depth() * 0.5f * scale.z);
  body.shape = std::move(shape);
}

void MakeMesh(Body& body) {
  const MeshData& mesh = *body.mesh;
  // Bullet reads the caller's arrays in place; the shared mesh outlives the shape.
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(mesh.TriangleCount());
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.indices.data());
  part.m_triangleIndexStride = 3 * sizeof(uint32_t);
  part.m_numVertices = static_cast<int>(mesh.positions.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh.positions.data());
  part.m_vertexStride = sizeof(glm::vec3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  // The mesh shape keeps a plain pointer to this interface, so the body has to own it for as long
  // as the shape is used.
  body.meshInterface = std::make_unique<btTriangleIndexVertexArray>();
  body.meshInterface->addIndexedMesh(part, PHY_INTEGER);
  auto shape = std::make_unique<btBvhTriangleMeshShape>(body.meshInterface.get(), true);
  shape->setLocalScaling(ToBt(body.desc.meshScale));
  body.shape = std::move(shape);
}

}  // namespace

void FitMargin(btBoxShape& box, const glm::vec3& halfExtents) {
  float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
  // Bullet counts a box's margin as part of its size, so a margin over the half extent would turn
  // the core inside out. With a margin of 0.04, a half extent of 0.05 is below 0.08 and gets
  // 0.025.
  if (smallest < 2.0f * box.getMargin()) box.setMargin(std::max(smallest * 0.5f, 0.0f));
}

bool BuildShape(Body& body) {
  const ShapeDesc& d = body.desc;
  body.shapeOffset = d.center;
  body.meshInterface.reset();
  switch (d.type) {
    case ShapeType::Box:
      body.shape = MakeBox(d);
      return true;
    case ShapeType::Sphere:
      body.shape = std::make_unique<btSphereShape>(d.radius);
      return true;
    case ShapeType::Capsule:
      body.shape = MakeCapsule(d);
      return true;
    case ShapeType::Cylinder:
      body.shape = MakeCylinder(d);
      return true;
    case ShapeType::Heightfield: {
      body.heightfield = d.heightfield;
      const HeightfieldData* hf = body.heightfield.get();
      // There must be one height per grid point and at least one cell: 3 columns and 2 rows need 6
      // heights. The cast comes before the product, so it cannot overflow int.
      if (!hf || hf->columns < 2 || hf->rows < 2 ||
          hf->heights.size() != static_cast<size_t>(hf->columns) * hf->rows)
        return false;
      MakeHeightfield(body);
      return true;
    }
    case ShapeType::Mesh:
      body.mesh = d.mesh;
      if (!body.mesh || body.mesh->Empty()) return false;
      MakeMesh(body);
      return true;
  }
  return false;
}

}  // namespace platform
