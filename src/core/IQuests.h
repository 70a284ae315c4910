#pragma once

#include <optional>

#include "core/GameTypes.h"
#include "platform/core/Component.h"

namespace acorn {

// The quests as the rest of the game sees them: the events a quest may count, the running
// quest to save and to resume, and its end at a season change. The quest spawner implements
// it; the game reaches it as Managers::quests.
class IQuests : public platform::Component {
 public:
  struct Running {
    int index = -1;  // the quest's position in the list
    int progress = 0;
    int needed = 0;
  };

  virtual void SendQuestEvent(QuestEvent e, int value1, int value2) = 0;
  virtual bool QuestRunning() const = 0;
  virtual std::optional<Running> RunningQuest() const = 0;
  virtual int QuestCount() const = 0;
  // Restores a saved running quest, or prepares the first or the next one.
  virtual void LoadQuest(int index, int curProgress, int neededProgress) = 0;
  virtual void PrepareFirst() = 0;
  virtual void Prepare() = 0;
  // The new forest starts without the old season's quest and without its reward.
  virtual void DropForSeasonChange() = 0;
};

// What every part of the game that does something a quest may count calls: the event reaches
// the running quest at once, or is dropped when none runs (or before the quests exist).
void SendQuestEvent(QuestEvent e, int value1 = 0, int value2 = 0);

}  // namespace acorn
