#pragma once

#include "core/GameTypes.h"
#include "platform/core/Component.h"
#include "quests/IQuest.h"

namespace acorn {

class House;
class PlayerManager;
class QuestManager;
class QuestSpawner;

// What every quest shares: its four values, the common start (progress, target and texts on
// the HUD), the common reward and the common end (routines stopped, the quest's object gone).
class QuestBase : public platform::Component, public IQuest {
 public:
  bool completed() const override { return completed_; }
  int helpImageId() const override { return helpImageId_; }
  int curQuestProgress() const override { return curQuestProgress_; }
  void SetCurQuestProgress(int value) override { curQuestProgress_ = value; }
  int neededQuestProgress() const override { return neededQuestProgress_; }
  void SetNeededQuestProgress(int value) override { neededQuestProgress_ = value; }
  void Init() override;
  void Cancel() override;

 protected:
  explicit QuestBase(int classId) : helpImageId_(classId), classId_(classId) {}

  // ---- the start: progress and target, the texts, the quest's own routine
  virtual int StartProgress() { return 0; }
  virtual int StartTarget() = 0;
  virtual void WriteProgress();
  virtual void OnInit() {}

  // ---- the reward
  // Empties the progress text, grants the experience and reports the completion.
  void Complete(int reward);
  void CompleteAtTarget(int reward);
  // A quest of one step: the counted event completes it.
  void OneShot(QuestEvent e, QuestEvent counted, int reward);

  // ---- what quests read
  static PlayerManager* Player();
  static House* PlayerHouse();
  static QuestSpawner* Spawner();
  static QuestManager* Quests();
  static bool Winter();
  // The gate of most quests: nothing is offered before the player has a house.
  static bool NoHouseYet();
  static int ChildStage();
  void WriteFraction();
  void WriteTitle();

  bool completed_ = false;
  int helpImageId_;
  int curQuestProgress_ = 0;
  int neededQuestProgress_ = 0;
  int classId_;
};

}  // namespace acorn
