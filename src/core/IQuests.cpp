/*
 * Hands events to the quest sink, looked up afresh each call.
 */
#include "core/IQuests.h"

#include "core/Managers.h"

namespace acorn {

void SendQuestEvent(QuestEvent e, int value1, int value2) {
  if (IQuests* sink = Managers::quests.get()) sink->SendQuestEvent(e, value1, value2);
}

}  // namespace acorn
