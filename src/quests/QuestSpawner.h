#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "core/GameTypes.h"
#include "core/IQuests.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "quests/IQuest.h"

namespace acorn {

// Picks the next quest at random among those that may be offered, runs it, forwards the game's
// events to it, shows its texts on the HUD and rewards it. At most one quest runs, and at most
// one preparation of the next quest is ever pending.
class QuestSpawner : public IQuests {
 public:
  // The quest part of the HUD as the spawner and the quests last wrote it. The HUD mirrors it
  // into its widgets through `links.hudChanged`.
  struct Hud {
    std::string progress;  // "3/5", "37/100" or empty
    std::string name;
    std::string reward;  // "+60" or empty
    bool rewardVisible = false;
    bool helpOpenInteractable = false;
    bool helpOpenAnimationPlaying = false;
    bool cancelInteractable = false;
    // FindHome's markers: one per house of the player, in the order of the houses.
    struct HomeMarker {
      bool enabled = false;
      glm::vec2 position{0.0f};  // screen pixels from the bottom-left corner
    };
    bool homeImagesVisible = false;
    std::vector<HomeMarker> homeImages;
  };
  // What the spawner reads from or tells the systems around it. Each link is set by the
  // system it names and reads as "nothing there" while unset.
  struct Links {
    std::function<bool()> blockScreenOn;  // a full-screen block (sleep, mate, child, death)
    std::function<bool()> hudActive;      // the HUD window is open
    std::function<int()> curLanguage;     // 0 Chinese, 1 Russian
    std::function<void()> questRewarded;  // the statistics' count of completed quests
    std::function<void()> hudChanged;
    std::function<int()> childStage;  // the child's growth stage
    // Every event, whether a quest runs or not (the achievements watch them).
    std::function<void(QuestEvent, int, int)> questEvent;
  };

  int curQuestIndex = -1;  // the position last started; kept after the quest ends
  float questInterval = 3.0f;
  std::vector<float> questSpawnChances;  // by position
  float questCancelCooldown = 0.0f;
  float questCancelInterval = 5.0f;
  Hud hud;
  Links links;

  void Init() {}

  // The running quest, or null.
  IQuest* curQuest() const;
  // Called by a quest's Cancel: it no longer runs.
  void ClearCurQuest(const IQuest* quest);
  bool QuestRunning() const override { return curQuest() != nullptr; }
  std::optional<Running> RunningQuest() const override;
  int QuestCount() const override;
  bool Preparing() const { return prepare_.Running(); }

  // Starts picking the next quest after `questInterval` seconds. Refused while a quest runs or
  // a preparation is already pending: two preparations would start two quests, and the
  // orphaned one would later complete or cancel the other.
  void Prepare() override;
  // A player without a house starts with the quest at position 0 (finding a home) at once, so
  // a squirrel that walks into its first hollow in the first seconds still gets that quest and
  // its reward; otherwise, or when that position is never offered, it prepares as usual.
  void PrepareFirst() override;
  // Restores a saved running quest; one that may no longer be offered, or a position outside
  // the list, prepares a new quest instead.
  void LoadQuest(int index, int curProgress, int neededProgress) override;
  void SendQuestEvent(QuestEvent e, int value1, int value2) override;
  // Ends the running quest. `questXP` -1 ends it without a reward.
  void QuestCompleted(int questXP, bool nextQuest);
  // The season changes: the quest ends without a next one and its texts are cleared; a
  // pending preparation is dropped too, so the new season's scene starts from idle.
  void DropForSeasonChange() override;
  // The HUD's cancel control.
  void QuestCancelButton();

  // ---- texts of the HUD, written by the spawner and by the quests
  int Language() const;
  void SetProgressText(std::string text);
  void WriteFraction(int cur, int needed);
  void WriteTitle(int helpImageId);
  static std::string Fraction(int cur, int needed);
  // Tells the HUD that `hud` changed.
  void HudChanged();

 private:
  platform::Routine PrepareRoutine();
  // Starts the quest at `index`: `beforeStart` runs once the copy exists, before the quest's
  // own start. False when the list has no template there.
  bool Begin(int index, const std::function<void()>& beforeStart);
  platform::Routine waitBlockScreen(platform::Ref<platform::GameObject> temp);
  platform::Routine questCancel(platform::Ref<platform::Component> quest);
  // A running copy of the template at `index`, or null when the list has no such template.
  platform::GameObject* CopyTemplate(int index);
  void Start(IQuest& quest, int index);
  // Makes the help control usable and reveals the quest once no block screen covers the HUD.
  void Show(platform::GameObject& copy, IQuest& quest);
  bool Available(int index) const;
  void StopHelpAnimation();

  platform::Ref<platform::Component> curQuest_;
  IQuest* curQuestInterface_ = nullptr;
  platform::RoutineHandle prepare_;
  platform::RoutineHandle cancelDelay_;
};

}  // namespace acorn
