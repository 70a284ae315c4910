// The billboards' labels in the real forest: the food heap's fill over the heap of the house
// the player is in, and hidden with the billboard.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "platform/ui/Canvas.h"
#include "player/PlayerScript.h"
#include "world/House.h"

namespace acorn::testing {

class WorldLabelsTest : public GameFixture {};

TEST_F(WorldLabelsTest, TheHeapsFillHangsOverTheHeapOfTheHouseThePlayerIsIn) {
  LoadScene("Main");
  WindowManager& wm = *Managers::windowManager;
  ASSERT_NE(wm.uiCanvas, nullptr);
  platform::ui::Canvas& canvas = *wm.uiCanvas;
  House& house = *player().houses.front();
  PlayerScript& script = *player().playerScript;
  script.curTargetHouse = &house;
  script.EnterHouseButton();
  house.curFood = 7;
  house.HouseStateUpdate();
  Frames(3);
  platform::GameObject* billboard = player().foodHeapBillboard.get();
  ASSERT_NE(billboard, nullptr);
  EXPECT_TRUE(billboard->activeInHierarchy());
  // The billboard hangs over the heap, and its label shows the fill.
  glm::vec3 heap = house.foodHeapObj->transform().position();
  glm::vec3 over = billboard->transform().position() - heap;
  EXPECT_NEAR(over.x, 0.0f, 1e-3f);
  EXPECT_NEAR(over.z, 0.0f, 1e-3f);
  EXPECT_GT(over.y, 0.3f);
  EXPECT_TRUE(canvas.ActiveInHierarchy(wm.foodHeapLabel));
  EXPECT_EQ(canvas.Text(wm.foodHeapLabelText), house.HeapText());

  house.curFood = 0;
  house.HouseStateUpdate();
  Frames(2);
  EXPECT_FALSE(billboard->activeInHierarchy());
  EXPECT_FALSE(canvas.ActiveInHierarchy(wm.foodHeapLabel));
}

// A new game has no house yet: no heap fill and no mate's heart float over the forest.
TEST_F(WorldLabelsTest, ANewGameShowsNoHeapOrMateLabelBeforeAHouse) {
  LoadScene("Main");
  WindowManager& wm = *Managers::windowManager;
  ASSERT_NE(wm.uiCanvas, nullptr);
  ASSERT_EQ(player().house.get(), nullptr);
  ASSERT_TRUE(wm.Shown(wm.windowGameObj));
  Frames(5);
  EXPECT_FALSE(wm.uiCanvas->ActiveInHierarchy(wm.foodHeapLabel));
  EXPECT_FALSE(wm.uiCanvas->ActiveInHierarchy(wm.wifeLabel));
}

}  // namespace acorn::testing
