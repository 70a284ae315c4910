#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/ChildGrowth.h"
#include "core/GameTypes.h"
#include "core/SaveRecords.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace acorn {

class ChildNeedsScript;
class ChildScript;
class IGameHud;

// The child's growth: its stage, the progress within the stage, its size and the record that
// keeps them. It finds the child figure when the summer forest loads, turns the HUD's child
// commands into state changes of the child, adds progress when a need is met or a child is
// born, and sends a grown child out into the world with a closing screen.
class ChildManager : public ChildGrowth {
 public:
  static constexpr int kStages = 4;

  // ---------------------------------------------------------------- growth
  // 0 no child; 1 small, stays at home; 2 older, goes out with the player; 3 only for an
  // instant: grown up, it leaves and the stage returns to 0.
  int childStage = 0;
  float curStageProgressValue = 0.0f;
  std::array<float, kStages> neededStageProgressValue{0.0f, 100.0f, 200.0f, 300.0f};
  std::array<float, kStages> startStageScale{0.0f, 0.3f, 0.5f, 0.8f};
  float curScale = 0.0f;  // the size the figure grows toward
  float childNeedMultiplier = 3.0f;
  std::vector<float> progressForNeeds;  // base progress by ChildNeed
  float childPickScale = 0.7f;
  float childBackSittingScale = 0.5f;
  float childAttackPower = 20.0f;

  // ---------------------------------------------------------------- the figure
  ChildState state = ChildState::FOLLOWING;
  platform::Ref<ChildScript> child;
  platform::Ref<ChildNeedsScript> needsScript;
  platform::Ref<platform::GameObject> slotToPick;
  platform::Ref<platform::GameObject> childHouseObj;
  std::optional<SaveDataClass> loadedData;

  void Init();
  void Awake() override;
  void OnDestroy() override;
  void Load(platform::Scene& scene);

  // ---------------------------------------------------------------- growth
  void AddStageProgress(float progress, bool needSatisfied);
  void StageUp();
  void ShowNewborn();
  // The share of the current stage that is filled (0 when the stage needs nothing).
  float StageRatio() const;
  // The size for `stage` with the current progress, from its start size toward the next one.
  float ScaleFor(int stage) const;

  // ---------------------------------------------------------------- the child
  void ChangeState(ChildState newState);
  // The player's bite hit a creature: the child joins in.
  void PlayerAttack(platform::GameObject& target);

  // ---------------------------------------------------------------- commands
  void ChildEatButton();
  void ChildSpecialButton();
  void ChildDrinkButton();
  void ChildCallButton();
  void ChildUncallButton();

  // ---------------------------------------------------------------- saving
  int Stage() const override { return childStage; }
  SaveDataClass SaveData() const override;
  void LoadData(const std::optional<SaveDataClass>& data) override;
  void ConvertLegacyKid() override;

 private:
  void BindHudWidgets();
  void HideChildControls();
  void LinkHud();
  platform::Routine Grow();
  bool InSummerScene() const;
  bool InWinterScene() const;
  static IGameHud* Hud();

  std::vector<int> listeners_;
};

}  // namespace acorn
