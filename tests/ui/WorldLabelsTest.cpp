// The billboards' labels in the real forest: the food heap's fill over the heap of the house
// the player is in, and hidden with the billboard.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "player/PlayerScript.h"
#include "ui/HudAnchor.h"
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

// A bar hung over a figure near the edge of the view stays whole on screen (found on screen:
// the child's bar over the nest, the child sitting in the view's lower-left corner, was cut by
// the screen's edge, its fill off screen); a figure well out of the view takes its bar out of
// sight.
TEST_F(WorldLabelsTest, ABarHungOverAFigureStaysWholeOnScreen) {
  LoadScene("Main");
  Frames(180);  // the following camera settles behind the squirrel
  platform::ui::Canvas& canvas = *Managers::windowManager->uiCanvas;
  const platform::Camera* camera = platform::Camera::main(*world);
  ASSERT_NE(camera, nullptr);
  const platform::Screen& screen = platform::RenderSystem::Of(*world).screen;
  platform::ui::WidgetId bar = canvas.CreateImage("TestBar", canvas.Root());
  canvas.SetSize(bar, {440, 40});
  platform::GameObject& figure = world->Create("TestFigure");
  figure.AddComponent<HudAnchor>().widget = bar;
  struct Case {
    const char* what;
    glm::vec2 pixel;  // where the figure shows on screen, in pixels from the bottom left
    bool seen;
  };
  float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  const Case cases[] = {
      {"at the left edge", {4, h * 0.6f}, true},
      {"at the right edge", {w - 4, h * 0.3f}, true},
      {"at the top", {w * 0.5f, h - 2}, true},
      {"in the middle", {w * 0.5f, h * 0.5f}, true},
      {"just past the left edge, the bar would show in part", {-60, h * 0.6f}, true},
      {"far past the right edge", {w + 400, h * 0.5f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    glm::vec3 origin, direction;
    camera->ScreenPointToRay(c.pixel, screen.width, screen.height, origin, direction);
    figure.transform().SetPosition(origin + direction * 3.0f);
    Frames(2);
    platform::ui::Rect r = canvas.ScreenRect(bar);
    if (!c.seen) {
      EXPECT_TRUE(r.x > w) << r.x;
      continue;
    }
    EXPECT_GE(r.x, -0.5f);
    EXPECT_LE(r.x + r.w, w + 0.5f);
    EXPECT_GE(r.y, -0.5f);
    EXPECT_LE(r.y + r.h, h + 0.5f);
    // With room enough it is centred over the figure (the following camera still drifts a
    // little between the frames).
    if (c.pixel.x > 400 && c.pixel.x < w - 400) {
      EXPECT_NEAR(r.x + r.w / 2, c.pixel.x, 8.0f);
    }
  }
  // Behind the camera: out of sight.
  figure.transform().SetPosition(camera->transform().position() - camera->transform().forward());
  Frames(2);
  platform::ui::Rect r = canvas.ScreenRect(bar);
  EXPECT_TRUE(r.x + r.w < 0.0f || r.x > w || r.y + r.h < 0.0f || r.y > h);
}

}  // namespace acorn::testing
