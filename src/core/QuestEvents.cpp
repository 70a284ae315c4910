/*
 * Passes quest events straight to the registered sink, if there is one.
 */
#include "core/QuestEvents.h"

#include "core/Managers.h"

namespace acorn {

void SendQuestEvent(QuestEvent e, int value1, int value2) {
  if (IQuestEventSink* sink = Managers::questEvents.get()) sink->SendQuestEvent(e, value1, value2);
}

}  // namespace acorn
