/*
 * Binds the static registry to one managers object that outlives scene loads, and later empties it
 * again; the manager slots themselves are filled elsewhere.
 */
#include "core/Managers.h"

#include "platform/core/World.h"

namespace acorn {

void Managers::Adopt(platform::GameObject& managersObject) {
  gameObject = &managersObject;
  managersObject.world().DontDestroyOnLoad(managersObject);
  helpVector2 = glm::vec2(0.0f);
  helpVector3 = glm::vec3(0.0f);
}

// The slots are static and outlast a game, so a newly added slot needs its reset here too.
void Managers::Clear() {
  windowManager = nullptr;
  playerManager = nullptr;
  questManager = nullptr;
  soundManager = nullptr;
  dataManager = nullptr;
  childManager = nullptr;
  seasonManager = nullptr;
  itemManager = nullptr;
  saveManager = nullptr;
  // Separate references from the manager slots above: nulling those leaves these set.
  quests = nullptr;
  screen = nullptr;
  seasons = nullptr;
  children = nullptr;
  items = nullptr;
  gameObject = nullptr;
  helpVector2 = glm::vec2(0.0f);
  helpVector3 = glm::vec3(0.0f);
}

}  // namespace acorn
