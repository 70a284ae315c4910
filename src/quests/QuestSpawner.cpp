/*
 * Carries a quest from the random draw to its end. Prepare waits, then draws until Begin copies a
 * template, records it as running, initialises it and reveals it once no block screen is on; the
 * cancel control opens after a further delay. Events reach the running quest through
 * SendQuestEvent, and QuestCompleted ends it and may call Prepare again. The running quest and the
 * pending preparation are the shared state that gates every start, so a quest must be cleared
 * before the next can be prepared.
 */
#include "quests/QuestSpawner.h"

#include <string>

#include "core/LanguageScript.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/SoundManager.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerScript.h"
#include "quests/QuestManager.h"

namespace acorn {

namespace {

QuestManager* Quests() {
  return Managers::questManager.get();
}

void PlaySound(SoundIndex index) {
  if (SoundManager* sound = Managers::soundManager.get()) sound->PlayAudioClip(index);
}

// The player's sparkle at a reward.
void PlayQuestParticle() {
  PlayerManager* player = Managers::playerManager.get();
  PlayerScript* script = player ? player->playerScript.get() : nullptr;
  if (script && script->questParticle) script->questParticle->Play();
}

}  // namespace

// ---------------------------------------------------------------- the running quest

IQuest* QuestSpawner::curQuest() const {
  // The raw interface pointer is handed out only while the reference to its component still holds.
  return curQuest_ ? curQuestInterface_ : nullptr;
}

void QuestSpawner::ClearCurQuest(const IQuest* quest) {
  // A late call from a quest that has already been replaced must not clear its successor.
  if (quest != curQuestInterface_) return;
  curQuest_ = nullptr;
  curQuestInterface_ = nullptr;
}

bool QuestSpawner::Available(int index) const {
  QuestManager* quests = Quests();
  return quests && quests->IsSatisfies(index);
}

platform::GameObject* QuestSpawner::CopyTemplate(int index) {
  QuestManager* quests = Quests();
  if (!quests || index < 0 || index >= static_cast<int>(quests->questPrefabs.size()))
    return nullptr;
  platform::GameObject* prefab = quests->questPrefabs[static_cast<size_t>(index)].get();
  // The template is checked before it is copied, so failure leaves no stray object behind and
  // callers may dereference the copy's IQuest without a test.
  if (!prefab || !prefab->GetComponent<IQuest>()) return nullptr;
  platform::GameObject& copy = world().Instantiate(*prefab);
  copy.SetActive(true);
  return &copy;
}

void QuestSpawner::Start(IQuest& quest, int index) {
  // IQuest is no component itself, so the cast across to Component is needed to get something a
  // Ref can hold; a quest class that is not a component would read as not running.
  curQuest_ = dynamic_cast<platform::Component*>(&quest);
  curQuestInterface_ = &quest;
  curQuestIndex = index;
}

// ---------------------------------------------------------------- picking the next quest

void QuestSpawner::Prepare() {
  if (Preparing() || QuestRunning()) return;
  prepare_ = StartRoutine(PrepareRoutine());
}

platform::Routine QuestSpawner::PrepareRoutine() {
  // The same wait keeps the last reward on screen before it is hidden below.
  co_await platform::Wait::Seconds(questInterval);
  if (hud.rewardVisible) {
    hud.rewardVisible = false;
    HudChanged();
  }
  for (;;) {
    QuestManager* quests = Quests();
    int count = quests ? quests->Count() : 0;
    if (count > 0) {
      int a = world().random().Range(0, count);
      float r = world().random().Range(0.0f, 1.0f);
      bool available = Available(a);  // asked whatever the draw of the chance
      float chance = a < static_cast<int>(questSpawnChances.size())
                         ? questSpawnChances[static_cast<size_t>(a)]
                         : 0.0f;
      // One position and one roll are tried per frame. With a chance of 0.25, a roll of 0.1 starts
      // an available quest and 0.4 waits for the next frame. A position without an entry has
      // chance 0 and is not picked.
      if (r < chance && available) {
        // This preparation is over: a quest that ends at once may prepare the next one.
        if (Begin(a, [this] { prepare_.Reset(); })) co_return;
      }
    }
    co_await platform::Wait::NextFrame();
  }
}

bool QuestSpawner::Begin(int index, const std::function<void()>& beforeStart) {
  platform::GameObject* copy = CopyTemplate(index);
  if (!copy) return false;
  // Called only once a copy exists: after a failed copy the preparation stays pending and the loop
  // draws again.
  if (beforeStart) beforeStart();
  IQuest& quest = *copy->GetComponent<IQuest>();
  // Recorded before Init, so a quest that completes inside its own start is found and ended
  // properly.
  Start(quest, index);
  PlaySound(SoundIndex::QUEST_NEW);
  quest.Init();
  Show(*copy, quest);
  return true;
}

void QuestSpawner::PrepareFirst() {
  if (Preparing() || QuestRunning()) return;
  // The chance only has to be above zero here; it is not rolled, so 0.01 starts the quest as
  // surely as 1.
  bool offered = !questSpawnChances.empty() && questSpawnChances[0] > 0.0f;
  if (offered && Available(0) && Begin(0, nullptr)) return;
  Prepare();
}

platform::Routine QuestSpawner::waitBlockScreen(platform::Ref<platform::GameObject> temp) {
  while (links.blockScreenOn && links.blockScreenOn())
    co_await platform::Wait::NextFrame();
  if (!temp || temp->destroyQueued()) co_return;  // the quest ended while hidden
  temp->SetParent(&gameObject());
  if (links.hudActive && links.hudActive()) {
    hud.helpOpenAnimationPlaying = true;
    HudChanged();
  }
  auto* quest = dynamic_cast<platform::Component*>(temp->GetComponent<IQuest>());
  cancelDelay_ = StartRoutine(questCancel(quest));
}

platform::Routine QuestSpawner::questCancel(platform::Ref<platform::Component> quest) {
  questCancelCooldown = 0.0f;
  for (;;) {
    // The interval is counted in steps of 0.1, so the default of 5 seconds takes about fifty
    // waits.
    if (questCancelCooldown >= questCancelInterval) {
      // Only the quest this delay belongs to: a quest that ended and was followed by another
      // within the delay must not open the cancel control of its successor early.
      if (quest && curQuest_ == quest) {
        hud.cancelInteractable = true;
        HudChanged();
      }
      co_return;
    }
    questCancelCooldown += 0.1f;
    co_await platform::Wait::Seconds(0.1f);
  }
}

// ---------------------------------------------------------------- restoring a saved quest

void QuestSpawner::LoadQuest(int index, int curProgress, int neededProgress) {
  if (Preparing() || QuestRunning()) return;
  if (!Available(index)) {
    Prepare();
    return;
  }
  platform::GameObject* copy = CopyTemplate(index);
  if (!copy) {
    Prepare();
    return;
  }
  IQuest& quest = *copy->GetComponent<IQuest>();
  Start(quest, index);
  // Init comes first because it writes the quest's starting values; the saved ones then replace
  // them, for example a fresh 0/5 becomes 2/3.
  quest.Init();
  if (curQuest() != &quest) return;  // ended inside its own start
  quest.SetCurQuestProgress(curProgress);
  quest.SetNeededQuestProgress(neededProgress);
  WriteFraction(curProgress, neededProgress);
  WriteTitle(quest.helpImageId());
  Show(*copy, quest);
}

void QuestSpawner::Show(platform::GameObject& copy, IQuest& quest) {
  if (curQuest() != &quest) return;  // ended inside its own start
  hud.helpOpenInteractable = true;
  HudChanged();
  // No handle is kept, so ending the quest does not stop this wait; the routine checks the copy
  // itself afterwards.
  StartRoutine(waitBlockScreen(&copy));
}

// ---------------------------------------------------------------- events and endings

void QuestSpawner::SendQuestEvent(QuestEvent e, int value1, int value2) {
  if (links.questEvent) links.questEvent(e, value1, value2);
  // Looked up after the link has run, so the event goes to whichever quest is running by then.
  if (IQuest* quest = curQuest()) quest->EventAction(e, value1, value2);
}

void QuestSpawner::QuestCompleted(int questXP, bool nextQuest) {
  hud.helpOpenInteractable = false;
  // No quest is left to cancel until the next one has been shown for its delay.
  hud.cancelInteractable = false;
  StopRoutine(cancelDelay_);
  if (IQuest* quest = curQuest()) {
    if (questXP == -1) {
      hud.reward.clear();
    } else {
      if (links.questRewarded) links.questRewarded();
      PlaySound(SoundIndex::QUEST_COMPLETE);
      hud.rewardVisible = true;
      float multiplier = 1.0f;
      if (PlayerManager* player = Managers::playerManager.get()) multiplier = player->expMultiplier;
      // Text only, no experience is granted here. The fraction is cut off: 50 at a multiplier of
      // 1.25 gives 62.5 and shows as "+62".
      hud.reward = std::to_string(static_cast<int>(multiplier * static_cast<float>(questXP)));
      hud.reward.insert(hud.reward.begin(), '+');
      PlayQuestParticle();
    }
    quest->Cancel();
    // Does nothing if Cancel has already cleared the quest. It has to be cleared before Prepare
    // below, which refuses while a quest runs.
    ClearCurQuest(quest);
    StopHelpAnimation();
  }
  HudChanged();
  if (nextQuest) Prepare();
}

void QuestSpawner::DropForSeasonChange() {
  QuestCompleted(-1, false);
  StopRoutine(prepare_);
  hud.reward.clear();
  hud.progress.clear();
  hud.name.clear();
  HudChanged();
}

void QuestSpawner::QuestCancelButton() {
  // Without a running quest, QuestCompleted would still go on to prepare a new one.
  if (!hud.cancelInteractable || !QuestRunning()) return;
  hud.cancelInteractable = false;
  SetProgressText("");
  QuestCompleted(-1, true);
}

void QuestSpawner::StopHelpAnimation() {
  hud.helpOpenAnimationPlaying = false;
}

// ---------------------------------------------------------------- texts

int QuestSpawner::Language() const {
  int language = links.curLanguage ? links.curLanguage() : 0;
  bool known = language >= 0 && language < LanguageScript::kLanguageCount;
  // An unset link or an unknown language falls back to 0, which keeps the title lookup within its
  // table.
  return known ? language : 0;
}

std::string QuestSpawner::Fraction(int cur, int needed) {
  return std::to_string(cur) + "/" + std::to_string(needed);
}

void QuestSpawner::SetProgressText(std::string text) {
  hud.progress = std::move(text);
  HudChanged();
}

void QuestSpawner::WriteFraction(int cur, int needed) {
  SetProgressText(Fraction(cur, needed));
}

void QuestSpawner::WriteTitle(int helpImageId) {
  // An id outside the table leaves the previous title standing.
  if (helpImageId < 0 || helpImageId >= LanguageScript::questNames.Rows()) return;
  hud.name = std::string(LanguageScript::questNames(Language(), helpImageId));
  HudChanged();
}

void QuestSpawner::HudChanged() {
  if (links.hudChanged) links.hudChanged();
}

std::optional<IQuests::Running> QuestSpawner::RunningQuest() const {
  IQuest* quest = curQuest();
  if (!quest) return std::nullopt;
  // The same three values, in the same order, that LoadQuest takes to restore the quest.
  return Running{curQuestIndex, quest->curQuestProgress(), quest->neededQuestProgress()};
}

int QuestSpawner::QuestCount() const {
  QuestManager* quests = Managers::questManager.get();
  return quests ? quests->Count() : 0;
}

}  // namespace acorn
