#include "content/ManagersInitializer.h"

#include <string>

#include "core/DataManager.h"
#include "core/Managers.h"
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

// Finds the active object named after the manager's class and fills its slot, and the slot of
// the interface the model reaches it by, before initialising it: a manager's Init may already
// reach the others through the registry. A missing manager is a broken start-up scene: say so
// plainly and carry on without it.
template <class T, class... Views>
T* InitManager(platform::World& world, const char* name, platform::Ref<T>& slot,
               platform::Ref<Views>&... views) {
  platform::GameObject* object = world.Find(name);
  T* manager = object ? object->GetComponent<T>() : nullptr;
  slot = manager;
  ((views = manager), ...);
  if (!manager) {
    world.log().Failure(std::string("Start-up: no active object \"") + name +
                        "\" with its manager component");
    return nullptr;
  }
  manager->Init();
  return manager;
}

}  // namespace

void ManagersInitializer::Awake() {
  Managers::Adopt(gameObject());
  platform::World& w = world();
  InitManager(w, "WindowManager", Managers::windowManager);
  InitManager(w, "PlayerManager", Managers::playerManager);
  InitManager(w, "QuestManager", Managers::questManager);
  InitManager(w, "SoundManager", Managers::soundManager);
  InitManager(w, "DataManager", Managers::dataManager);
  InitManager(w, "ChildManager", Managers::childManager, Managers::children);
  InitManager(w, "SeasonManager", Managers::seasonManager);
  InitManager(w, "ItemManager", Managers::itemManager, Managers::items);
  InitManager(w, "SaveManager", Managers::saveManager);
  if (PlayerManager* pm = Managers::playerManager.get(); pm && pm->gpScript)
    pm->gpScript->Authenticate();
}

}  // namespace acorn
