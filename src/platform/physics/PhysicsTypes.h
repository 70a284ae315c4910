#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

struct MeshData;

inline constexpr int kLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// The forest's layers by number.
namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kGround = 8;
inline constexpr int kCreatures = 9;
inline constexpr int kCrowns = 10;
inline constexpr int kMateZone = 13;
inline constexpr int kTrunks = 14;
inline constexpr int kWorldEdge = 15;  // stops bodies; no probe or camera ray sees it
}  // namespace layers

inline constexpr uint32_t LayerBit(int layer) {
  return 1u << static_cast<uint32_t>(layer);
}

// A checked handle to a body of the collision world: a destroyed body's handle stays invalid
// even after its slot is reused.
struct ColliderId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never used by a live body

  bool Valid() const { return generation != 0; }
  friend bool operator==(ColliderId a, ColliderId b) = default;
};

enum class ShapeType : uint8_t { Box, Sphere, Capsule, Cylinder, Heightfield, Mesh };

// Ground heights on a regular grid: columns along local x, rows along local z, the corner
// (0, 0) at the body's position. Height(x, z) = heights[z * columns + x].
struct HeightfieldData {
  int columns = 0;
  int rows = 0;
  float cellSize = 1.0f;
  std::vector<float> heights;

  float Height(int x, int z) const { return heights[static_cast<size_t>(z) * columns + x]; }
  float Width() const { return (columns - 1) * cellSize; }
  float Depth() const { return (rows - 1) * cellSize; }
};

// The size of a collider in world units (the scene glue folds the object's scale in).
struct ShapeDesc {
  ShapeType type = ShapeType::Box;
  glm::vec3 halfExtents{0.5f};  // box
  float radius = 0.5f;          // sphere, capsule, cylinder
  float height = 2.0f;          // capsule (ends included) and cylinder, along `axis`
  int axis = 1;                 // capsule / cylinder axis in local space: 0 x, 1 y, 2 z
  glm::vec3 center{0.0f};       // offset from the body's position, in its local frame
  glm::vec3 meshScale{1.0f};    // mesh and heightfield only
  std::shared_ptr<const HeightfieldData> heightfield;
  std::shared_ptr<const MeshData> mesh;
};

struct BodyDesc {
  ShapeDesc shape;
  int layer = layers::kDefault;
  bool isTrigger = false;
  // A static body never moves; pairs of two static bodies are never tested. A body that is
  // moved later becomes a moving one by itself.
  bool isStatic = true;
  bool enabled = true;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  uintptr_t user = 0;  // owner's tag, e.g. the scene collider
};

enum class QueryTriggers : uint8_t { Collide, Ignore };

struct RayHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  ColliderId collider;
  int layer = 0;
  uintptr_t user = 0;
};

struct SweepHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // points away from the surface that was hit
  float distance = 0.0f;   // how far the shape travelled before touching
  ColliderId collider;
  int layer = 0;
};

enum class TriggerPhase : uint8_t { Enter, Stay, Exit };

// One touching pair of which at least one body is a trigger. `a` has the lower slot index.
struct TriggerEvent {
  TriggerPhase phase = TriggerPhase::Enter;
  ColliderId a;
  ColliderId b;
  uintptr_t userA = 0;
  uintptr_t userB = 0;
};

}  // namespace platform
