#pragma once

#include <string>

namespace platform {
class World;
}

namespace acorn {

// The game's state as one JSON document, for tests, scripts and bug reports. A field whose
// system is not part of the game yet is left out rather than faked.
std::string StateDumpJson(platform::World& world);

}  // namespace acorn
