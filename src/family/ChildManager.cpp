/*
 * Keeps the child's stage, its progress within that stage and its size across scene loads and
 * saves. Stage 0 means no child, 1 and 2 a living one, and reaching 3 releases it and starts again
 * at 0. Progress comes in through AddStageProgress, which may raise the stage and then starts a
 * slow growth of the figure. HUD commands arrive as messenger events and become state changes,
 * which are handed to the scene's ChildScript. Load looks that figure up in the summer scene;
 * elsewhere there is none, and the state changes do nothing.
 */
#include "family/ChildManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/GameEvent.h"
#include "core/GameMath.h"
#include "core/IGameHud.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/ScreenState.h"
#include "core/SoundManager.h"
#include "family/ChildNeedsScript.h"
#include "family/ChildScript.h"
#include "platform/core/World.h"
#include "player/PlayerScript.h"
#include "quests/QuestManager.h"
#include "quests/QuestSpawner.h"
#include "world/House.h"
#include "world/SeasonManager.h"

namespace acorn {

namespace {

// One growth routine adds 0.001 each 0.2 s, about 0.005 a second, so gaining 0.1 in size takes
// some 20 seconds.
constexpr float kGrowStep = 0.001f;
constexpr float kGrowInterval = 0.2f;
constexpr float kMinBornScale = 0.3f;
constexpr float kMaxScale = 1.0f;

// Keeps table lookups in range. For the last stage, stage + 1 falls back to the same entry, so
// ScaleFor then blends between two equal sizes.
size_t StageIndex(int stage) {
  return static_cast<size_t>(std::clamp(stage, 0, ChildManager::kStages - 1));
}

bool OutWithPlayer(ChildState s) {
  return s == ChildState::FOLLOWING || s == ChildState::BACK_SITTING || s == ChildState::IDLE ||
         s == ChildState::ATTACK;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void ChildManager::Init() {
  platform::Ref<ChildManager> self(this);
  world().AddSceneLoadedHandler([self](platform::Scene& scene) {
    if (self) self->Load(scene);
  });
  LinkHud();
}

void ChildManager::Awake() {
  platform::Messenger& m = world().messenger();
  platform::Ref<ChildManager> self(this);
  // Listener ids are stored in the order of registration, and OnDestroy pairs them with event
  // names by position. A new event must go into both lists at the same place.
  auto on = [&m, self, this](const char* event, void (ChildManager::*handler)()) {
    listeners_.push_back(m.AddListener(event, [self, handler] {
      if (self) (self.get()->*handler)();
    }));
  };
  on(GameEvent::CHILD_EAT_BUTTON, &ChildManager::ChildEatButton);
  on(GameEvent::CHILD_SPECIAL_BUTTON, &ChildManager::ChildSpecialButton);
  on(GameEvent::CHILD_CALL_BUTTON, &ChildManager::ChildCallButton);
  on(GameEvent::CHILD_UNCALL_BUTTON, &ChildManager::ChildUncallButton);
}

void ChildManager::OnDestroy() {
  const char* events[] = {GameEvent::CHILD_EAT_BUTTON, GameEvent::CHILD_SPECIAL_BUTTON,
                          GameEvent::CHILD_CALL_BUTTON, GameEvent::CHILD_UNCALL_BUTTON};
  for (size_t i = 0; i < listeners_.size() && i < std::size(events); ++i)
    world().messenger().RemoveListener(events[i], listeners_[i]);
  listeners_.clear();
}

// The HUD and the quests read the child through links: they know nothing of this class.
void ChildManager::LinkHud() {
  // The links read the manager's fields when they are called, not when they are set, and answer
  // with no child once the manager is gone. A HUD or quest spawner that doesn't exist yet is
  // skipped, and stays unlinked until this runs again.
  platform::Ref<ChildManager> self(this);
  if (IGameHud* hud = Hud()) {
    hud->childState = [self]() -> std::optional<IGameHud::ChildView> {
      if (!self) return std::nullopt;
      IGameHud::ChildView v;
      v.childStage = self->childStage;
      v.curStageProgressValue = self->curStageProgressValue;
      v.neededStageProgressValue = self->neededStageProgressValue[StageIndex(self->childStage)];
      v.hasNeeds = static_cast<bool>(self->needsScript);
      v.curNeed = self->needsScript ? self->needsScript->curNeed : ChildNeed::NONE;
      return v;
    };
    hud->addChildProgress = [self](float value) {
      if (self) self->AddStageProgress(value, false);
    };
  }
  if (QuestManager* qm = Managers::questManager.get()) {
    if (QuestSpawner* spawner = qm->questSpawner.get()) {
      spawner->links.childStage = [self] { return self ? self->childStage : 0; };
    }
  }
}

IGameHud* ChildManager::Hud() {
  ScreenState* wm = Managers::screen.get();
  return wm ? wm->Hud() : nullptr;
}

bool ChildManager::InSummerScene() const {
  ScreenState* wm = Managers::screen.get();
  SeasonManager* sm = Managers::seasonManager.get();
  return wm && sm && wm->levelName == sm->seasonScenes[0];
}

bool ChildManager::InWinterScene() const {
  ScreenState* wm = Managers::screen.get();
  SeasonManager* sm = Managers::seasonManager.get();
  return wm && sm && wm->levelName == sm->seasonScenes[1];
}

// ---------------------------------------------------------------- scene load

void ChildManager::Load(platform::Scene& scene) {
  if (scene.name() == "Menu" || scene.name() == "Preload") return;
  if (childStage > 2) childStage = 0;
  // Both references belong to the scene just left. Clearing them first means a scene without the
  // figure ends up with no child to command.
  child = nullptr;
  needsScript = nullptr;
  if (InSummerScene()) {
    state = ChildState::FOLLOWING;  // so that the change below always takes effect
    platform::GameObject* figure = world().Find("Squirrel_Child");
    child = figure ? figure->GetComponent<ChildScript>() : nullptr;
    if (childStage > 0 && child) {
      // Progress may put the size below what a visible child needs or above full size, so the
      // figure is held between 0.3 and 1.
      curScale = std::clamp(ScaleFor(childStage), kMinBornScale, kMaxScale);
      child->SetSize(curScale);
    }
    needsScript = figure ? figure->GetComponent<ChildNeedsScript>() : nullptr;
    PlayerManager* pm = Managers::playerManager.get();
    // Away means inside a house other than the family's. A player in no house doesn't count as
    // away, so the child is still put in the nest.
    bool awayFromFamily = pm && pm->house && pm->house->houseId != pm->familyHouseId;
    // Through DISABLED on the way to the nest: only leaving it shows the body again, and the
    // figure of a new scene starts hidden (the saved child sat in the nest unseen).
    ChangeState(ChildState::DISABLED);
    if (childStage > 0 && !awayFromFamily && !InWinterScene())
      ChangeState(ChildState::NEST_SITTING);
    slotToPick = world().Find("ChildSlotToPick");
  } else {
    childHouseObj = world().Find("House_Family_Child");
  }
  BindHudWidgets();
}

void ChildManager::BindHudWidgets() {
  IGameHud* hud = Hud();
  if (!hud || !hud->HasWidgets()) return;
  hud->ResetChildBars(StageRatio());
  HideChildControls();
  // The inside bar and the wish bubble hang over the child figure on screen.
  hud->AnchorChildWidgets(world().Find("ChildProgressBillboard"),
                          world().Find("ChildIconBillboard"));
}

void ChildManager::HideChildControls() {
  IGameHud* hud = Hud();
  if (!hud || !hud->HasWidgets()) return;
  for (IGameHud::ChildWidget b :
       {IGameHud::ChildWidget::CallButton, IGameHud::ChildWidget::UncallButton,
        IGameHud::ChildWidget::EatButton})
    hud->ShowChildWidget(b, false);
  if (ScreenState* wm = Managers::screen.get()) wm->HideChildSpecialButton();
}

// ---------------------------------------------------------------- growth

float ChildManager::StageRatio() const {
  return ShareOf(curStageProgressValue, neededStageProgressValue[StageIndex(childStage)]);
}

// Size follows progress: it blends from this stage's starting size to the next one's. With
// starting sizes of 0.4 and 0.6, say, a half-filled stage gives 0.5.
float ChildManager::ScaleFor(int stage) const {
  size_t i = StageIndex(stage);
  size_t next = StageIndex(stage + 1);
  return Lerp01(startStageScale[i], startStageScale[next],
                ShareOf(curStageProgressValue, neededStageProgressValue[i]));
}

void ChildManager::AddStageProgress(float progress, bool needSatisfied) {
  IGameHud* hud = Hud();
  // The bars animate from where the stage stood before the addition.
  if (hud) hud->SetChildBarFills(StageRatio(), false);
  curStageProgressValue += progress;
  float needed = neededStageProgressValue[StageIndex(childStage)];
  // At most one stage is gained per call, and the surplus carries over: at 90 of 100, adding 30
  // leaves 20 in the next stage. The need is read before the stage changes, since it belongs to
  // the stage being completed.
  if (curStageProgressValue >= needed) {
    curStageProgressValue -= needed;
    childStage += 1;
    StageUp();
  }
  // Worked out after StageUp, because both the stage and the progress may have changed there. This
  // is the target that Grow moves towards.
  curScale = ScaleFor(childStage);
  if (hud) hud->ChildBarUpdate(needSatisfied);
  if (child) StartRoutine(Grow());
  Log("child stage : " + std::to_string(childStage));
  char line[96];
  std::snprintf(line, sizeof line, "progress : %g / %g", curStageProgressValue,
                neededStageProgressValue[StageIndex(childStage)]);
  Log(line);
}

// Expects childStage to be raised already. At 3 the cycle ends: the stage and any surplus progress
// return to zero, and an open wish is dropped so that it doesn't outlive the child.
void ChildManager::StageUp() {
  IGameHud* hud = Hud();
  if (childStage >= 3) {
    ChangeState(ChildState::RELEASE);
    childStage = 0;
    curStageProgressValue = 0.0f;
    if (needsScript && needsScript->curNeed != ChildNeed::NONE)
      needsScript->curNeed = ChildNeed::NONE;
    if (hud) hud->ChildRelease();
    return;
  }
  if (childStage == 1) {
    // A newborn gets its size at once instead of through Grow, which would take minutes to reach
    // it from nothing.
    curScale = std::max(ScaleFor(1), kMinBornScale);
    if (child) child->SetSize(curScale);
    ShowNewborn();
    return;
  }
  if (childStage == 2 && hud) hud->SetChildBarFills(StageRatio(), true);
}

// A child born while the player is in a house takes its place there at once, as it would after
// the next scene load: in the family's nest, seen.
void ChildManager::ShowNewborn() {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm || !pm->insideHouse) return;
  if (House* house = pm->house.get()) house->HouseStateUpdate();
}

// Each addition starts one; they all end once the figure has reached its size.
platform::Routine ChildManager::Grow() {
  for (;;) {
    co_await platform::Wait::Seconds(kGrowInterval);
    // The figure is fetched again after each wait, as a scene load may have replaced or removed it
    // meanwhile. The target is read afresh too, so a later addition also extends the routines
    // already running, and several of them together grow the child faster. Growth never shrinks a
    // figure that is above the target.
    ChildScript* figure = child.get();
    if (!figure || figure->Size() >= curScale || state == ChildState::BACK_SITTING) co_return;
    figure->SetSize(figure->Size() + kGrowStep);
  }
}

// ---------------------------------------------------------------- the child

void ChildManager::ChangeState(ChildState newState) {
  // The manager's own state isn't written here; the change is left to the figure, and without one
  // the request is lost.
  if (child) child->ChangeState(newState);
}

void ChildManager::PlayerAttack(platform::GameObject& target) {
  if (child) child->PlayerAttack(target);
}

// ---------------------------------------------------------------- commands

void ChildManager::ChildEatButton() {
  ChangeState(ChildState::EAT);
}

void ChildManager::ChildSpecialButton() {
  ScreenState* wm = Managers::screen.get();
  // The special button acts by what the screen currently offers, so a press while it shows
  // something other than drinking is ignored.
  if (wm && wm->childSpecialButtonState == ChildSpecialButtonState::CHILD_DRINK)
    ChangeState(ChildState::DRINK);
}

void ChildManager::ChildDrinkButton() {
  ChangeState(ChildState::DRINK);
}

void ChildManager::ChildCallButton() {
  PlayerManager* pm = Managers::playerManager.get();
  // Only a stage 2 child can be called, and not while it is already out or the player is indoors.
  // Without a player manager the indoor check is passed over.
  if (childStage < 2 || OutWithPlayer(state) || (pm && pm->insideHouse)) return;
  if (SoundManager* sound = Managers::soundManager.get())
    sound->PlayAudioClip(SoundIndex::CHILD_CALL);
  ChangeState(ChildState::SUMMON);
  // The buttons are refreshed after the state change, so that they are chosen by the new state.
  if (pm && pm->playerScript) pm->playerScript->UpdateButtons();
}

void ChildManager::ChildUncallButton() {
  if (childStage < 2 || !OutWithPlayer(state)) return;
  ChangeState(ChildState::RELEASE);
  PlayerManager* pm = Managers::playerManager.get();
  if (pm && pm->playerScript) pm->playerScript->UpdateButtons();
}

// ---------------------------------------------------------------- saving

ChildManager::SaveDataClass ChildManager::SaveData() const {
  SaveDataClass d;
  d.childStage = childStage;
  d.curScale = curScale;
  d.curStageProgressValue = curStageProgressValue;
  return d;
}

void ChildManager::LoadData(const std::optional<SaveDataClass>& data) {
  loadedData = data;
  // Without a record the present values stand.
  if (!data) return;
  // A record may hold any number: a stage we don't have is no child (as a grown one that left),
  // and a progress or a size that isn't a finite, non-negative number starts from the stage's
  // own. An endless progress would otherwise grow the child a stage at every meal.
  childStage = data->childStage >= 0 && data->childStage <= 2 ? data->childStage : 0;
  const float progress = data->curStageProgressValue;
  const float needed = neededStageProgressValue[StageIndex(childStage)];
  // The stage had to be settled first, since it decides the limit. A saved 500 against a need of
  // 100 becomes 100, so the next addition of 5 raises the stage once and leaves 5.
  curStageProgressValue =
      std::isfinite(progress) && progress >= 0.0f ? std::min(progress, needed) : 0.0f;
  const float scale = data->curScale;
  // The fallback size uses the stage and progress repaired above, so this must come last. A size
  // that is too large passes here and is limited when Load dresses the figure.
  curScale = std::isfinite(scale) && scale >= 0.0f ? scale : ScaleFor(childStage);
}

// Sets the child to the start of stage 1 in size, with its bars and buttons off. The stage
// progress keeps whatever value it had.
void ChildManager::ConvertLegacyKid() {
  IGameHud* hud = Hud();
  if (hud) {
    hud->EnableChildBar(IGameHud::ChildBar::Inside, false);
    hud->EnableChildBar(IGameHud::ChildBar::Outside, false);
  }
  HideChildControls();
  childStage = 1;
  curScale = startStageScale[1];
}

}  // namespace acorn
