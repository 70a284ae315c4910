#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace platform {

// A polygon of the navigation mesh. 0 is "no polygon" and comes back from every search that
// found nothing in range: check it.
using NavPolyRef = uint32_t;

// Poly flags: every walkable polygon carries kNavWalk; the query filter wants it.
inline constexpr uint16_t kNavWalk = 1;

// The walking creature the mesh is made for, and how finely the ground is sampled. World units.
struct NavBuildSettings {
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  float agentHeight = 1.0f;
  float agentRadius = 0.4f;
  float agentMaxClimb = 0.6f;
  float agentMaxSlope = 40.0f;  // degrees
  int tileSize = 64;            // cells along a tile's side
  float maxEdgeLength = 12.0f;
  float maxSimplificationError = 1.3f;
  int minRegionSize = 8;     // cells along the side of the smallest island kept
  int mergeRegionSize = 20;  // regions smaller than this square merge into neighbours
  float detailSampleDistance = 1.8f;
  float detailSampleMaxError = 0.2f;
  int threads = 2;  // tiles are built in parallel
};

// An upright cylinder that no agent may enter (a trunk, a pond), standing on `base`.
struct NavBlocker {
  glm::vec3 base{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
};

// What the mesh is built from: world-space triangles (walkable where their slope allows, an
// obstacle elsewhere) and blocked cylinders.
struct NavBuildInput {
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;  // three vertex indices each
  std::vector<NavBlocker> blockers;

  void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
};

struct NavBuildReport {
  bool ok = false;
  int tiles = 0;  // tiles with polygons
  int polygons = 0;
  double milliseconds = 0.0;
};

// A result of a path search: the corridor of polygons from the start's polygon to the end's.
// A partial path ends at the reachable polygon nearest to the asked-for end.
struct NavPath {
  enum class Status : uint8_t { Invalid, Partial, Complete };
  Status status = Status::Invalid;
  std::vector<NavPolyRef> polys;
  glm::vec3 start{0.0f};
  glm::vec3 end{0.0f};  // on the mesh, inside the last polygon

  bool Valid() const { return status != Status::Invalid && !polys.empty(); }
  void Clear() {
    status = Status::Invalid;
    polys.clear();
  }
};

struct NavHit {
  NavPolyRef ref = 0;
  glm::vec3 position{0.0f};
  float distance = 0.0f;
};

// A tiled Recast/Detour navigation mesh with one query object. Not thread-safe: queries run on
// the game's main loop.
class NavMesh {
 public:
  static constexpr int kMaxPathPolys = 256;

  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Replaces the mesh with one built from `input`; on failure the mesh is empty.
  NavBuildReport Build(const NavBuildInput& input, const NavBuildSettings& settings);
  bool Empty() const;
  const NavBuildSettings& settings() const { return settings_; }

  // The nearest mesh point within `radius` of `position`; false (and a 0 ref) when none is.
  bool FindNearest(const glm::vec3& position, float radius, NavHit& hit) const;
  // The polygon under or nearest to a point, searched in a box of the given half size.
  NavPolyRef FindPoly(const glm::vec3& position, const glm::vec3& halfExtents,
                      glm::vec3& onMesh) const;
  // A path between two points, each snapped to the mesh within the agent's reach
  // (`endReach` across, twice the agent height up and down). Invalid when either end is off
  // the mesh.
  bool FindPath(const glm::vec3& start, const glm::vec3& end, NavPath& path,
                float endReach = 1.0f) const;
  // The corner points a straight walk along `path` turns at, from `from`, at most `maxCorners`.
  int StraightPath(const glm::vec3& from, const NavPath& path, glm::vec3* corners,
                   int maxCorners) const;

  // For agents.
  dtNavMeshQuery* query() const { return query_.get(); }
  const dtQueryFilter& filter() const { return *filter_; }
  glm::vec3 QueryExtents() const;

 private:
  struct DetourMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const;
  };
  std::unique_ptr<dtNavMesh, DetourMeshDeleter> mesh_;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
  std::unique_ptr<dtQueryFilter> filter_;
  NavBuildSettings settings_;
};

}  // namespace platform
