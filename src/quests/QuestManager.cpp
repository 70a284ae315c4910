/*
 * Ties each quest position to the never-started instance that answers for it, then publishes the
 * spawner and hands it to the link. Init must run before any availability question, because until
 * then the list is empty and every position reads false.
 */
#include "quests/QuestManager.h"

#include "core/Managers.h"
#include "quests/QuestSpawner.h"

namespace acorn {

void QuestManager::Init() {
  questHelpers.assign(questHelpersObj.size(), nullptr);
  for (size_t i = 0; i < questHelpersObj.size(); ++i) {
    // An empty slot stays null instead of being skipped, so later positions keep their index.
    if (platform::GameObject* helper = questHelpersObj[i].get())
      questHelpers[i] = helper->GetComponent<IQuest>();
  }
  questSpawner = GetComponent<QuestSpawner>();
  Managers::quests = questSpawner.get();
  // The window manager is initialised first: the HUD's quest widgets exist by now.
  if (questSpawner && links.spawnerReady) links.spawnerReady(*questSpawner);
}

bool QuestManager::IsSatisfies(int position) const {
  if (position < 0 || position >= Count()) return false;
  IQuest* quest = questHelpers[static_cast<size_t>(position)];
  return quest && quest->IsSatisfies();
}

}  // namespace acorn
