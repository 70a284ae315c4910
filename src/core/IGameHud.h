#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "core/GameTypes.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace acorn {

// The HUD of play as the game beneath the windows sees it: what it hands the HUD to read (each
// feed set by the system that owns it, reading as "nothing there" while unset) and the refreshes
// it asks for after a change. The HUD (WindowGame) implements it; the play reaches it through
// Managers::screen and never includes a window.
class IGameHud {
 public:
  struct QuestView {
    int helpImageId = -1;
    int curProgress = 0;
    int neededProgress = 0;
  };
  struct ChildView {
    int childStage = 0;
    float curStageProgressValue = 0;
    float neededStageProgressValue = 1;
    ChildNeed curNeed = ChildNeed::NONE;
    bool hasNeeds = false;
  };
  struct AdView {
    bool adEnable = false;
    bool adPause = false;
    bool isDeadAdEnabled = false;
  };
  std::function<std::optional<QuestView>()> currentQuest;
  std::function<std::optional<float>()> enemyHealthRatio;  // the player's target creature
  std::function<std::pair<float, float>()> freezeStats;    // cur, max
  std::function<std::optional<ChildView>()> childState;
  std::function<AdView()> adState;
  std::function<void()> adLoad;             // the break's advert is asked for
  std::function<void()> deathWithoutAd;     // one more death counted towards an advert
  std::function<bool()> seasonDue;          // the season is due to change
  std::function<void()> refreshHouseState;  // the player's house state after a block
  std::function<void()> respawn;            // the player comes back after a death
  std::function<void()> cameraToOrbit;      // the main camera back behind the player
  std::function<void()> cancelQuest;        // the running quest ends cancelled
  std::function<void(float)> addChildProgress;
  // the player's actions behind the controls, by operation name ("EatButton", ...)
  std::function<void(const std::string&)> playerAction;
  std::function<void(bool)> attackHeld;

  // The child's widgets the family shows and hides.
  enum class ChildWidget { Icon, IconBillboard, CallButton, UncallButton, EatButton };
  enum class ChildBar { Inside, Outside };

  virtual ~IGameHud() = default;

  // ---- refreshes after a change
  virtual void HealthBarUpdate() = 0;
  virtual void HungryBarUpdate() = 0;
  virtual void SleepBarUpdate() = 0;
  virtual void EXPBarUpdate() = 0;
  virtual void LevelBarUpdate() = 0;
  virtual void FreezeBarUpdate(float speed, bool isInstant) = 0;
  virtual void EnemyBarUpdate() = 0;
  // The enemy panel with the fought creature's name; hidden after the fight.
  virtual void ShowEnemyBar(AIid kind) = 0;
  virtual void HideEnemyBar() = 0;
  virtual bool EnemyBarShown() const = 0;
  virtual void LevelUp() = 0;
  virtual void Aggro() = 0;
  virtual void BlockScreen(ActionPauseType type, bool fastBlock) = 0;
  virtual bool HudShown() const = 0;
  // Whether the HUD's widgets exist (they do once the canvas is built).
  virtual bool HasWidgets() const = 0;

  // ---- the player's panels and buttons
  virtual void ShowActionProgress(ActionPauseType type) = 0;
  virtual void SetActionProgress(float share) = 0;
  virtual void HideActionProgress() = 0;
  virtual void SetPickSprite(bool carrying) = 0;
  virtual void SetActionButtons(bool eatUsable, bool pickUsable) = 0;
  virtual void HideChildEatButton() = 0;
  virtual void ShowChildEatButton() = 0;
  // The home marker at a screen point (pixels, y up as the camera projects it), or hidden.
  virtual void SetHomeMarker(bool shown, glm::vec2 screenPoint) = 0;
  // The house panel and its nest text (null when the HUD has no such label).
  virtual void ShowHousePanel(bool shown) = 0;
  virtual bool HousePanelShown() const = 0;
  virtual void SetHouseNestText(const std::string& text) = 0;
  virtual const std::string* HouseNestText() const = 0;

  // ---- the child
  virtual void ChildBarUpdate(bool needSatisfied) = 0;
  virtual void ChildNeedUpdate() = 0;
  virtual void ChildRelease() = 0;
  virtual void ShowChildWidget(ChildWidget widget, bool shown) = 0;
  virtual bool ChildIconKnown() const = 0;
  virtual bool ChildBarEnabled(ChildBar bar) const = 0;
  virtual void EnableChildBar(ChildBar bar, bool enabled) = 0;
  // Both bars' fills at `ratio`; with `andInsideAnim` the inside bar's animated fill too.
  virtual void SetChildBarFills(float ratio, bool andInsideAnim) = 0;
  // The bars at `ratio` with their animated fills hidden, both disabled, the icons hidden.
  virtual void ResetChildBars(float ratio) = 0;
  // The inside bar and the wish bubble hang over these objects of the scene (either may be null).
  virtual void AnchorChildWidgets(platform::GameObject* barAnchor,
                                  platform::GameObject* iconAnchor) = 0;
};

}  // namespace acorn
