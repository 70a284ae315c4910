#pragma once

// Shared by the files of PlayerScript only: the managers it reaches and small tests of a pause.

#include <algorithm>
#include <initializer_list>

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/ScreenState.h"
#include "core/SoundManager.h"
#include "family/ChildManager.h"
#include "quests/QuestManager.h"

namespace acorn::player_script {

inline constexpr float kTick = 0.1f;
inline constexpr int kRespawnSleep = 100;

inline PlayerManager* Player() {
  return Managers::playerManager.get();
}

inline bool IsPause(ActionPauseType p, std::initializer_list<ActionPauseType> kinds) {
  return std::find(kinds.begin(), kinds.end(), p) != kinds.end();
}

inline bool ShowsProgress(ActionPauseType p) {
  return IsPause(p, {ActionPauseType::EAT, ActionPauseType::DRINKING, ActionPauseType::DIGGING});
}

inline IGameHud* Hud() {
  ScreenState* wm = Managers::screen.get();
  return wm ? wm->Hud() : nullptr;
}

inline void PlaySound(SoundIndex index) {
  if (SoundManager* sound = Managers::soundManager.get()) sound->PlayAudioClip(index);
}

inline ChildManager* Family() {
  return Managers::childManager.get();
}

inline bool HaveChild() {
  ChildManager* cm = Family();
  return cm && cm->childStage > 0;
}

// The mate can be taken now: the family quest's own condition.
inline bool MateQuestOpen() {
  QuestManager* qm = Managers::questManager.get();
  if (!qm) return false;
  auto i = static_cast<size_t>(QuestManager::kWifeQuestPosition);
  return i < qm->questHelpers.size() && qm->questHelpers[i] && qm->questHelpers[i]->IsSatisfies();
}

}  // namespace acorn::player_script
