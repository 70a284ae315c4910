/*
 * Checks the geometry a Canvas works out: the scale from reference units to screen pixels, then
 * the screen rect that anchors, pivot, size, position and scale give a widget inside its parent.
 * The layout tests set properties, call Update and only then read the rects, while the scale tests
 * read their result straight after the setters. Expected values are mostly worked out in canvas
 * units and multiplied by the scale. The last test has no fixed numbers: it compares a canvas
 * updated change by change with one built anew and laid out once.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "platform/ui/Canvas.h"

namespace platform::ui {
namespace {

// `match` weighs the two ratios: 0 takes the width's, 1 the height's. `expected` is the final
// factor, with `interfaceScale` already multiplied in.
struct ScalerCase {
  glm::vec2 screen;
  glm::vec2 reference;
  float match;
  float interfaceScale;
  float expected;
};

class CanvasScaler : public ::testing::TestWithParam<ScalerCase> {};

// For 2560x1440 on 800x600 the ratios are 3.2 and 2.4, and a match of 0.5 gives sqrt(3.2 * 2.4) =
// 2.7712813. The last case has 2/3 from the screen times an interface scale of 1.5, which makes 1.
TEST_P(CanvasScaler, BlendsWidthAndHeightRatiosInLogSpace) {
  const ScalerCase& c = GetParam();
  Canvas canvas;
  canvas.SetReferenceResolution(c.reference.x, c.reference.y);
  canvas.SetMatchWidthOrHeight(c.match);
  canvas.SetInterfaceScale(c.interfaceScale);
  canvas.SetScreenSize(c.screen.x, c.screen.y);
  EXPECT_NEAR(canvas.ScaleFactor(), c.expected, 1e-4f);
  // The canvas size is the screen divided by the factor, so it need not equal the reference:
  // 1280x720 on 800x600 at match 0 is 800x450 units.
  EXPECT_NEAR(canvas.CanvasSize().x * c.expected, c.screen.x, 1e-2f);
  EXPECT_NEAR(canvas.CanvasSize().y * c.expected, c.screen.y, 1e-2f);
}

// Same aspect as the reference: the match factor cannot matter. A 4:3 reference on a 16:9 screen:
// width ratio 1.6, height ratio 1.2, half-way sqrt(1.6 * 1.2).
INSTANTIATE_TEST_SUITE_P(
    Resolutions, CanvasScaler,
    ::testing::Values(ScalerCase{{1280, 720}, {1920, 1080}, 0.0f, 1, 2.0f / 3},
                      ScalerCase{{1280, 720}, {1920, 1080}, 0.5f, 1, 2.0f / 3},
                      ScalerCase{{1280, 720}, {1920, 1080}, 1.0f, 1, 2.0f / 3},
                      ScalerCase{{2560, 1440}, {1920, 1080}, 0.0f, 1, 4.0f / 3},
                      ScalerCase{{2560, 1440}, {1920, 1080}, 0.5f, 1, 4.0f / 3},
                      ScalerCase{{2560, 1440}, {1920, 1080}, 1.0f, 1, 4.0f / 3},
                      ScalerCase{{1280, 720}, {800, 600}, 0.0f, 1, 1.6f},
                      ScalerCase{{1280, 720}, {800, 600}, 0.5f, 1, 1.3856406f},
                      ScalerCase{{1280, 720}, {800, 600}, 1.0f, 1, 1.2f},
                      ScalerCase{{2560, 1440}, {800, 600}, 0.0f, 1, 3.2f},
                      ScalerCase{{2560, 1440}, {800, 600}, 0.5f, 1, 2.7712813f},
                      ScalerCase{{2560, 1440}, {800, 600}, 1.0f, 1, 2.4f},
                      ScalerCase{{1280, 720}, {1920, 1080}, 0.5f, 1.5f, 1.0f}));

// Expanding takes the smaller ratio: the whole reference lies on the screen whatever its shape.
TEST(CanvasScalerExpand, TheWholeReferenceStaysOnAnyScreen) {
  // For 1024x768 the ratios are 0.533 and 0.711; the smaller one makes the canvas 1920x1440, wide
  // enough and with height to spare. For 2340x1080 they are 1.219 and 1, so the spare room is in
  // the width.
  const struct {
    glm::vec2 screen;
    float expected;
  } cases[] = {{{1280, 720}, 2.0f / 3}, {{2340, 1080}, 1.0f}, {{1024, 768}, 1024.0f / 1920}};
  for (const auto& c : cases) {
    Canvas canvas;
    canvas.SetReferenceResolution(1920, 1080);
    // Expanding has to win over this blend, which for 1024x768 would give about 0.616 and a canvas
    // only some 1663 units wide, cutting the reference off.
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetExpand(true);
    canvas.SetScreenSize(c.screen.x, c.screen.y);
    EXPECT_NEAR(canvas.ScaleFactor(), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y;
    // The small slack is for rounding in the division by the factor.
    EXPECT_GE(canvas.CanvasSize().x, 1920 - 1e-2f);
    EXPECT_GE(canvas.CanvasSize().y, 1080 - 1e-2f);
  }
}

// Compares in screen pixels with a hundredth of a pixel of slack, since a scale of 2/3 has no
// exact float.
void ExpectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
  EXPECT_NEAR(actual.w, expected.w, 0.01f);
  EXPECT_NEAR(actual.h, expected.h, 0.01f);
}

// The test framework builds this object anew for every test, so each one starts with nothing but
// the root widget and can name its widgets freely.
class RectResolution : public ::testing::Test {
 protected:
  RectResolution() {
    canvas.SetReferenceResolution(1920, 1080);
    canvas.SetScreenSize(1280, 720);  // scale 2/3
  }
  Canvas canvas;
};

// The origin is the top left and y grows downwards, so anchor {1, 1} is the bottom right corner.
// The position moves the pivot from there to (1900, 1060), and with the pivot at {1, 1} the widget
// extends left and up from that point.
TEST_F(RectResolution, CornerAnchoredWidgetKeepsItsMarginInScaledUnits) {
  WidgetId w = canvas.Create("Corner", canvas.Root());
  canvas.SetAnchors(w, {1, 1}, {1, 1});
  canvas.SetPivot(w, {1, 1});
  canvas.SetSize(w, {200, 100});
  canvas.SetPosition(w, {-20, -20});
  canvas.Update();
  // In canvas units: x 1920-20-200 = 1700, y 1080-20-100 = 960.
  ExpectRect(canvas.ScreenRect(w),
             {1700 * 2.0f / 3, 960 * 2.0f / 3, 200 * 2.0f / 3, 100 * 2.0f / 3});
}

TEST_F(RectResolution, StretchedChildFollowsParentAndSizeDeltaShrinksIt) {
  WidgetId panel = canvas.Create("Panel", canvas.Root());
  canvas.SetAnchors(panel, {0, 0}, {0, 0});
  canvas.SetPivot(panel, {0, 0});
  canvas.SetSize(panel, {300, 150});
  canvas.SetPosition(panel, {30, 60});
  WidgetId inner = canvas.Create("Inner", panel);
  // With the anchors on the parent's edges, the size is no longer a size but what is added to the
  // parent's: 300 - 20 = 280 and 150 - 20 = 130. The centred pivot splits the loss, 10 units a
  // side, so the inner rect starts at (40, 70).
  canvas.Stretch(inner);
  canvas.SetSize(inner, {-20, -20});
  canvas.Update();
  const float s = 2.0f / 3;
  ExpectRect(canvas.ScreenRect(panel), {30 * s, 60 * s, 300 * s, 150 * s});
  ExpectRect(canvas.ScreenRect(inner), {40 * s, 70 * s, 280 * s, 130 * s});
}

TEST_F(RectResolution, ScaleGrowsAboutThePivotAndCarriesChildren) {
  WidgetId box = canvas.Create("Box", canvas.Root());  // centred, 100 x 100
  WidgetId child = canvas.Create("Child", box);
  canvas.SetAnchors(child, {0, 0}, {0, 0});
  canvas.SetPivot(child, {0, 0});
  canvas.SetSize(child, {10, 10});
  canvas.SetScale(box, {2, 2});
  canvas.Update();
  const float s = 2.0f / 3;
  // Centre at (960, 540); doubled box spans 860..1060; its top-left child is 20 units wide.
  ExpectRect(canvas.ScreenRect(box), {860 * s, 440 * s, 200 * s, 200 * s});
  // The child keeps its size of 10 and takes the doubling from its parent, about the parent's
  // pivot; its own corner therefore stays on the corner of the enlarged box.
  ExpectRect(canvas.ScreenRect(child), {860 * s, 440 * s, 20 * s, 20 * s});
}

TEST_F(RectResolution, ActivityAndFindFollowTheHierarchy) {
  WidgetId hud = canvas.Create("HUD", canvas.Root());
  WidgetId bar = canvas.Create("HealthBar", hud);
  WidgetId fill = canvas.Create("Fill", bar);
  canvas.Create("Fill", hud);  // same name elsewhere: paths tell them apart
  // A path starts below the root, whose name is not part of it.
  EXPECT_EQ(canvas.Find("HUD/HealthBar/Fill"), fill);
  EXPECT_EQ(canvas.Find("HUD/Missing"), kNoWidget);
  // The search goes down into the health bar before it reaches the HUD's second child, so the
  // order of creation among siblings decides which of two equal names is found.
  EXPECT_EQ(canvas.FindByName("Fill"), fill);  // hierarchy order: the deeper one comes first
  canvas.SetActive(hud, false);
  // Hiding a parent leaves the child's own flag alone. That is why showing the parent again brings
  // the child back without anyone having to remember its state.
  EXPECT_TRUE(canvas.ActiveSelf(fill));
  EXPECT_FALSE(canvas.ActiveInHierarchy(fill));
  canvas.SetActive(hud, true);
  EXPECT_TRUE(canvas.ActiveInHierarchy(fill));
}

TEST_F(RectResolution, MissingWidgetsAreIgnoredAndReadAsDefaults) {
  // A failed Find returns this same id, so its result can be passed straight to the setters and
  // getters below.
  const WidgetId missing = kNoWidget;
  canvas.SetActive(missing, false);
  canvas.SetText(missing, "Лес");
  canvas.SetFillAmount(missing, 0.5f);
  canvas.AddClickListener(missing, [] {});
  canvas.SetPosition(missing, {1, 2});
  EXPECT_FALSE(canvas.ActiveSelf(missing));
  EXPECT_FALSE(canvas.ActiveInHierarchy(missing));
  EXPECT_EQ(canvas.FillAmount(missing), 0.0f);
  EXPECT_EQ(canvas.Text(missing), "");
  EXPECT_FALSE(canvas.IsHeld(missing));
  EXPECT_TRUE(canvas.Layout(missing).glyphs.empty());
  EXPECT_EQ(canvas.ScreenRect(missing), Rect{});
  // The one widget is the root.
  EXPECT_EQ(canvas.WidgetCount(), 1u) << "nothing was created on the way";
}

}  // namespace

// A small window: a panel with a row of buttons, each with an icon and a label, beside a bar.
struct Window {
  // Each window owns its canvas, and the ids beside it are meant for that canvas only.
  Canvas canvas;
  WidgetId panel, bar, fill, buttons[3], icons[3], labels[3];

  Window() {
    canvas.SetReferenceResolution(1920, 1080);
    canvas.SetScreenSize(1280, 720);
    panel = canvas.CreateImage("Panel", canvas.Root(), "panel");
    // Anchors set apart tie the panel's size to that of the canvas, so a turned screen has to
    // reach the panel and everything in it.
    canvas.SetAnchors(panel, {0.1f, 0.1f}, {0.9f, 0.5f});
    bar = canvas.CreateImage("Bar", canvas.Root(), "bar");
    canvas.SetSize(bar, {400, 40});
    fill = canvas.CreateImage("Fill", bar, "fill");
    canvas.Stretch(fill);
    // The buttons hang on the panel's left edge at half its height, with centres at 150, 400 and
    // 650 units; being 200 wide, they leave gaps of 50.
    for (int i = 0; i < 3; ++i) {
      buttons[i] = canvas.CreateButton("Button", panel, "button");
      canvas.SetAnchors(buttons[i], {0, 0.5f}, {0, 0.5f});
      canvas.SetSize(buttons[i], {200, 100});
      canvas.SetPosition(buttons[i], {150.0f + 250.0f * i, 0});
      icons[i] = canvas.CreateImage("Icon", buttons[i], "icon");
      canvas.SetSize(icons[i], {60, 60});
      labels[i] = canvas.CreateText("Label", buttons[i], "", 24);
      canvas.Stretch(labels[i]);
    }
  }

  // The order is fixed, so the same index means the same widget in two windows, and the comparison
  // need not assume that their ids are equal.
  std::vector<WidgetId> All() const {
    std::vector<WidgetId> all{canvas.Root(), panel, bar, fill};
    for (int i = 0; i < 3; ++i)
      all.insert(all.end(), {buttons[i], icons[i], labels[i]});
    return all;
  }
};

// After any change only what changed is laid out again; the rects, alphas and activity must be
// what a canvas laid out from scratch with the same widgets gives.
TEST(CanvasResolve, AChangedWidgetLaysOutAsAFreshCanvasWould) {
  // A plain function pointer rules out captures: a change can reach a canvas only through its
  // argument, so the same step can be played on both windows.
  struct Step {
    const char* what;
    void (*change)(Window&);
  };
  // The steps add up and their order counts: the last one shows the button that an earlier one
  // hid, after the screen has turned in between.
  const Step steps[] = {
      {"a button moves",
       [](Window& w) {
         // This button already stood at x = 150 + 250 = 400, so only its y changes.
         w.canvas.SetPosition(w.buttons[1], {400, 30});
       }},
      {"an icon grows",
       [](Window& w) {
         w.canvas.SetSize(w.icons[2], {90, 90});
       }},
      {"the panel moves its children",
       [](Window& w) {
         // The children's own settings stay untouched here; their rects must still follow the
         // panel.
         w.canvas.SetAnchors(w.panel, {0.2f, 0.2f}, {0.8f, 0.6f});
       }},
      {"a button hides", [](Window& w) { w.canvas.SetActive(w.buttons[0], false); }},
      {"the panel fades", [](Window& w) { w.canvas.SetGroupAlpha(w.panel, 0.5f); }},
      {"the bar scales",
       [](Window& w) {
         w.canvas.SetScale(w.bar, {1.5f, 1});
       }},
      {"the screen turns", [](Window& w) { w.canvas.SetScreenSize(720, 1280); }},
      {"a button shows again and a label changes",
       [](Window& w) {
         w.canvas.SetActive(w.buttons[0], true);
         w.canvas.SetText(w.labels[0], "Play");
       }},
  };
  // The first layout is done before any change. Without it the first step would be part of a full
  // layout and would not test a partial one.
  Window live;
  (void)live.canvas.Update();
  for (size_t n = 0; n < std::size(steps); ++n) {
    steps[n].change(live);
    (void)live.canvas.Update();
    Window fresh;
    // The new window gets the steps up to this one before its only Update: at n = 2 it plays three
    // changes and lays out once, where the live one has laid out after every change.
    for (size_t i = 0; i <= n; ++i)
      steps[i].change(fresh);
    (void)fresh.canvas.Update();
    std::vector<WidgetId> a = live.All(), b = fresh.All();
    for (size_t i = 0; i < a.size(); ++i) {
      // Compared exactly, without slack: a partial layout has to arrive at the very same floats.
      EXPECT_EQ(live.canvas.ScreenRect(a[i]), fresh.canvas.ScreenRect(b[i])) << steps[n].what;
      EXPECT_EQ(live.canvas.ActiveInHierarchy(a[i]), fresh.canvas.ActiveInHierarchy(b[i]));
    }
    // Stops here when the lengths differ, since the loop below indexes both lists by the length of
    // one.
    ASSERT_EQ(live.canvas.DrawList().size(), fresh.canvas.DrawList().size()) << steps[n].what;
    for (size_t q = 0; q < live.canvas.DrawList().size(); ++q) {
      EXPECT_EQ(live.canvas.DrawList()[q].rect, fresh.canvas.DrawList()[q].rect) << steps[n].what;
      // The colour carries the group alpha, so this is the check that sees the panel fade.
      EXPECT_EQ(live.canvas.DrawList()[q].color, fresh.canvas.DrawList()[q].color) << steps[n].what;
    }
  }
}

}  // namespace platform::ui
