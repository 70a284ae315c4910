#pragma once

#include <vector>

#include "platform/render/MeshData.h"

namespace acorn {

// Cuts a ground mesh into perSide x perSide square tiles over its extent in x and z, each
// triangle going to the tile that holds its middle, so the renderer draws only the tiles in
// view. Together the tiles hold every triangle once; shared vertices are copied into each tile
// that uses them. Tiles left empty are dropped.
std::vector<platform::MeshData> SplitIntoGroundTiles(const platform::MeshData& mesh, int perSide);

}  // namespace acorn
