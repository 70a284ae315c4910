#include "content/GameScenes.h"

#include "platform/core/World.h"

namespace acorn {

void RegisterGameScenes(platform::World& world) {
  world.sceneRegistry().Register("Preload", [](platform::Scene&) {});
}

}  // namespace acorn
