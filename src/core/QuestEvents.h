#pragma once

#include "core/GameTypes.h"
#include "platform/core/Component.h"

namespace acorn {

// What receives the quest events: the quest spawner, which hands each to the running quest.
class IQuestEventSink : public platform::Component {
 public:
  virtual void SendQuestEvent(QuestEvent e, int value1, int value2) = 0;
};

// What every part of the game that does something a quest may count calls: the event reaches
// the running quest at once, or is dropped when none runs (or before the quests exist).
void SendQuestEvent(QuestEvent e, int value1 = 0, int value2 = 0);

}  // namespace acorn
