#include "core/Managers.h"

#include <string>

#include "core/DataManager.h"
#include "core/PlayerManager.h"
#include "core/SaveManager.h"
#include "core/SoundManager.h"
#include "family/ChildManager.h"
#include "platform/core/World.h"
#include "quests/QuestManager.h"
#include "services/GPScript.h"
#include "ui/WindowManager.h"
#include "world/ItemManager.h"
#include "world/SeasonManager.h"

namespace acorn {

namespace {

// Finds the active object named after the manager's class and initialises its component. A
// missing manager is a broken start-up scene: say so plainly and carry on without it.
template <class T>
T* InitManager(platform::World& world, const char* name, platform::Ref<T>& slot) {
  platform::GameObject* object = world.Find(name);
  T* manager = object ? object->GetComponent<T>() : nullptr;
  slot = manager;
  if (!manager) {
    world.log().Failure(std::string("Start-up: no active object \"") + name +
                        "\" with its manager component");
    return nullptr;
  }
  manager->Init();
  return manager;
}

}  // namespace

void Managers::Init(platform::GameObject& managersObject) {
  platform::World& world = managersObject.world();
  gameObject = &managersObject;
  world.DontDestroyOnLoad(managersObject);
  InitManager(world, "WindowManager", windowManager);
  InitManager(world, "PlayerManager", playerManager);
  InitManager(world, "QuestManager", questManager);
  InitManager(world, "SoundManager", soundManager);
  InitManager(world, "DataManager", dataManager);
  InitManager(world, "ChildManager", childManager);
  InitManager(world, "SeasonManager", seasonManager);
  InitManager(world, "ItemManager", itemManager);
  InitManager(world, "SaveManager", saveManager);
  if (PlayerManager* pm = playerManager.get(); pm && pm->gpScript) pm->gpScript->Authenticate();
  helpVector2 = glm::vec2(0.0f);
  helpVector3 = glm::vec3(0.0f);
}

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
  quests = nullptr;
  screen = nullptr;
  seasons = nullptr;
  gameObject = nullptr;
  helpVector2 = glm::vec2(0.0f);
  helpVector3 = glm::vec3(0.0f);
}

}  // namespace acorn
