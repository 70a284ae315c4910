/*
 * Three endless routines, started together in Start, run side by side: one draws wishes, one
 * brings thirst back, one refreshes the HUD. They share the component's fields and read the stage
 * and state kept by ChildManager. When the child has eaten or drunk, ReportProgress clears the
 * matching wish or thirst, and the routines notice it at a later step. The progress itself is
 * handed on to ChildManager. The manager and the HUD are looked up anew by each method, so a step
 * copes with either being absent.
 */
#include "family/ChildNeedsScript.h"

#include "core/GameMath.h"
#include "core/IGameHud.h"
#include "core/IQuests.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/ScreenState.h"
#include "core/SoundManager.h"
#include "family/ChildManager.h"
#include "family/ChildScript.h"
#include "platform/core/World.h"
#include "player/PlayerScript.h"
#include "world/SeasonManager.h"

namespace acorn {

namespace {

constexpr float kStep = 0.1f;
constexpr float kIdleStep = 1.0f;
constexpr float kThirstCheck = 0.5f;

IGameHud* Hud() {
  ScreenState* wm = Managers::screen.get();
  return wm ? wm->Hud() : nullptr;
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

using Widget = IGameHud::ChildWidget;
using Bar = IGameHud::ChildBar;

void Show(Widget widget, bool shown) {
  if (IGameHud* hud = Hud()) hud->ShowChildWidget(widget, shown);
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
  // Eating counts from stage 1 on, hunting and drinking only at stage 2. DRINK also needs the
  // child to be thirsty at the moment of the draw. SLEEP is refused at each stage, so a draw that
  // lands on it is repeated. Without a manager the stage reads as 0 and no need can be met.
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
  // Any reported need adds its progress, but only the current wish earns the multiplier, the sound
  // and the quest event. A drink ends the thirst even when drinking was not the wish.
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
    // An empty wish lets NeedsGen draw the next one without waiting for the interval to run out.
    curNeed = ChildNeed::NONE;
  }
  if (!cm) return;
  auto index = static_cast<size_t>(need);
  // The product is cut to a whole number: with the default multiplier of 3, a base of 2.5 gives 7
  // for the current wish and 2 otherwise. A need past the end of the table adds 0.
  float base = index < cm->progressForNeeds.size() ? cm->progressForNeeds[index] : 0.0f;
  cm->AddStageProgress(static_cast<float>(TruncToInt(multiplier * base)), current);
}

bool ChildNeedsScript::IconKnown() const {
  IGameHud* hud = Hud();
  return hud && hud->ChildIconKnown();
}

bool ChildNeedsScript::Accepts(int candidate, ChildNeed previous) {
  float r = world().random().Value();
  auto index = static_cast<size_t>(candidate);
  float chance = index < childNeedChance.size() ? childNeedChance[index] : 0.0f;
  auto need = static_cast<ChildNeed>(candidate);
  return r <= chance && IsSatisfied(need) && need != previous;
}

void ChildNeedsScript::ShowNeedIcon() {
  // IconKnown is false without a HUD, so the pointer fetched next can be used unchecked.
  if (curNeed == ChildNeed::NONE || !IconKnown()) return;
  IGameHud* hud = Hud();
  if (hud->ChildBarEnabled(Bar::Inside)) return;
  ChildManager* cm = Manager();
  if (!cm || Unseen(cm->state)) return;
  hud->ChildNeedUpdate();
}

platform::Routine ChildNeedsScript::NeedsGen() {
  // Outlives curNeed, which is emptied when a wish is met, so the next draw still knows which need
  // not to repeat.
  ChildNeed previous = ChildNeed::NONE;
  for (;;) {
    ChildManager* cm = Manager();
    if (!cm || cm->childStage == 0) {
      co_await platform::Wait::Seconds(kIdleStep);
      continue;
    }
    // The cooldown counts up: in steps of 0.1 it reaches the default 300 after about 3000 steps,
    // some five minutes.
    bool expired = childNeedUpdateCooldown >= childNeedUpdateInterval;
    if (IconKnown() && (curNeed == ChildNeed::NONE || expired)) {
      childNeedUpdateCooldown = 0.0f;
      Show(Widget::Icon, false);
      int candidate = world().random().Range(0, kNeedCount);
      co_await platform::Wait::NextFrame();
      // A child that left meanwhile has nothing left to wish for.
      while (Manager() && Manager()->childStage > 0 && !Accepts(candidate, previous)) {
        // Each refused candidate costs a frame, so a run of refusals is spread out instead of
        // holding up one frame.
        candidate = world().random().Range(0, kNeedCount);
        co_await platform::Wait::NextFrame();
      }
      if (Manager() && Manager()->childStage > 0) {
        curNeed = static_cast<ChildNeed>(candidate);
        previous = curNeed;
        // The wish already counts during this pause; its icon follows only afterwards.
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
    // Thirst returns one interval after a drink is noticed, and the check runs every half second:
    // with the default 10 s that is 10 to 10.5 s after drinking.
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
  IGameHud* hud = Hud();
  ScreenState* wm = Managers::screen.get();
  PlayerManager* pm = Managers::playerManager.get();
  if (!cm || !hud || !hud->HasWidgets() || !wm || !pm) return;
  int stage = cm->childStage;
  ChildState s = cm->state;
  // The cases run from the most general to the most special and each returns, so a later one can
  // rely on the earlier ones having failed: below this block the stage is 1 or 2 and it is not
  // winter.
  if (stage == 0 || Winter() || stage > 2) {
    hud->EnableChildBar(Bar::Inside, false);
    hud->EnableChildBar(Bar::Outside, false);
    Show(Widget::CallButton, false);
    Show(Widget::UncallButton, false);
    Show(Widget::EatButton, false);
    wm->HideChildSpecialButton();
    // A child that has left takes its wish bubble along: left up, it hung over the empty
    // spot where the grown child said goodbye.
    if (stage == 0 || stage > 2) Show(Widget::IconBillboard, false);
    return;
  }
  if (stage == 1) {
    Show(Widget::IconBillboard, s == ChildState::NEST_SITTING);
    return;
  }
  if (pm->insideHouse) {
    hud->EnableChildBar(Bar::Inside, s == ChildState::NEST_SITTING);
    hud->EnableChildBar(Bar::Outside, false);
    Show(Widget::CallButton, false);
    Show(Widget::UncallButton, false);
    Show(Widget::IconBillboard, false);
    return;
  }
  hud->EnableChildBar(Bar::Inside, false);
  PlayerScript* player = pm->playerScript.get();
  // Disappearing clears childButtonsEnable for the length of a transition, so the child can be
  // neither called nor sent away halfway through it.
  if (!player || !player->childButtonsEnable) {
    Show(Widget::CallButton, false);
    Show(Widget::UncallButton, false);
    return;
  }
  Show(Widget::IconBillboard, !Unseen(s));
  // At most one of the two buttons shows: DISABLED offers the call, FOLLOWING or BACK_SITTING the
  // opposite together with the outside bar, and NEST_SITTING neither.
  bool atHome = s == ChildState::DISABLED;
  bool inNest = s == ChildState::NEST_SITTING;
  Show(Widget::CallButton, atHome);
  Show(Widget::UncallButton, !atHome && !inNest);
  hud->EnableChildBar(Bar::Outside, !atHome && !inNest);
}

}  // namespace acorn
