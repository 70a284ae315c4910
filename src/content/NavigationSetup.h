#pragma once

#include "content/GameContent.h"
#include "platform/navigation/NavMesh.h"

namespace platform {
class World;
}

namespace acorn {

// What the forest's navigation mesh is made of: the ground and the boulders' tops to walk on;
// trunks, the house trees and the ponds blocked.
platform::NavBuildInput ForestNavInput(const GameContent& content);
platform::NavBuildSettings ForestNavSettings();
// Builds the mesh into the world's navigation system and logs how long it took.
platform::NavBuildReport BuildForestNavMesh(platform::World& world, const GameContent& content);

}  // namespace acorn
