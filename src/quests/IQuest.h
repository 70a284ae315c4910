#pragma once

#include "core/GameTypes.h"

namespace acorn {

// What the quest spawner knows of a quest. Every quest class is a component that implements it;
// the spawner starts a fresh copy of a quest, forwards the game's events to it and asks the
// never-started instances of the quest manager whether each quest may be offered now.
class IQuest {
 public:
  virtual ~IQuest() = default;

  virtual bool completed() const = 0;
  // The row of the quest titles and help texts, and the index of the help pictures.
  virtual int helpImageId() const = 0;
  virtual int curQuestProgress() const = 0;
  virtual void SetCurQuestProgress(int value) = 0;
  virtual int neededQuestProgress() const = 0;
  virtual void SetNeededQuestProgress(int value) = 0;
  virtual void Init() = 0;
  virtual bool IsSatisfies() = 0;
  virtual void EventAction(QuestEvent e, int value1, int value2) = 0;
  virtual void Cancel() = 0;
};

}  // namespace acorn
