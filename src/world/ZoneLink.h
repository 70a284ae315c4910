#pragma once

#include <string>

#include "core/GameTypes.h"
#include "core/ScreenState.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace acorn {

class House;
class SnowHeapScript;

// What the houses and zones of the forest ask of the player, the HUD and the quests, in one
// place: the special button and its state, the house panel, the player's target house and
// snow heap, the carried item, the player's buttons and the quest events. The forest's zones
// talk to the rest of the game only through here.
class ZoneLink {
 public:
  ZoneLink() = delete;

  // ---------------------------------------------------------------- the special button
  // Shows the button with the picture of the state and makes a press run the state's action.
  static void ShowSpecialButton(SpecialButtonState state);
  static void HideSpecialButton();
  static bool SpecialButtonShown();
  static SpecialButtonState SpecialState();
  static void SetSpecialState(SpecialButtonState state);

  // ---------------------------------------------------------------- the house panel
  static void ShowHousePanel(bool shown);
  static bool HousePanelShown();
  static void SetHouseNestText(const std::string& text);
  static const std::string& HouseNestText();
  static void SetFoodHeapText(const std::string& text);
  static const std::string& FoodHeapText();

  // ---------------------------------------------------------------- the player
  static void SetTargetHouse(House* house);
  static House* TargetHouse();
  static void SetSnowHeap(SnowHeapScript* heap);
  static SnowHeapScript* SnowHeap();
  // The object the player carries, or null.
  static platform::GameObject* CarriedObject();
  // The item left the player's hands and reach (stored or consumed).
  static void ForgetItem(platform::GameObject& item);
  static void UpdatePlayerButtons();
  // The player starts eating from a heap: eating pose and the EAT action pause.
  static void StartHeapEating();
  // The bars that eating and storing change.
  static void RefreshBars(bool health, bool hunger, bool exp);

  // ---------------------------------------------------------------- quests
  static void SendQuestEvent(QuestEvent event, int a, int b);
  struct SentEvent {
    QuestEvent event = QuestEvent::FOOD_EATED;
    int a = 0, b = 0;
    int count = 0;  // events sent since the last Reset
  };
  static SentEvent LastQuestEvent();

  // Forgets everything held for the scene (a new game in tests, a new scene).
  static void Reset();
};

}  // namespace acorn
