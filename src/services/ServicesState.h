#pragma once

namespace platform {
class JsonWriter;
class World;
}  // namespace platform

namespace acorn {

// The break, the statistics and the outside services in the game's state document.
void WriteServicesState(platform::JsonWriter& json, platform::World& world);

}  // namespace acorn
