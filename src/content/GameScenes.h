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
// `runLanguage` (-1: none) is the language of this run from the command line, shown instead of
// the saved one and never saved.
std::shared_ptr<GameContent> RegisterGameScenes(platform::World& world, int runLanguage = -1);

}  // namespace acorn
