#include "family/ChildNeedsScript.h"

#include "core/GameMath.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/QuestEvents.h"
#include "core/SoundManager.h"
#include "family/ChildManager.h"
#include "family/ChildScript.h"
#include "platform/core/World.h"
#include "player/PlayerScript.h"
#include "ui/WindowGame.h"
#include "ui/WindowManager.h"
#include "world/SeasonManager.h"

namespace acorn {

namespace {

constexpr float kStep = 0.1f;
constexpr float kIdleStep = 1.0f;
constexpr float kThirstCheck = 0.5f;

WindowGame* Hud() {
  WindowManager* wm = Managers::windowManager.get();
  return wm ? wm->windowGame.get() : nullptr;
}

// States in which the child is not where its icon would hang: on the back, away, arriving.
bool Unseen(ChildState s) {
  return s == ChildState::BACK_SITTING || s == ChildState::DISABLED || s == ChildState::SUMMON ||
         s == ChildState::DISAPPEARING;
}

bool Winter() {
  SeasonManager* sm = Managers::seasonManager.get();
  return sm && sm->curSeason == Season::WINTER;
}

void Show(platform::ui::WidgetId widget, bool shown) {
  WindowManager* wm = Managers::windowManager.get();
  if (wm && wm->uiCanvas && wm->uiCanvas->Valid(widget)) wm->uiCanvas->SetActive(widget, shown);
}

}  // namespace

ChildManager* ChildNeedsScript::Manager() const {
  return Managers::childManager.get();
}

ChildScript* ChildNeedsScript::Child() const {
  return GetComponent<ChildScript>();
}

void ChildNeedsScript::Start() {
  StartRoutine(NeedsGen());
  StartRoutine(ChildThirst());
  StartRoutine(BarsActivity());
}

// ---------------------------------------------------------------- needs

bool ChildNeedsScript::IsSatisfied(ChildNeed need) const {
  ChildManager* cm = Manager();
  int stage = cm ? cm->childStage : 0;
  switch (need) {
    case ChildNeed::EAT_ACORN:
    case ChildNeed::EAT_BERRY:
    case ChildNeed::EAT_MUSHROOM:
      return stage > 0;
    case ChildNeed::ATTACK_MOUSE:
    case ChildNeed::ATTACK_SNAKE:
    case ChildNeed::ATTACK_BADGER:
      return stage == 2;
    case ChildNeed::DRINK:
      return isChildThirst && stage == 2;
    case ChildNeed::SLEEP:
    case ChildNeed::NONE:
      return false;
  }
  return false;
}

void ChildNeedsScript::ReportProgress(ChildNeed need) {
  if (need == ChildNeed::NONE) return;
  if (need == ChildNeed::DRINK) isChildThirst = false;
  bool current = need == curNeed;
  ChildManager* cm = Manager();
  float multiplier = 1.0f;
  if (current) {
    if (SoundManager* sound = Managers::soundManager.get())
      sound->PlayAudioClip(SoundIndex::CHILD_NEED);
    SendQuestEvent(QuestEvent::CHILD_GROW_ACTION, 0, 0);
    multiplier = cm ? cm->childNeedMultiplier : 1.0f;
    curNeed = ChildNeed::NONE;
  }
  if (!cm) return;
  auto index = static_cast<size_t>(need);
  float base = index < cm->progressForNeeds.size() ? cm->progressForNeeds[index] : 0.0f;
  cm->AddStageProgress(static_cast<float>(TruncToInt(multiplier * base)), current);
}

bool ChildNeedsScript::IconKnown() const {
  WindowGame* hud = Hud();
  return hud && hud->canvas && hud->canvas->Valid(hud->childIconImage);
}

bool ChildNeedsScript::Accepts(int candidate, ChildNeed previous) {
  float r = world().random().Value();
  auto index = static_cast<size_t>(candidate);
  float chance = index < childNeedChance.size() ? childNeedChance[index] : 0.0f;
  auto need = static_cast<ChildNeed>(candidate);
  return r <= chance && IsSatisfied(need) && need != previous;
}

void ChildNeedsScript::ShowNeedIcon() {
  if (curNeed == ChildNeed::NONE || !IconKnown()) return;
  WindowGame* hud = Hud();
  if (hud->childBarInside.IsEnable()) return;
  ChildManager* cm = Manager();
  if (!cm || Unseen(cm->state)) return;
  hud->ChildNeedUpdate();
}

platform::Routine ChildNeedsScript::NeedsGen() {
  ChildNeed previous = ChildNeed::NONE;
  for (;;) {
    ChildManager* cm = Manager();
    if (!cm || cm->childStage == 0) {
      co_await platform::Wait::Seconds(kIdleStep);
      continue;
    }
    bool expired = childNeedUpdateCooldown >= childNeedUpdateInterval;
    if (IconKnown() && (curNeed == ChildNeed::NONE || expired)) {
      childNeedUpdateCooldown = 0.0f;
      Show(Hud()->childIconImage, false);
      int candidate = world().random().Range(0, kNeedCount);
      co_await platform::Wait::NextFrame();
      // A child that left meanwhile has nothing left to wish for.
      while (Manager() && Manager()->childStage > 0 && !Accepts(candidate, previous)) {
        candidate = world().random().Range(0, kNeedCount);
        co_await platform::Wait::NextFrame();
      }
      if (Manager() && Manager()->childStage > 0) {
        curNeed = static_cast<ChildNeed>(candidate);
        previous = curNeed;
        co_await platform::Wait::Seconds(childNeedPause);
      }
    }
    ShowNeedIcon();
    if (childNeedUpdateCooldown < childNeedUpdateInterval) childNeedUpdateCooldown += kStep;
    co_await platform::Wait::Seconds(kStep);
  }
}

// ---------------------------------------------------------------- thirst

platform::Routine ChildNeedsScript::ChildThirst() {
  for (;;) {
    if (!isChildThirst) {
      co_await platform::Wait::Seconds(childThirstInterval);
      isChildThirst = true;
    } else {
      co_await platform::Wait::Seconds(kThirstCheck);
    }
  }
}

// ---------------------------------------------------------------- the HUD

platform::Routine ChildNeedsScript::BarsActivity() {
  for (;;) {
    BarsActivityStep();
    co_await platform::Wait::Seconds(kStep);
  }
}

void ChildNeedsScript::BarsActivityStep() {
  ChildManager* cm = Manager();
  WindowGame* hud = Hud();
  WindowManager* wm = Managers::windowManager.get();
  PlayerManager* pm = Managers::playerManager.get();
  if (!cm || !hud || !hud->canvas || !wm || !pm) return;
  int stage = cm->childStage;
  ChildState s = cm->state;
  if (stage == 0 || Winter() || stage > 2) {
    hud->childBarInside.IsEnable(false);
    hud->childBarOutside.IsEnable(false);
    Show(hud->childCallButton, false);
    Show(hud->childUncallButton, false);
    Show(hud->childEatButton, false);
    wm->HideChildSpecialButton();
    // A child that has left takes its wish bubble along: left up, it hung over the empty
    // spot where the grown child said goodbye.
    if (stage == 0 || stage > 2) Show(hud->childIconBillboard, false);
    return;
  }
  if (stage == 1) {
    Show(hud->childIconBillboard, s == ChildState::NEST_SITTING);
    return;
  }
  if (pm->insideHouse) {
    hud->childBarInside.IsEnable(s == ChildState::NEST_SITTING);
    hud->childBarOutside.IsEnable(false);
    Show(hud->childCallButton, false);
    Show(hud->childUncallButton, false);
    Show(hud->childIconBillboard, false);
    return;
  }
  hud->childBarInside.IsEnable(false);
  PlayerScript* player = pm->playerScript.get();
  if (!player || !player->childButtonsEnable) {
    Show(hud->childCallButton, false);
    Show(hud->childUncallButton, false);
    return;
  }
  Show(hud->childIconBillboard, !Unseen(s));
  bool atHome = s == ChildState::DISABLED;
  bool inNest = s == ChildState::NEST_SITTING;
  Show(hud->childCallButton, atHome);
  Show(hud->childUncallButton, !atHome && !inNest);
  hud->childBarOutside.IsEnable(!atHome && !inNest);
}

}  // namespace acorn
