#include "quests/QuestManager.h"

#include "quests/QuestSpawner.h"

namespace acorn {

void QuestManager::Init() {
  questHelpers.assign(questHelpersObj.size(), nullptr);
  for (size_t i = 0; i < questHelpersObj.size(); ++i) {
    if (platform::GameObject* helper = questHelpersObj[i].get())
      questHelpers[i] = helper->GetComponent<IQuest>();
  }
  questSpawner = GetComponent<QuestSpawner>();
}

bool QuestManager::IsSatisfies(int position) const {
  if (position < 0 || position >= Count()) return false;
  IQuest* quest = questHelpers[static_cast<size_t>(position)];
  return quest && quest->IsSatisfies();
}

}  // namespace acorn
