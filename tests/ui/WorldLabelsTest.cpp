// The billboards' labels in the real forest: the food heap's fill over the heap of the house
// the player is in, and hidden with the billboard.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "family/ChildManager.h"
#include "family/ChildScript.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "player/PlayerScript.h"
#include "ui/HudAnchor.h"
#include "ui/WindowGame.h"
#include "ui/WindowManager.h"
#include "ui/WorldLabels.h"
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

// No marker of the forest covers the HUD (found on screen: the mate's heart over the quest
// panel; the quest panel shows only while a quest runs): a marker whose place on screen meets a
// HUD panel or control is not drawn there, and
// shows again where it is clear.
TEST_F(WorldLabelsTest, AMarkerNeverCoversAHudPanel) {
  LoadScene("Main");
  WindowManager& wm = *Managers::windowManager;
  platform::ui::Canvas& canvas = *wm.uiCanvas;
  House& house = *player().houses.front();
  player().haveWife = true;
  player().familyHouseId = house.houseId;
  PlayerScript& script = *player().playerScript;
  script.curTargetHouse = &house;
  script.EnterHouseButton();
  house.HouseStateUpdate();
  Frames(120);  // the camera settles in the room
  const platform::Camera* camera = platform::Camera::main(*world);
  ASSERT_NE(camera, nullptr);
  const platform::Screen& screen = platform::RenderSystem::Of(*world).screen;
  auto centre = [&](platform::ui::WidgetId id) {
    canvas.ResolveLayout();
    platform::ui::Rect r = canvas.ScreenRect(id);
    // pixels from the bottom left, as the camera counts them
    return glm::vec2(r.x + r.w / 2, static_cast<float>(screen.height) - (r.y + r.h / 2));
  };
  struct Case {
    const char* what;
    glm::vec2 pixel;
    bool drawn;
  };
  const Case cases[] = {
      {"behind the player's bars", centre(canvas.Find("Stats", wm.windowGameObj)), false},
      {"behind the menu button", centre(wm.windowGame->menuButton), false},
      {"behind the attack button", centre(wm.windowGame->attackButton), false},
      {"in the open middle", {screen.width * 0.5f, screen.height * 0.55f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    glm::vec3 origin, direction;
    camera->ScreenPointToRay(c.pixel, screen.width, screen.height, origin, direction);
    house.wifeObj->transform().SetPosition(origin + direction * 1.5f -
                                           glm::vec3(0.0f, 0.7f, 0.0f));  // the heart's height
    Frames(2);
    ASSERT_TRUE(player().wifeBillboard->activeInHierarchy());
    EXPECT_EQ(canvas.ActiveInHierarchy(wm.wifeLabel), c.drawn);
    if (!canvas.ActiveInHierarchy(wm.wifeLabel)) continue;
    EXPECT_FALSE(WorldLabels::MeetsHud(canvas, wm.windowGameObj, wm.worldMarkers,
                                       canvas.ScreenRect(wm.wifeLabel)));
  }
}

// Inside, each of the house's counters says what it counts and hangs by its thing: the food's
// over the heap, the nest's over the nest or, with the nest out of the view, in the HUD's own
// place for it; and the heap is a pile of as many pieces of food as the house holds.
TEST_F(WorldLabelsTest, TheHousesCountersSayWhatTheyCountAndTheHeapIsAPileOfItsFood) {
  LoadScene("Main");
  WindowManager& wm = *Managers::windowManager;
  platform::ui::Canvas& canvas = *wm.uiCanvas;
  House& house = *player().houses.front();
  PlayerScript& script = *player().playerScript;
  script.curTargetHouse = &house;
  script.EnterHouseButton();
  struct Case {
    int food;
    size_t pieces;
  };
  for (const Case& c : {Case{1, 1}, Case{10, 10}, Case{20, 20}}) {
    SCOPED_TRACE(c.food);
    house.curFood = c.food;
    house.HouseStateUpdate();
    Frames(60);
    platform::GameObject& heap = *house.foodHeapObj;
    size_t shown = 0;
    for (const auto& piece : heap.children()) {
      if (!piece->activeSelf()) continue;
      ++shown;
      glm::vec3 at = piece->transform().position() - heap.transform().position();
      EXPECT_LT(glm::length(glm::vec2(at.x, at.z)), 0.3f) << "a pile, not a dome over the room";
      EXPECT_LT(at.y, 0.3f);
      EXPECT_NE(piece->GetComponent<platform::MeshRenderer>(), nullptr);
    }
    EXPECT_EQ(shown, c.pieces);
  }
  auto iconOf = [&](platform::ui::WidgetId panel) {
    platform::ui::WidgetId icon = canvas.Find("Icon", panel);
    return canvas.SpriteName(canvas.Sprite(icon));
  };
  EXPECT_EQ(iconOf(wm.foodHeapLabel), "hud_food_heap");
  EXPECT_EQ(iconOf(wm.windowGame->houseNestPanel), "hud_nest");
  ASSERT_TRUE(canvas.ActiveInHierarchy(wm.foodHeapLabel));
  ASSERT_TRUE(canvas.ActiveInHierarchy(wm.windowGame->houseNestPanel));
  const platform::Camera* camera = platform::Camera::main(*world);
  const platform::Screen& screen = platform::RenderSystem::Of(*world).screen;
  glm::vec3 heapTop = camera->WorldToScreenPoint(
      house.foodHeapObj->transform().position() + glm::vec3(0.0f, 0.45f, 0.0f), screen.width,
      screen.height);
  canvas.ResolveLayout();
  platform::ui::Rect label = canvas.ScreenRect(wm.foodHeapLabel);
  EXPECT_NEAR(label.x + label.w / 2, heapTop.x, 2.0f);
  EXPECT_NEAR(label.y + label.h / 2, static_cast<float>(screen.height) - heapTop.y, 2.0f);
  // The nest's counter is readable: whole on screen and clear of the HUD.
  platform::ui::Rect nest = canvas.ScreenRect(wm.nestLabel);
  EXPECT_GE(nest.x, 0.0f);
  EXPECT_GE(nest.y, 0.0f);
  EXPECT_LE(nest.x + nest.w, static_cast<float>(screen.width));
  EXPECT_FALSE(WorldLabels::MeetsHud(canvas, wm.windowGameObj, wm.worldMarkers, nest));
}

// A child born while the player is in the family house is there at once, where the camera
// inside sees it: whole on screen, clear of the stick and the buttons (found on screen: born
// unseen until the next load, and then sitting under the on-screen stick).
TEST_F(WorldLabelsTest, AChildBornInTheHollowSitsInViewClearOfTheHud) {
  LoadScene("Main");
  WindowManager& wm = *Managers::windowManager;
  platform::ui::Canvas& canvas = *wm.uiCanvas;
  House& house = *player().houses.front();
  player().haveWife = true;
  player().familyHouseId = house.houseId;
  PlayerScript& script = *player().playerScript;
  script.curTargetHouse = &house;
  script.EnterHouseButton();
  Frames(120);
  ChildManager& children = *Managers::childManager;
  ASSERT_EQ(children.childStage, 0);
  wm.windowGame->ChildProgressButton(0.0f);  // the HUD's progress control
  Frames(30);
  ASSERT_EQ(children.childStage, 1);
  EXPECT_EQ(children.state, ChildState::NEST_SITTING);
  ChildScript* child = children.child.get();
  ASSERT_NE(child, nullptr);
  const platform::Camera* camera = platform::Camera::main(*world);
  const platform::Screen& screen = platform::RenderSystem::Of(*world).screen;
  glm::vec3 at = camera->WorldToScreenPoint(
      child->transform().position() + glm::vec3(0.0f, 0.1f, 0.0f), screen.width, screen.height);
  ASSERT_GT(at.z, 0.0f) << "in front of the camera";
  float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  platform::ui::Rect body{at.x - 40.0f, h - at.y - 30.0f, 80.0f, 60.0f};
  EXPECT_GE(body.x, 0.0f);
  EXPECT_LE(body.x + body.w, w);
  EXPECT_GE(body.y, 0.0f);
  EXPECT_LE(body.y + body.h, h);
  canvas.ResolveLayout();
  EXPECT_FALSE(WorldLabels::MeetsHud(canvas, wm.windowGameObj, wm.worldMarkers, body))
      << "at " << at.x << ", " << at.y;
}

}  // namespace acorn::testing
