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

// A new squirrel with no house and no mate: neither the heap's plate nor the mate's heart may
// stand in the forest where their billboards were made (found on screen: both at the world's
// origin, on the grass near the start).
TEST_F(WorldLabelsTest, NoLabelFloatsInTheForestBeforeAHouseOrAMate) {
  LoadScene("Main");
  WindowManager& wm = *Managers::windowManager;
  ASSERT_NE(wm.uiCanvas, nullptr);
  platform::ui::Canvas& canvas = *wm.uiCanvas;
  ASSERT_EQ(player().house.get(), nullptr);
  ASSERT_FALSE(player().haveWife);
  ASSERT_NE(player().wifeBillboard.get(), nullptr);
  ASSERT_NE(player().foodHeapBillboard.get(), nullptr);
  // Looking at where the billboards were made.
  player().squirrel->transform().SetPosition({0.0f, 5.0f, -4.0f});
  Frames(3);
  EXPECT_FALSE(player().wifeBillboard->activeInHierarchy());
  EXPECT_FALSE(player().foodHeapBillboard->activeInHierarchy());
  EXPECT_FALSE(canvas.ActiveInHierarchy(wm.wifeLabel));
  EXPECT_FALSE(canvas.ActiveInHierarchy(wm.foodHeapLabel));
}

}  // namespace acorn::testing
