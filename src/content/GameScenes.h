#pragma once

#include <memory>

namespace platform {
class World;
}

namespace acorn {

class GameContent;

// Registers every scene of the game in build order; build index 0 starts the game. Returns the
// content the scenes share (made by the first scene that needs it), so a window can find the
// pictures the widgets name.
std::shared_ptr<GameContent> RegisterGameScenes(platform::World& world);

}  // namespace acorn
