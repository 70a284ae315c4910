/*
 * Turns world triangles and blocker cylinders into a tiled Detour navigation mesh, then answers
 * nearest-point and path queries on it. Build lays a grid over the input, buckets the triangles by
 * tile, lets worker threads run BuildTile on separate jobs, and adds the finished tiles on the
 * calling thread. Only when a mesh and its query both come up are they stored in the members;
 * until then every search reports nothing found. A path takes two calls: FindPath gives a corridor
 * of polygons, and StraightPath pulls that corridor into corner points.
 */
#include "platform/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include <glm/geometric.hpp>

#include "platform/core/Threads.h"

// Index:
//   input          NavBuildInput
//   tile build     one tile through Recast's pipeline into Detour tile data
//   NavMesh        building all tiles (in parallel), queries

static_assert(sizeof(dtPolyRef) == sizeof(platform::NavPolyRef),
              "Detour is built with 32-bit polygon references");

namespace platform {

// input

void NavBuildInput::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  // Vertices are never shared between triangles, so the new indices are simply the next three.
  // Winding matters: Recast takes the slope from the cross product of b - a and c - a, so a floor
  // must wind to face up. (0,0,0), (0,0,1), (1,0,0) gives the normal (0,1,0) and is walkable;
  // swapping the last two makes it an obstacle.
  int base = static_cast<int>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  triangles.push_back(base);
  triangles.push_back(base + 1);
  triangles.push_back(base + 2);
}

namespace {

// tile build

struct TileJob {
  // Tile coordinates in the grid; the job itself sits at index z * tilesX + x.
  int x = 0, z = 0;
  std::vector<int> triangles;  // indices of the input's triangles that reach into the tile
  // Detour tile data, null when the tile has no ground or a step failed. The job owns it until
  // Build hands it to the mesh or frees it with dtFree.
  unsigned char* data = nullptr;
  int size = 0;
  int polygons = 0;
};

// The box around all input vertices and its division into square tiles, shared read-only by the
// workers.
struct Grid {
  glm::vec3 bmin{0.0f}, bmax{0.0f};
  int tilesX = 0, tilesZ = 0;
  float tileWorld = 0.0f;
  float border = 0.0f;  // world units of the margin each tile rasterises beyond its edge
};

// Recast frees what it allocated when each holder goes out of scope.
struct RecastHolders {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* polys = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~RecastHolders() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

// Converts world units to cells, rounding so the agent is never underestimated: height and radius
// go up, climb goes down. With the default settings, height 1.0 / 0.2 gives 5 cells, climb 0.6 /
// 0.2 gives 3, and radius 0.4 / 0.3 = 1.33 gives 2.
rcConfig MakeConfig(const NavBuildSettings& s) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
  cfg.maxSimplificationError = s.maxSimplificationError;
  // Recast wants areas in cells, while the settings give the side of a square: 8 becomes 64.
  cfg.minRegionArea = s.minRegionSize * s.minRegionSize;
  cfg.mergeRegionArea = s.mergeRegionSize * s.mergeRegionSize;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileSize;
  // Erosion eats inward from the edge of the heightfield as well as from obstacles. The margin
  // takes that loss, so ground at the tile's own edge survives and meets the neighbouring tile. By
  // default it is 2 + 3 = 5 cells, making the field 64 + 10 = 74 cells wide.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = s.detailSampleDistance;
  cfg.detailSampleMaxError = s.detailSampleMaxError;
  return cfg;
}

// Runs on any worker thread: it reads the shared input and writes only its own job. Every early
// return leaves job.data null, which Build takes as a tile to skip.
void BuildTile(const NavBuildInput& input, const NavBuildSettings& s, const Grid& grid,
               TileJob& job, rcContext& ctx) {
  if (job.triangles.empty()) return;
  rcConfig cfg = MakeConfig(s);
  // The tile's box grown by the border on all four sides. By default, with bmin.x at 0, tile 1
  // spans 19.2 to 38.4 and its box 17.7 to 39.9, which is exactly 74 cells of 0.3.
  cfg.bmin[0] = grid.bmin.x + job.x * grid.tileWorld - cfg.borderSize * cfg.cs;
  cfg.bmin[1] = grid.bmin.y;
  cfg.bmin[2] = grid.bmin.z + job.z * grid.tileWorld - cfg.borderSize * cfg.cs;
  cfg.bmax[0] = grid.bmin.x + (job.x + 1) * grid.tileWorld + cfg.borderSize * cfg.cs;
  cfg.bmax[1] = grid.bmax.y;
  cfg.bmax[2] = grid.bmin.z + (job.z + 1) * grid.tileWorld + cfg.borderSize * cfg.cs;

  RecastHolders h;
  h.solid = rcAllocHeightfield();
  if (!h.solid || !rcCreateHeightfield(&ctx, *h.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
    return;
  const float* verts = &input.vertices[0].x;
  int nverts = static_cast<int>(input.vertices.size());
  std::vector<int> tris;
  tris.reserve(job.triangles.size() * 3);
  // Only the index list is narrowed to this tile; the indices still point into the whole vertex
  // array, which Recast gets unchanged.
  for (int t : job.triangles)
    for (int k = 0; k < 3; ++k)
      tris.push_back(input.triangles[static_cast<size_t>(t) * 3 + k]);
  int ntris = static_cast<int>(job.triangles.size());
  // rcMarkWalkableTriangles only writes the triangles that are flat enough, so the rest must start
  // out as unwalkable.
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris.data(), ntris,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), areas.data(), ntris, *h.solid,
                            cfg.walkableClimb))
    return;
  // These filters work on the solid spans, so they come before the compact field is built from
  // them. The first lets agents step over low obstacles such as kerbs, the second removes ledges
  // with a drop beyond the climb, the third removes spans without headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *h.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *h.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *h.solid);

  h.compact = rcAllocCompactHeightfield();
  if (!h.compact ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *h.solid, *h.compact))
    return;
  rcFreeHeightField(h.solid);
  // Cleared so that the holder's destructor doesn't free it a second time.
  h.solid = nullptr;
  // Blockers are cleared before the erosion, so agents keep their radius away from them too.
  for (const NavBlocker& b : input.blockers) {
    // A cheap test of the blocker's bounding square against the tile's box, border included, so a
    // blocker just outside the tile still erodes ground inside it.
    if (b.base.x + b.radius < cfg.bmin[0] || b.base.x - b.radius > cfg.bmax[0] ||
        b.base.z + b.radius < cfg.bmin[2] || b.base.z - b.radius > cfg.bmax[2])
      continue;
    rcMarkCylinderArea(&ctx, &b.base.x, b.radius, b.height, RC_NULL_AREA, *h.compact);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *h.compact)) return;
  // The watershed partitioning in rcBuildRegions grows its regions from this distance field, so it
  // has to exist first.
  if (!rcBuildDistanceField(&ctx, *h.compact)) return;
  if (!rcBuildRegions(&ctx, *h.compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
    return;
  h.contours = rcAllocContourSet();
  if (!h.contours ||
      !rcBuildContours(&ctx, *h.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *h.contours))
    return;
  // No contours means no walkable ground here, an ordinary result for a tile full of obstacles.
  if (h.contours->nconts == 0) return;
  h.polys = rcAllocPolyMesh();
  if (!h.polys || !rcBuildPolyMesh(&ctx, *h.contours, cfg.maxVertsPerPoly, *h.polys)) return;
  h.detail = rcAllocPolyMeshDetail();
  if (!h.detail || !rcBuildPolyMeshDetail(&ctx, *h.polys, *h.compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *h.detail))
    return;
  if (h.polys->npolys == 0) return;
  // Recast leaves every flag 0, which the query filter would reject.
  for (int i = 0; i < h.polys->npolys; ++i)
    h.polys->flags[i] = h.polys->areas[i] == RC_WALKABLE_AREA ? kNavWalk : 0;

  dtNavMeshCreateParams params{};
  params.verts = h.polys->verts;
  params.vertCount = h.polys->nverts;
  params.polys = h.polys->polys;
  params.polyAreas = h.polys->areas;
  params.polyFlags = h.polys->flags;
  params.polyCount = h.polys->npolys;
  params.nvp = h.polys->nvp;
  params.detailMeshes = h.detail->meshes;
  params.detailVerts = h.detail->verts;
  params.detailVertsCount = h.detail->nverts;
  params.detailTris = h.detail->tris;
  params.detailTriCount = h.detail->ntris;
  // Detour takes these three in world units, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  params.tileX = job.x;
  // Detour calls the second grid axis y, but it runs along world z.
  params.tileY = job.z;
  params.tileLayer = 0;
  // The polygon mesh's bounds already have the border taken off, so they match the tile's place in
  // the grid, as cfg.bmin would not.
  rcVcopy(params.bmin, h.polys->bmin);
  rcVcopy(params.bmax, h.polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &job.data, &job.size)) {
    job.data = nullptr;
    job.size = 0;
    return;
  }
  job.polygons = h.polys->npolys;
}

// Buckets each triangle into the tiles its bounds (with the rasterising margin) reach.
void AssignTriangles(const NavBuildInput& input, const Grid& grid, std::vector<TileJob>& jobs) {
  size_t count = input.triangles.size() / 3;
  for (size_t t = 0; t < count; ++t) {
    const glm::vec3& a = input.vertices[static_cast<size_t>(input.triangles[t * 3])];
    const glm::vec3& b = input.vertices[static_cast<size_t>(input.triangles[t * 3 + 1])];
    const glm::vec3& c = input.vertices[static_cast<size_t>(input.triangles[t * 3 + 2])];
    // The margin is one cell wider than the tile border, so rounding can't lose a triangle that
    // touches a tile's box. By default it is 1.8: a triangle from x = 18 to 19 past bmin.x reaches
    // 16.2 to 20.8 and goes to tiles 0 and 1.
    glm::vec3 lo = glm::min(a, glm::min(b, c)) - grid.border;
    glm::vec3 hi = glm::max(a, glm::max(b, c)) + grid.border;
    // Clamped because the margin pushes triangles at the rim of the input past the first and last
    // tile.
    int x0 = std::max(0, static_cast<int>((lo.x - grid.bmin.x) / grid.tileWorld));
    int z0 = std::max(0, static_cast<int>((lo.z - grid.bmin.z) / grid.tileWorld));
    int x1 = std::min(grid.tilesX - 1, static_cast<int>((hi.x - grid.bmin.x) / grid.tileWorld));
    int z1 = std::min(grid.tilesZ - 1, static_cast<int>((hi.z - grid.bmin.z) / grid.tileWorld));
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x)
        jobs[static_cast<size_t>(z * grid.tilesX + x)].triangles.push_back(static_cast<int>(t));
  }
}

// The number of bits needed to number v things: 1 gives 0, 5 gives 3, 8 gives 3.
int Log2Ceil(unsigned int v) {
  int bits = 0;
  while ((1u << bits) < v)
    ++bits;
  return bits;
}

}  // namespace

// NavMesh

void NavMesh::DetourMeshDeleter::operator()(dtNavMesh* mesh) const {
  dtFreeNavMesh(mesh);
}
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const {
  dtFreeNavMeshQuery(query);
}

// Accepts only polygons that carry kNavWalk, the flag BuildTile sets on walkable areas.
NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {
  filter_->setIncludeFlags(kNavWalk);
  filter_->setExcludeFlags(0);
}

// Defined here because deleting the filter needs the full dtQueryFilter type, which the header
// only declares.
NavMesh::~NavMesh() = default;

bool NavMesh::Empty() const {
  return !mesh_;
}

// The old mesh goes first, so a failed build leaves none behind, though settings_ already holds
// the new values. The early returns report ok as false and zero milliseconds.
NavBuildReport NavMesh::Build(const NavBuildInput& input, const NavBuildSettings& settings) {
  auto started = std::chrono::steady_clock::now();
  NavBuildReport report;
  // The query points into the mesh, so it is released before it.
  query_.reset();
  mesh_.reset();
  settings_ = settings;
  if (input.vertices.empty() || input.triangles.size() < 3) return report;

  Grid grid;
  grid.bmin = grid.bmax = input.vertices.front();
  for (const glm::vec3& v : input.vertices) {
    grid.bmin = glm::min(grid.bmin, v);
    grid.bmax = glm::max(grid.bmax, v);
  }
  grid.bmax.y += settings.agentHeight;
  grid.tileWorld = settings.tileSize * settings.cellSize;
  grid.tilesX = static_cast<int>(std::ceil((grid.bmax.x - grid.bmin.x) / grid.tileWorld));
  grid.tilesZ = static_cast<int>(std::ceil((grid.bmax.z - grid.bmin.z) / grid.tileWorld));
  // Input without extent along an axis would give 0 tiles there.
  grid.tilesX = std::max(grid.tilesX, 1);
  grid.tilesZ = std::max(grid.tilesZ, 1);
  grid.border = (MakeConfig(settings).borderSize + 1) * settings.cellSize;

  // Polygon references are 32 bits: tile bits and polygon bits share 22, the rest is the salt.
  int tileBits = Log2Ceil(static_cast<unsigned int>(grid.tilesX * grid.tilesZ));
  int polyBits = 22 - tileBits;
  // Fewer than 8 bits would number under 256 polygons a tile, so grids of more than 16384 tiles
  // are refused. A 10 by 10 grid takes 7 bits and leaves 15, or 32768 polygons a tile.
  if (polyBits < 8) return report;

  std::vector<TileJob> jobs(static_cast<size_t>(grid.tilesX * grid.tilesZ));
  for (int z = 0; z < grid.tilesZ; ++z)
    for (int x = 0; x < grid.tilesX; ++x) {
      jobs[static_cast<size_t>(z * grid.tilesX + x)].x = x;
      jobs[static_cast<size_t>(z * grid.tilesX + x)].z = z;
    }
  AssignTriangles(input, grid, jobs);

  // Each worker draws the next index from this counter, so no job is built twice and slow tiles
  // don't hold up the others.
  std::atomic<size_t> next{0};
  auto worker = [&] {
    rcContext ctx(false);
    for (size_t i = next++; i < jobs.size(); i = next++)
      BuildTile(input, settings, grid, jobs[i], ctx);
  };
  // The calling thread works too, so a setting of 2 starts one extra thread.
  int threads = kHelperThreads ? std::clamp(settings.threads, 1, 16) : 1;
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t)
    pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool)
    t.join();

  dtNavMeshParams params{};
  rcVcopy(params.orig, &grid.bmin.x);
  params.tileWidth = grid.tileWorld;
  params.tileHeight = grid.tileWorld;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << polyBits;
  std::unique_ptr<dtNavMesh, DetourMeshDeleter> mesh(dtAllocNavMesh());
  bool ok = mesh && dtStatusSucceed(mesh->init(&params));
  // Tiles are added in grid order after all workers have joined, so the result doesn't depend on
  // which thread finished first.
  for (TileJob& job : jobs) {
    if (!job.data) continue;
    // DT_TILE_FREE_DATA passes the buffer to the mesh, which frees it later. A tile that is
    // refused stays ours and is freed below.
    if (ok && job.polygons <= params.maxPolys &&
        dtStatusSucceed(mesh->addTile(job.data, job.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      ++report.tiles;
      report.polygons += job.polygons;
      continue;
    }
    dtFree(job.data);
  }
  if (ok && report.tiles > 0) {
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    // 4096 is the size of the search's node pool; a search that runs out of nodes returns the best
    // partial path it has.
    if (query && dtStatusSucceed(query->init(mesh.get(), 4096))) {
      mesh_ = std::move(mesh);
      query_ = std::move(query);
      report.ok = true;
    }
  }
  report.milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return report;
}

// Half sizes of the box used to snap a path's start to the mesh; 0.8, 2.0, 0.8 by default.
glm::vec3 NavMesh::QueryExtents() const {
  return glm::vec3(settings_.agentRadius * 2.0f, settings_.agentHeight * 2.0f,
                   settings_.agentRadius * 2.0f);
}

NavPolyRef NavMesh::FindPoly(const glm::vec3& position, const glm::vec3& halfExtents,
                             glm::vec3& onMesh) const {
  if (!query_) return 0;
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(
          query_->findNearestPoly(&position.x, &halfExtents.x, filter_.get(), &ref, nearest)))
    return 0;
  // The search also succeeds when the box holds no polygon, leaving ref at 0; onMesh then keeps
  // the caller's value.
  if (ref != 0) onMesh = glm::vec3(nearest[0], nearest[1], nearest[2]);
  return ref;
}

bool NavMesh::FindNearest(const glm::vec3& position, float radius, NavHit& hit) const {
  hit = NavHit{};
  // Written as a negation so that a NaN radius is refused as well.
  if (!query_ || !(radius > 0.0f)) return false;
  glm::vec3 onMesh(0.0f);
  NavPolyRef ref = FindPoly(position, glm::vec3(radius), onMesh);
  if (ref == 0) return false;
  float distance = glm::distance(position, onMesh);
  if (distance > radius) return false;  // the search box reaches beyond the sphere
  hit.ref = ref;
  hit.position = onMesh;
  hit.distance = distance;
  return true;
}

bool NavMesh::FindPath(const glm::vec3& start, const glm::vec3& end, NavPath& path,
                       float endReach) const {
  path.Clear();
  if (!query_) return false;
  glm::vec3 from(0.0f), to(0.0f);
  NavPolyRef startRef = FindPoly(start, QueryExtents(), from);
  glm::vec3 endExtents(endReach, settings_.agentHeight * 2.0f, endReach);
  NavPolyRef endRef = FindPoly(end, endExtents, to);
  if (startRef == 0 || endRef == 0) return false;
  // Sized to the limit for Detour to fill, then cut to the real count below.
  path.polys.resize(kMaxPathPolys);
  int count = 0;
  dtStatus status = query_->findPath(startRef, endRef, &from.x, &to.x, filter_.get(),
                                     path.polys.data(), &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) {
    path.polys.clear();
    return false;
  }
  path.polys.resize(static_cast<size_t>(count));
  path.start = from;
  path.end = to;
  // Happens when the end can't be reached, and also when the corridor is longer than
  // kMaxPathPolys, since Detour then keeps its first part.
  if (path.polys.back() != endRef) {
    // Not reached: the path ends at the nearest point of its last polygon.
    float closest[3];
    query_->closestPointOnPoly(path.polys.back(), &to.x, closest, nullptr);
    path.end = glm::vec3(closest[0], closest[1], closest[2]);
    path.status = NavPath::Status::Partial;
  } else {
    path.status = dtStatusDetail(status, DT_PARTIAL_RESULT) ? NavPath::Status::Partial
                                                            : NavPath::Status::Complete;
  }
  return true;
}

// The first corner is `from` itself, clamped to the path's first polygon, and the last is the
// path's end if there is room for it. Returns how many corners were written, 0 on failure.
int NavMesh::StraightPath(const glm::vec3& from, const NavPath& path, glm::vec3* corners,
                          int maxCorners) const {
  if (!query_ || !path.Valid() || maxCorners <= 0) return 0;
  // Kept between calls so that frequent queries don't allocate each time.
  thread_local std::vector<float> points;
  points.resize(static_cast<size_t>(maxCorners) * 3);
  int count = 0;
  if (dtStatusFailed(query_->findStraightPath(&from.x, &path.end.x, path.polys.data(),
                                              static_cast<int>(path.polys.size()), points.data(),
                                              nullptr, nullptr, &count, maxCorners)))
    return 0;
  for (int i = 0; i < count; ++i)
    corners[i] = glm::vec3(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
  return count;
}

}  // namespace platform
