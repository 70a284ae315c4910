#pragma once

namespace platform {
class World;
}

namespace acorn {

// Registers every scene of the game in build order; build index 0 starts the game.
void RegisterGameScenes(platform::World& world);

}  // namespace acorn
