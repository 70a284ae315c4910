#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "content/meshes/TerrainGenerator.h"
#include "platform/render/MeshData.h"

namespace acorn {

// The look of the ground, vertex by vertex: how much of each kind of ground lies there (grass,
// earth, moss, rock: the mesh's extras, which weigh the four patterns of the ground's texture)
// and the colour under the patterns. The kinds follow the slope and noise at several sizes, so
// from a glide the ground varies over tens of metres and nothing repeats; paths are worn round
// the houses' doors and along the ponds' banks. In winter the same weights weigh the snow's
// patterns (powder, wind ripples, soft lumps, rock), the colours are snow, drifts and blue
// hollows, never the dark of bare earth.
struct GroundWear {
  std::vector<glm::vec2> houses;  // world x, z of each house
};

void PaintGround(platform::MeshData& ground, const TerrainHeights& heights, const GroundWear& wear,
                 bool winter, uint32_t seed);

}  // namespace acorn
