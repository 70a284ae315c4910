/*
 * Sets up the quest system on one object: a manager, a spawner, a display joined to them when the
 * spawner is ready, and two parallel lists with one object per quest position. One switch decides
 * which quest class a position stands for, and it runs twice per position, so the template and its
 * availability twin carry the same quest with the same settings. The position's number is also its
 * index in both lists.
 */
#include "content/QuestSetup.h"

#include <iterator>
#include <string>

#include "content/ChosenValues.h"
#include "core/Managers.h"
#include "quests/ChildGrowQuest.h"
#include "quests/ChildQuest.h"
#include "quests/CollectBerryQuest.h"
#include "quests/CollectCornQuest.h"
#include "quests/CollectFood.h"
#include "quests/CollectMushroomQuest.h"
#include "quests/CraftNest.h"
#include "quests/ExploreQuest.h"
#include "quests/FindHome.h"
#include "quests/GetWarmQuest.h"
#include "quests/GoldCornQuest.h"
#include "quests/Hungry.h"
#include "quests/HuntBadgerQuest.h"
#include "quests/HuntMouseQuest.h"
#include "quests/HuntSnakeQuest.h"
#include "quests/HuntSquirrelQuest.h"
#include "quests/IceCornQuest.h"
#include "quests/QuestManager.h"
#include "quests/QuestSpawner.h"
#include "quests/RepairNestQuest.h"
#include "quests/Sleep.h"
#include "quests/ThirstQuest.h"
#include "quests/WifeQuest.h"
#include "quests/WinterPrepareQuest.h"
#include "ui/QuestHud.h"
#include "ui/WindowManager.h"

namespace acorn {

namespace {

using platform::GameObject;

// Replaces the quest's list of requirements with the after-nest quests. It takes the common base,
// so it serves the squirrel, snake and badger hunts alike; the mouse hunt is added without it.
void AfterNest(RequiredListQuest& quest) {
  quest.requireComplete.assign(std::begin(chosen::kQuestsAfterNest),
                               std::end(chosen::kQuestsAfterNest));
}

// The quest of one position on one object, with its scene settings.
void AddQuest(GameObject& object, chosen::QuestPosition position) {
  using P = chosen::QuestPosition;
  // There is no default branch, so a compiler that checks enum switches can point out a position
  // that was added to the enum but not here.
  switch (position) {
    case P::FindHome:
      object.AddComponent<FindHome>();
      break;
    case P::CraftNest:
      object.AddComponent<CraftNest>();
      break;
    case P::Sleep:
      object.AddComponent<Sleep>();
      break;
    case P::Hungry:
      object.AddComponent<Hungry>();
      break;
    case P::HuntSquirrelQuest:
      AfterNest(object.AddComponent<HuntSquirrelQuest>());
      break;
    case P::CollectFood:
      object.AddComponent<CollectFood>();
      break;
    case P::WifeQuest:
      object.AddComponent<WifeQuest>();
      break;
    case P::ChildQuest:
      object.AddComponent<ChildQuest>();
      break;
    case P::GoldCornQuest:
      object.AddComponent<GoldCornQuest>();
      break;
    case P::ExploreQuest:
      object.AddComponent<ExploreQuest>();
      break;
    case P::RepairNestQuest:
      object.AddComponent<RepairNestQuest>();
      break;
    case P::HuntMouseQuest:
      object.AddComponent<HuntMouseQuest>();
      break;
    case P::HuntSnakeQuest:
      AfterNest(object.AddComponent<HuntSnakeQuest>());
      break;
    case P::CollectBerryQuest:
      object.AddComponent<CollectBerryQuest>();
      break;
    case P::CollectCornQuest:
      object.AddComponent<CollectCornQuest>();
      break;
    case P::CollectMushroomQuest:
      object.AddComponent<CollectMushroomQuest>();
      break;
    case P::ThirstQuest:
      object.AddComponent<ThirstQuest>();
      break;
    case P::ChildGrowQuest:
      object.AddComponent<ChildGrowQuest>();
      break;
    case P::WinterPrepareQuest:
      object.AddComponent<WinterPrepareQuest>();
      break;
    case P::GetWarmQuest:
      object.AddComponent<GetWarmQuest>();
      break;
    case P::HuntBadgerQuest:
      AfterNest(object.AddComponent<HuntBadgerQuest>());
      break;
    case P::IceCornQuest:
      object.AddComponent<IceCornQuest>();
      break;
    case P::Count:
      break;
  }
}

}  // namespace

void BuildQuestManager(GameObject& questManagerObject) {
  auto& manager = questManagerObject.AddComponent<QuestManager>();
  auto& spawner = questManagerObject.AddComponent<QuestSpawner>();
  platform::Ref<QuestHud> hud(&questManagerObject.AddComponent<QuestHud>());
  // The display is held by a checked reference, and the window manager is looked up when the
  // spawner reports in, not now. If either is missing at that moment, the binding is skipped.
  manager.links.spawnerReady = [hud](QuestSpawner& s) {
    WindowManager* windows = Managers::windowManager.get();
    if (hud && windows) hud->Bind(s, *windows);
  };
  spawner.questSpawnChances.assign(std::begin(chosen::kQuestSpawnChances),
                                   std::end(chosen::kQuestSpawnChances));
  // Inactive, so that neither the templates nor the availability instances ever run.
  GameObject& prefabs = questManagerObject.CreateChild("QuestPrefabs");
  GameObject& helpers = questManagerObject.CreateChild("QuestHelpers");
  // Switched off before the loop adds any quest, so no quest component is made under an active
  // parent.
  prefabs.SetActive(false);
  helpers.SetActive(false);
  for (int i = 0; i < chosen::kQuestPositions; ++i) {
    auto position = static_cast<chosen::QuestPosition>(i);
    GameObject& prefab = prefabs.CreateChild("Quest" + std::to_string(i));
    GameObject& helper = helpers.CreateChild("Quest" + std::to_string(i));
    AddQuest(prefab, position);
    AddQuest(helper, position);
    // The template is switched off in its own right as well, while the helper is off through its
    // parent alone. Both are then appended in the same pass: position 3 becomes Quest3 under each
    // parent and index 3 in each list.
    prefab.SetActive(false);
    manager.questPrefabs.emplace_back(&prefab);
    manager.questHelpersObj.emplace_back(&helper);
  }
}

}  // namespace acorn
