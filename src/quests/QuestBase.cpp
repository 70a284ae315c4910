/*
 * Carries a quest from Init to Complete or Cancel and gives its subclasses null-tolerant access to
 * the player, house, season and spawner. Subclasses supply the start values and react to events or
 * run routines; text and results go to the spawner.
 */
#include "quests/QuestBase.h"

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/core/World.h"
#include "quests/QuestManager.h"
#include "quests/QuestSpawner.h"
#include "world/House.h"
#include "world/SeasonManager.h"

namespace acorn {

// Progress and target are set before anything is written, and OnInit comes last so that routines
// started there find both ready.
void QuestBase::Init() {
  completed_ = false;
  helpImageId_ = classId_;
  curQuestProgress_ = StartProgress();
  neededQuestProgress_ = StartTarget();
  WriteProgress();
  WriteTitle();
  OnInit();
}

void QuestBase::Cancel() {
  StopAllRoutines();
  // The spawner is told while this object still exists; its destruction follows.
  if (QuestSpawner* spawner = Spawner()) spawner->ClearCurQuest(this);
  world().Destroy(gameObject());
}

void QuestBase::WriteProgress() {
  WriteFraction();
}

void QuestBase::WriteFraction() {
  if (QuestSpawner* spawner = Spawner())
    spawner->WriteFraction(curQuestProgress_, neededQuestProgress_);
}

void QuestBase::WriteTitle() {
  if (QuestSpawner* spawner = Spawner()) spawner->WriteTitle(helpImageId_);
}

// Experience is paid even without a spawner. completed_ is set before QuestCompleted, so the
// spawner already finds the quest finished when it is called.
void QuestBase::Complete(int reward) {
  QuestSpawner* spawner = Spawner();
  if (spawner) spawner->SetProgressText("");
  if (PlayerManager* player = Player()) player->ExpGain(reward);
  completed_ = true;
  if (spawner) spawner->QuestCompleted(reward, true);
}

void QuestBase::CompleteAtTarget(int reward) {
  curQuestProgress_ = neededQuestProgress_;
  Complete(reward);
}

void QuestBase::OneShot(QuestEvent e, QuestEvent counted, int reward) {
  if (e != counted) return;
  CompleteAtTarget(reward);
}

PlayerManager* QuestBase::Player() {
  return Managers::playerManager.get();
}

House* QuestBase::PlayerHouse() {
  PlayerManager* player = Player();
  return player ? player->house.get() : nullptr;
}

QuestManager* QuestBase::Quests() {
  return Managers::questManager.get();
}

// Null when either link is absent, so callers must check.
QuestSpawner* QuestBase::Spawner() {
  QuestManager* quests = Quests();
  return quests ? quests->questSpawner.get() : nullptr;
}

bool QuestBase::Winter() {
  SeasonManager* seasons = Managers::seasonManager.get();
  return seasons && seasons->curSeason == Season::WINTER;
}

// Without a quest manager this is false, and the quest isn't held back.
bool QuestBase::NoHouseYet() {
  QuestManager* quests = Quests();
  return quests && quests->NoHouseYet();
}

// A missing spawner or unset callback reads as stage 0.
int QuestBase::ChildStage() {
  QuestSpawner* spawner = Spawner();
  return spawner && spawner->links.childStage ? spawner->links.childStage() : 0;
}

}  // namespace acorn
