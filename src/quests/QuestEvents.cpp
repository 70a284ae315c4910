/*
 * Passes a quest event on to the spawner found through the quest manager; with either of them
 * missing it does nothing.
 */
#include "quests/QuestEvents.h"

#include "core/Managers.h"
#include "quests/QuestManager.h"
#include "quests/QuestSpawner.h"

namespace acorn {

void SendQuestEvent(QuestEvent e, int value1, int value2) {
  QuestManager* quests = Managers::questManager.get();
  QuestSpawner* spawner = quests ? quests->questSpawner.get() : nullptr;
  if (spawner) spawner->SendQuestEvent(e, value1, value2);
}

}  // namespace acorn
