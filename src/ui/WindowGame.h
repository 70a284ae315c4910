#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/GameTypes.h"
#include "core/IGameHud.h"
#include "platform/core/Routine.h"
#include "ui/SleepNight.h"
#include "ui/UI_Bar.h"
#include "ui/WindowBase.h"

namespace acorn {

class WindowManager;

// The head-up display of play: the player's bars, the fought creature, the child, the quest,
// the action and house panels, the touch controls, and the block screen that covers sleeping,
// taking a mate or a child and dying. It computes nothing about the game: the player, the
// world, the creatures, the family and the quests call its refresh operations after a change.
class WindowGame : public WindowBase, public IGameHud {
 public:
  // The eat and pick buttons while out of use: the canvas already dims them; they also shrink
  // and fade a little further.
  static constexpr float kRestingButtonScale = 0.86f;
  static constexpr float kRestingButtonAlpha = 0.75f;

  // ---- widgets
  platform::ui::WidgetId curSpecialImage = platform::ui::kNoWidget;
  std::vector<std::string> specialImages;
  platform::ui::WidgetId curChildSpecialImage = platform::ui::kNoWidget;
  std::vector<std::string> childSpecialImages;
  std::vector<std::string> pickSprites;
  bool blockScreenOn = false;
  platform::ui::WidgetId blockScreenText = platform::ui::kNoWidget;
  platform::ui::WidgetId blockAdviceObj = platform::ui::kNoWidget;
  SleepNight night;  // what a sleep shows through the block screen
  ActionPauseType pauseType = ActionPauseType::SLEEP;
  platform::ui::WidgetId actionProgressBar = platform::ui::kNoWidget;
  platform::ui::WidgetId actionProgressText = platform::ui::kNoWidget;
  platform::ui::WidgetId actionProgressObj = platform::ui::kNoWidget;
  platform::ui::WidgetId questHelpOpen = platform::ui::kNoWidget;
  platform::ui::AnimationId questHelpOpenAnimation = platform::ui::kNoAnimation;
  platform::ui::WidgetId questProgress = platform::ui::kNoWidget;
  platform::ui::WidgetId questName = platform::ui::kNoWidget;
  platform::ui::WidgetId questPanel = platform::ui::kNoWidget;  // shown while a quest runs
  platform::ui::WidgetId questReward = platform::ui::kNoWidget;
  platform::ui::WidgetId aggroText = platform::ui::kNoWidget;
  float aggroTextInterval = 3.0f;
  platform::RoutineHandle curAggroText;
  float percentBorderAlarm = 0.15f;

  struct SmoothBar {
    platform::ui::WidgetId main = platform::ui::kNoWidget;
    platform::ui::WidgetId anim = platform::ui::kNoWidget;
    platform::ui::AnimationId border = platform::ui::kNoAnimation;
    platform::RoutineHandle smoother;
  };
  SmoothBar health, hungry, enemy;
  platform::ui::WidgetId sleepBar = platform::ui::kNoWidget;
  platform::ui::AnimationId sleepBorderAnim = platform::ui::kNoAnimation;
  platform::ui::WidgetId levelText = platform::ui::kNoWidget;
  UI_Bar freezeBar, childBarOutside, childBarInside, expBarUI;
  platform::ui::AnimationId levelUpAnim = platform::ui::kNoAnimation;
  platform::ui::WidgetId levelUpPanel = platform::ui::kNoWidget;
  platform::ui::WidgetId levelUpText = platform::ui::kNoWidget;
  platform::ui::WidgetId houseNestText = platform::ui::kNoWidget;
  platform::ui::WidgetId houseNestPanel = platform::ui::kNoWidget;
  platform::ui::WidgetId childIconBillboard = platform::ui::kNoWidget;
  platform::ui::WidgetId childIconImage = platform::ui::kNoWidget;
  std::vector<std::string> childNeedSprites;
  platform::ui::WidgetId childCallButton = platform::ui::kNoWidget;
  platform::ui::WidgetId childUncallButton = platform::ui::kNoWidget;
  platform::ui::WidgetId childEatButton = platform::ui::kNoWidget;
  platform::ui::WidgetId childGrowScreenBlock = platform::ui::kNoWidget;
  platform::ui::WidgetId childGrowCloseButton = platform::ui::kNoWidget;
  // the controls
  platform::ui::WidgetId attackButton = platform::ui::kNoWidget;
  platform::ui::WidgetId jumpButton = platform::ui::kNoWidget;
  platform::ui::WidgetId menuButton = platform::ui::kNoWidget;

  // ---- window protocol
  void Open(IWindow* callback_window) override;
  void BackClose() override;
  void Update() override;
  void ToastSaveFailure();
  bool saveFailureToasted_ = false;

  // ---- refresh operations
  void HealthBarUpdate() override;
  void HungryBarUpdate() override;
  void SleepBarUpdate() override;
  void EXPBarUpdate() override;
  void LevelBarUpdate() override;
  void FreezeBarUpdate(float speed, bool isInstant) override;
  void EnemyBarUpdate() override;
  void LevelUp() override;
  void ChildBarUpdate(bool needSatisfied) override;
  void ChildNeedUpdate() override;
  void Aggro() override;
  void BlockScreen(ActionPauseType type, bool fastBlock) override;
  void ChildRelease() override;
  void ChildReleaseEnd();
  void StopAnimations();
  void OnLanguageChange();
  void SetSpecialImage(SpecialButtonState state);
  void SetChildSpecialImage(ChildSpecialButtonState state);

  // ---- widgets the player drives directly
  // The action-progress panel: shown for eating, drinking and digging with its caption, its
  // fill following the action, hidden at the action's end or at death.
  void ShowActionProgress(ActionPauseType type) override;
  void SetActionProgress(float share) override;
  void HideActionProgress() override;
  void ShowHousePanel(bool shown) override;
  void SetPickSprite(bool carrying) override;
  // The eat and pick buttons' usable state.
  void SetActionButtons(bool eatUsable, bool pickUsable) override;
  void HideChildEatButton() override;
  void ShowChildEatButton() override;
  // The home marker at a screen point (pixels, y up as the camera projects it), or hidden.
  void SetHomeMarker(bool shown, glm::vec2 screenPoint) override;

  // ---- controls
  void AttackButton();
  void AttackPressed(bool isPressed);
  void EatButton();
  void PickButton();
  void JumpButton();
  void SpecialButton();
  void MenuButton();
  void QuestHelpOpen();
  void QuestCancelButton();
  void ExpButton();
  void ChildCallButton();
  void ChildEatButton();
  void ChildSpecialButton();
  void ChildUncallButton();
  void ChildProgressButton(float value);
  void SeasonProgressButton(float value);
  void SleepProgressButton(int value);

  bool HudShown() const override { return IsShown(); }
  void ShowEnemyBar(AIid kind) override;
  void HideEnemyBar() override;
  bool EnemyBarShown() const override;
  bool HasWidgets() const override { return canvas != nullptr; }
  bool HousePanelShown() const override;
  void SetHouseNestText(const std::string& text) override;
  const std::string* HouseNestText() const override;
  void ShowChildWidget(ChildWidget widget, bool shown) override;
  bool ChildIconKnown() const override;
  bool ChildBarEnabled(ChildBar bar) const override;
  void EnableChildBar(ChildBar bar, bool enabled) override;
  void SetChildBarFills(float ratio, bool andInsideAnim) override;
  void ResetChildBars(float ratio) override;
  void AnchorChildWidgets(platform::GameObject* barAnchor,
                          platform::GameObject* iconAnchor) override;

  // Binds the controls, the HUD's own and those the window manager holds.
  void Bind(WindowManager& windows);

 protected:
  const char* WindowName() const override { return "WindowGame"; }

 private:
  platform::ui::WidgetId ChildWidgetId(ChildWidget widget) const;
  void HideBlockLayer();
  void BorderAlarm(platform::ui::AnimationId border, float ratio);
  void StartSmoother(SmoothBar& bar, float end);
  platform::Routine Smoother(SmoothBar* bar, float start, float end, float speed);
  platform::Routine BlockScreenOn(bool fastBlock);
  platform::Routine BlockScreenOff();
  platform::Routine NightRoutine();
  platform::Routine HoldBlockScreen();
  bool SleepIntoNextSeason() const;
  platform::Routine AggroRoutine();
  void SetAggroAlpha(float alpha);
  platform::Routine LevelUpWatch();
  void AfterFadeIn();
  void HandToAd();
  void Player(const char* action);
  void StopAnimation(platform::ui::AnimationId anim, bool toEnd);
  void SetBlockAlpha(float a);
  float BlockAlpha() const;
  platform::RoutineHandle blockRoutine_;
};

}  // namespace acorn
