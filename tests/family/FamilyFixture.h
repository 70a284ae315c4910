#pragma once

#include "family/ChildManager.h"
#include "family/ChildNeedsScript.h"
#include "family/ChildScript.h"
#include "player/GroundRescue.h"
#include "player/PlayerMove.h"
#include "player/PlayerScript.h"
#include "quests/QuestFixture.h"
#include "ui/WindowGame.h"
#include "ui/WindowManager.h"
#include "world/ZoneLink.h"

namespace acorn::testing {

// The real game in the summer forest, with the quests held back until a test opens one and the
// quests reading the real child.
class FamilyFixture : public QuestFixture {
 public:
  void SetUp() override {
    QuestFixture::SetUp();
    RelinkChild();
    StageByHand();
  }

  // The tests stage the squirrel by hand, also beyond the wood's edge or under the ground,
  // where the ground rescue would move it back.
  void StageByHand() {
    if (auto* rescue = player().squirrel->GetComponent<GroundRescue>()) rescue->SetEnabled(false);
  }

  void RelinkChild() {
    spawner().links.childStage = [] {
      ChildManager* cm = Managers::childManager.get();
      return cm ? cm->childStage : 0;
    };
  }

  ChildManager& family() { return *Managers::childManager; }
  ChildScript& child() { return *family().child; }
  ChildNeedsScript& needs() { return *family().needsScript; }
  WindowGame& hud() { return *Managers::windowManager->windowGame; }
  WindowManager& windows() { return *Managers::windowManager; }
  PlayerScript& script() { return *player().playerScript; }
  platform::ui::Canvas& canvas() { return *windows().uiCanvas; }
  bool Shown(platform::ui::WidgetId w) { return canvas().ActiveSelf(w); }

  // The player stands on firm ground this instant (the buttons ask for footing).
  void Footing() {
    if (PlayerMove* m = player().playerMove.get()) m->hitGround = true;
  }

  // A mate, a family house with `food` of `maxFood` stored, and the player inside it.
  void FamilyAtHome(int food = 20, int maxFood = 20) {
    GiveHouse();
    house(0).maxFood = maxFood;
    house(0).curFood = food;
    player().haveWife = true;
    player().familyHouseId = house(0).houseId;
    script().EnterHouseButton();
    Frames(2);
  }
};

}  // namespace acorn::testing
