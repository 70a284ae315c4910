/*
 * Checks which widget receives a press, move or release and what follows: clicks, held and pressed
 * states, drags and slider changes. PointerDown picks the topmost widget that accepts pointers,
 * that widget keeps the pointer until PointerUp, and a click needs the release to land on it as
 * well. The tests press without calling Update first, so Canvas has to hit-test against the
 * current layout by itself. Scene supplies two overlapping buttons, a hidden full-screen image
 * above them and a count of clicks on each button.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Canvas.h"
#include "platform/ui/WidgetControls.h"

namespace platform::ui {
namespace {

// Screen equals the reference resolution, so canvas units are pixels. Two buttons overlap in
// x 150..200; "Front" is created later, so it is drawn on top.
struct Scene {
  Canvas canvas;
  WidgetId back, front, frontLabel, blocker;
  int backClicks = 0, frontClicks = 0;

  Scene() {
    canvas.SetReferenceResolution(1920, 1080);
    canvas.SetScreenSize(1920, 1080);
    back = Place(canvas.CreateButton("Back", canvas.Root()), 0, 0, 200, 100);
    front = Place(canvas.CreateButton("Front", canvas.Root()), 150, 0, 200, 100);
    frontLabel = canvas.CreateText("Label", front, "OK", 20);
    canvas.Stretch(frontLabel);
    canvas.SetRaycastTarget(frontLabel, true);  // the label catches the hit; the button handles it
    // Created last, so it lies above both buttons once a test switches it on.
    blocker = canvas.CreateImage("Blocker", canvas.Root());
    canvas.Stretch(blocker);
    canvas.SetActive(blocker, false);
    // The listeners capture this, so a Scene must stay where it was built and not be copied or
    // moved.
    canvas.AddClickListener(back, [this] { ++backClicks; });
    canvas.AddClickListener(front, [this] { ++frontClicks; });
  }
  // Anchor and pivot at (0, 0) make the position the widget's top-left corner, in pixels from that
  // of the root.
  WidgetId Place(WidgetId id, float x, float y, float w, float h) {
    canvas.SetAnchors(id, {0, 0}, {0, 0});
    canvas.SetPivot(id, {0, 0});
    canvas.SetPosition(id, {x, y});
    canvas.SetSize(id, {w, h});
    return id;
  }
  // The move to the midpoint makes sure that a click survives pointer movement between press and
  // release.
  void Tap(int pointer, glm::vec2 down, glm::vec2 up) {
    canvas.PointerDown(pointer, down);
    canvas.PointerMove(pointer, (down + up) * 0.5f);
    canvas.PointerUp(pointer, up);
  }
};

struct ClickCase {
  const char* name;
  // May be null when the scene is used as built.
  std::function<void(Scene&)> setup;
  glm::vec2 down, up;
  int backClicks, frontClicks;
};

// The suite is instantiated with one ClickCase per situation, and each runs on a fresh Scene, so
// click counts start at zero.
class ClickRouting : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickRouting, ReachesTheTopmostWidgetThatAcceptsPointers) {
  const ClickCase& c = GetParam();
  Scene s;
  if (c.setup) c.setup(s);
  s.Tap(kMousePointer, c.down, c.up);
  EXPECT_EQ(s.backClicks, c.backClicks) << c.name;
  EXPECT_EQ(s.frontClicks, c.frontClicks) << c.name;
}

// At y 50, x 50 lies on the back button alone, 175 on both and 300 on the front one alone. A
// button that is not interactable still takes the hit, so neither count rises. An inactive widget,
// or one that doesn't block raycasts, is passed over, and the button below gets the click. Moving
// from (50, 50) to (60, 40) stays inside one button and still counts as a click.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickRouting,
    ::testing::Values(
        ClickCase{"overlap goes to the later sibling", nullptr, {175, 50}, {175, 50}, 0, 1},
        ClickCase{"only the back button here", nullptr, {50, 50}, {60, 40}, 1, 0},
        ClickCase{"inactive front lets the back one through",
                  [](Scene& s) { s.canvas.SetActive(s.front, false); },
                  {175, 50},
                  {175, 50},
                  1,
                  0},
        ClickCase{"released over another button: no click", nullptr, {50, 50}, {300, 50}, 0, 0},
        ClickCase{"released outside every widget: no click", nullptr, {50, 50}, {900, 900}, 0, 0},
        ClickCase{"pressed elsewhere, released on a button: no click",
                  nullptr,
                  {900, 900},
                  {50, 50},
                  0,
                  0},
        ClickCase{"not interactable: swallowed, not clicked",
                  [](Scene& s) { s.canvas.SetInteractable(s.front, false); },
                  {175, 50},
                  {175, 50},
                  0,
                  0},
        ClickCase{"group not interactable",
                  [](Scene& s) { s.canvas.SetGroupInteractable(s.front, false); },
                  {175, 50},
                  {175, 50},
                  0,
                  0},
        ClickCase{"invisible full-screen blocker still blocks",
                  [](Scene& s) {
                    s.canvas.SetActive(s.blocker, true);
                    // Zero alpha takes the image off the screen but not out of hit testing, which
                    // goes by activity and raycast settings.
                    s.canvas.SetGroupAlpha(s.blocker, 0);
                  },
                  {50, 50},
                  {50, 50},
                  0,
                  0},
        ClickCase{"blocker that does not block raycasts",
                  [](Scene& s) {
                    s.canvas.SetActive(s.blocker, true);
                    s.canvas.SetGroupAlpha(s.blocker, 0);
                    s.canvas.SetBlocksRaycasts(s.blocker, false);
                  },
                  {50, 50},
                  {50, 50},
                  1,
                  0},
        ClickCase{"front in a group that lets pointers through",
                  [](Scene& s) { s.canvas.SetBlocksRaycasts(s.front, false); },
                  {175, 50},
                  {175, 50},
                  1,
                  0}),
    [](const auto& info) {
      // GoogleTest accepts just letters, digits and underscores in a parameter name, so the
      // readable text is converted. Names must still differ after that, since duplicates are
      // refused.
      std::string n = info.param.name;
      for (char& ch : n) {
        // The cast matters: isalnum is undefined for negative values, which a plain char may hold.
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return n;
    });

TEST(PointerRouting, RaisedSiblingIsDrawnLastAndHitFirst) {
  Scene s;
  // Moves the back button to the end of the root's children. That one order governs both drawing
  // and hit testing, so it now wins at x 175.
  s.canvas.SetAsLastSibling(s.back);
  s.Tap(kMousePointer, {175, 50}, {175, 50});
  EXPECT_EQ(s.backClicks, 1);
  EXPECT_EQ(s.frontClicks, 0);
  EXPECT_EQ(s.canvas.Children(s.canvas.Root()),
            (std::vector<WidgetId>{s.front, s.blocker, s.back}));
  // Drawing order is visible only after Update has rebuilt the list.
  s.canvas.Update();
  EXPECT_EQ(s.canvas.DrawList().back().widget, s.back);
}

TEST(PointerRouting, ScriptControlsPressThroughTheSameRouting) {
  Scene s;
  ControlRegistry registry;
  std::string name = AddWidgetControl(registry, "WindowGame.JumpButton", s.canvas, s.back);
  const ControlRegistry::Control* jump = registry.Find(name);
  ASSERT_NE(jump, nullptr);
  EXPECT_TRUE(jump->pressable());
  // A scripted press goes through the canvas like a finger: the button is held after down, and the
  // click is counted at up.
  jump->down();
  EXPECT_TRUE(s.canvas.IsHeld(s.back));
  jump->up();
  EXPECT_EQ(s.backClicks, 1);
  s.canvas.SetActive(s.blocker, true);  // covered by a full-screen image
  // The same control object is asked again after each change, so the answer has to come from the
  // canvas's present state and not from the time of registration.
  EXPECT_FALSE(jump->pressable());
  s.canvas.SetActive(s.blocker, false);
  s.canvas.SetInteractable(s.back, false);
  EXPECT_FALSE(jump->pressable());
  s.canvas.SetInteractable(s.back, true);
  s.canvas.SetActive(s.back, false);
  EXPECT_FALSE(jump->pressable());
  // Letting pointers through, it is no press's target either; shown again, it is.
  s.canvas.SetActive(s.back, true);
  s.canvas.SetBlocksRaycasts(s.back, false);
  EXPECT_FALSE(jump->pressable());
  s.canvas.SetBlocksRaycasts(s.back, true);
  EXPECT_TRUE(jump->pressable());
}

TEST(PointerRouting, TouchesAreTrackedPerPointer) {
  Scene s;
  s.canvas.PointerDown(0, {50, 50});  // finger 0 holds the back button
  EXPECT_TRUE(s.canvas.IsHeld(s.back));
  EXPECT_TRUE(s.canvas.IsPressed(s.back));
  // A full tap by another pointer must neither release the first finger's button nor click it.
  s.Tap(1, {300, 50}, {300, 50});  // finger 1 taps the front one meanwhile
  EXPECT_EQ(s.frontClicks, 1);
  EXPECT_TRUE(s.canvas.IsHeld(s.back));
  s.canvas.PointerMove(0, {50, 500});  // slides off: still held, no longer pressed
  // Held means that the pointer which pressed the widget is still down; pressed also needs that
  // pointer to be over it.
  EXPECT_TRUE(s.canvas.IsHeld(s.back));
  EXPECT_FALSE(s.canvas.IsPressed(s.back));
  // Coming back before the release makes it a click after all: where the pointer went in between
  // doesn't count.
  s.canvas.PointerMove(0, {60, 60});
  s.canvas.PointerUp(0, {60, 60});
  EXPECT_FALSE(s.canvas.IsHeld(s.back));
  EXPECT_EQ(s.backClicks, 1);
}

TEST(PointerRouting, HiddenHeldButtonIsNoLongerHeld) {
  Scene s;
  s.canvas.PointerDown(kMousePointer, {50, 50});
  // Hiding the button ends the hold at once, and the release that follows at the same place must
  // not click it.
  s.canvas.SetActive(s.back, false);
  EXPECT_FALSE(s.canvas.IsHeld(s.back));
  s.canvas.PointerUp(kMousePointer, {50, 50});
  EXPECT_EQ(s.backClicks, 0);
}

TEST(PointerRouting, DragListenersSeeDownMovesAndUpWithDeltas) {
  Scene s;
  // A bare widget without an image: its pointer listeners have to be enough to make it a target.
  WidgetId pad = s.Place(s.canvas.Create("Joystick", s.canvas.Root()), 500, 500, 300, 300);
  std::vector<std::string> seen;
  glm::vec2 total{0, 0};
  s.canvas.SetPointerListeners(
      pad, [&](const PointerEvent&) { seen.push_back("down"); },
      [&](const PointerEvent& e) {
        seen.push_back("drag");
        total += e.delta;
        // The press position stays fixed during the drag, so a joystick can measure its deflection
        // from there.
        EXPECT_EQ(e.pressPosition, glm::vec2(600, 600));
      },
      [&](const PointerEvent&) { seen.push_back("up"); });
  s.canvas.PointerDown(3, {600, 600});
  s.canvas.PointerMove(3, {620, 590});
  // The deltas are (20, -10) and (580, -490), which add up to (600, -500), the full way from press
  // to release.
  s.canvas.PointerMove(3, {1200, 100});  // drags keep going to the pad outside its rect
  s.canvas.PointerUp(3, {1200, 100});
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "drag", "drag", "up"}));
  EXPECT_EQ(total, glm::vec2(600, -500));
}

TEST(PointerRouting, SliderFollowsTheDragInWholeNumbers) {
  Scene s;
  // The track runs from 1000 to 1400, so with a range of 0 to 10 one step is 40 pixels.
  WidgetId slider = s.Place(s.canvas.CreateSlider("Volume", s.canvas.Root()), 1000, 500, 400, 40);
  s.canvas.SetSliderRange(slider, 0, 10);
  s.canvas.SetWholeNumbers(slider, true);
  std::vector<float> changes;
  s.canvas.AddValueChangedListener(slider, [&](float v) { changes.push_back(v); });
  // The value jumps to the pointer on the press itself, without waiting for a move.
  s.canvas.PointerDown(kMousePointer, {1090, 520});  // 2.25 rounds to 2
  s.canvas.PointerMove(kMousePointer, {1094, 520});  // 2.35, still 2: no change reported
  s.canvas.PointerMove(kMousePointer, {1500, 520});  // beyond the end: clamped to 10
  s.canvas.PointerUp(kMousePointer, {1500, 520});
  // Three positions give two reports, because listeners hear of a new rounded value and not of
  // each movement.
  EXPECT_EQ(changes, (std::vector<float>{2, 10}));
  EXPECT_EQ(s.canvas.SliderValue(slider), 10);
  s.canvas.Update();
  Rect fill = s.canvas.ScreenRect(s.canvas.Find("Volume/Fill"));
  EXPECT_NEAR(fill.w, 400, 0.01f);
  // The knob travels the track's length less its own width, so it never sticks out: its right edge
  // meets 1400 at 10, its left edge meets 1000 at 0, and its middle is at 1200 at 5.
  Rect handle = s.canvas.ScreenRect(s.canvas.Find("Volume/Handle"));
  EXPECT_NEAR(handle.x + handle.w, 1400, 0.01f) << "the knob ends with the track at the top";
  s.canvas.SetSliderValue(slider, 0);
  // Setting the value moves the knob's rectangle, and Update brings it up to date before it is
  // read.
  s.canvas.Update();
  handle = s.canvas.ScreenRect(s.canvas.Find("Volume/Handle"));
  EXPECT_NEAR(handle.x, 1000, 0.01f) << "and starts with it at the bottom";
  s.canvas.SetSliderValue(slider, 5);
  s.canvas.Update();
  handle = s.canvas.ScreenRect(s.canvas.Find("Volume/Handle"));
  EXPECT_NEAR(handle.x + handle.w / 2, 1200, 0.01f) << "the knob's middle at the middle";
  // The knob is as high as the slider.
  EXPECT_NEAR(handle.h, 40, 0.01f);
}

}  // namespace
}  // namespace platform::ui
