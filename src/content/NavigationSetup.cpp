/*
 * Turns the forest plan into the input of a navigation mesh and runs the build. Ground cells and
 * rock meshes go in as triangles, while trees, houses and ponds go in as upright blockers made of
 * a base point, a radius and a height. The content's library and plan must be filled beforehand,
 * since everything is read from them.
 */
#include "content/NavigationSetup.h"

#include <cstdio>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/ChosenValues.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/services/Log.h"

namespace acorn {

namespace {

// Neighbouring samples form the cells, so 3 by 3 samples give 4 cells and 8 triangles. Fewer than
// two rows or columns give none.
void AddGround(platform::NavBuildInput& in, const TerrainHeights& t) {
  auto at = [&](int c, int r) {
    return glm::vec3(t.originX + c * t.spacing, t.Sample(c, r), t.originZ + r * t.spacing);
  };
  // The same halves as the physics ground: each cell split from (c + 1, r) to (c, r + 1).
  for (int r = 0; r + 1 < t.rows; ++r)
    for (int c = 0; c + 1 < t.columns; ++c) {
      // Both triangles are wound so that their normals point up; reversed, Recast would take the
      // ground for an underside and not walk on it.
      in.AddTriangle(at(c, r), at(c, r + 1), at(c + 1, r));
      in.AddTriangle(at(c + 1, r), at(c, r + 1), at(c + 1, r + 1));
    }
}

void AddRock(platform::NavBuildInput& in, const platform::MeshData& mesh, const ForestSpot& spot) {
  glm::quat yaw = glm::angleAxis(glm::radians(spot.yaw), glm::vec3(0.0f, 1.0f, 0.0f));
  // Taken before the rock's vertices are appended, because its indices count from 0: with 100
  // vertices already present, index 2 becomes 102.
  int base = static_cast<int>(in.vertices.size());
  for (const glm::vec3& p : mesh.positions)
    in.vertices.push_back(spot.position + yaw * (p * spot.scale));
  // Our meshes wind their outside counter-clockwise, which is the side Recast walks on.
  for (uint32_t index : mesh.indices)
    in.triangles.push_back(base + static_cast<int>(index));
}

}  // namespace

platform::NavBuildSettings ForestNavSettings() {
  platform::NavBuildSettings s;
  s.cellSize = chosen::kNavCellSize;
  s.cellHeight = chosen::kNavCellHeight;
  s.agentRadius = chosen::kNavAgentRadius;
  s.agentHeight = chosen::kNavAgentHeight;
  s.agentMaxClimb = chosen::kNavMaxClimb;
  s.agentMaxSlope = chosen::kNavMaxSlope;
  s.tileSize = chosen::kNavTileSize;
  s.threads = chosen::kNavBuildThreads;
  return s;
}

platform::NavBuildInput ForestNavInput(const GameContent& content) {
  platform::NavBuildInput in;
  const AssetLibrary& library = content.library();
  const ForestPlan& plan = content.plan();
  AddGround(in, library.Terrain());
  for (const ForestSpot& rock : plan.rocks) {
    platform::MeshRef mesh = content.Mesh("rock_" + std::to_string(rock.variant));
    // A rock without mesh data is left out, and the ground beneath it stays walkable.
    if (mesh && mesh->data) AddRock(in, *mesh->data, rock);
  }
  const auto& trees = library.Trees();
  for (const ForestSpot& tree : plan.trees) {
    // The variant indexes the list directly, so it must be a valid position in the library's
    // trees.
    const TreeModel& model = trees[static_cast<size_t>(tree.variant)];
    // The base is sunk by 1 so that the blocker still cuts the ground on a slope; a height of 8
    // then ends 7 above the tree's position.
    in.blockers.push_back({tree.position - glm::vec3(0.0f, 1.0f, 0.0f),
                           model.trunkRadius * tree.scale, model.height * tree.scale});
  }
  const HollowModel& hollow = library.Hollow();
  for (const ForestSpot& house : plan.houses)
    in.blockers.push_back(
        {house.position - glm::vec3(0.0f, 1.0f, 0.0f), hollow.outerRadius, hollow.height});
  // Reaches from 3 below the pond's centre to 3 above it, and the margin keeps paths off the edge
  // of the water.
  for (const PondWater& pond : plan.ponds)
    in.blockers.push_back(
        {pond.centre - glm::vec3(0.0f, 3.0f, 0.0f), pond.radius + chosen::kNavPondMargin, 6.0f});
  return in;
}

platform::NavBuildReport BuildForestNavMesh(platform::World& world, const GameContent& content) {
  platform::NavBuildReport report =
      platform::NavMeshSystem::Of(world).Build(ForestNavInput(content), ForestNavSettings());
  char line[160];
  std::snprintf(line, sizeof line, "Navigation mesh %s in %.1f ms: %d tiles, %d polygons",
                report.ok ? "built" : "FAILED", report.milliseconds, report.tiles, report.polygons);
  // A failed build is logged too and reported through the returned value, so callers have to look
  // at its ok field.
  world.log().Write(line);
  return report;
}

}  // namespace acorn
