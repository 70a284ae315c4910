/*
 * Checks the list of quads a Canvas hands to whatever draws it: their order, rects, picture areas
 * and colours, and when the list is built again. Setters change widgets, Update brings layout and
 * list up to date and tells whether it rebuilt, and DrawList is then read. Most tests share one
 * small scene, a stretched image and a two-character label in a centred panel. The animation test
 * builds its own canvas and reads the widget's properties directly, as clips write to those.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/ui/Canvas.h"

namespace platform::ui {
namespace {

class DrawListTest : public ::testing::Test {
 protected:
  // The font is loaded once for the whole suite. release() gives up the smart pointer's ownership,
  // so TearDownTestSuite has to delete it, which happens after the last test's canvas is gone.
  static void SetUpTestSuite() { font = Font::OpenGameFont().release(); }
  static void TearDownTestSuite() {
    delete font;
    font = nullptr;
  }
  DrawListTest() : canvas(font) {
    canvas.SetReferenceResolution(1920, 1080);
    canvas.SetScreenSize(960, 540);  // scale 0.5
    panel = canvas.Create("Panel", canvas.Root());
    // Centred on 1920x1080 the panel spans 760..1160 by 440..640 units. At scale 0.5 that is the
    // rect {380, 220, 200, 100} that the tests below expect for the bar.
    canvas.SetSize(panel, {400, 200});
    bar = canvas.CreateImage("Bar", panel, "bar_fill", {1, 0, 0, 1});
    canvas.Stretch(bar);
    label = canvas.CreateText("Label", panel, "森林", 40);
    canvas.Stretch(label);
  }
  static Font* font;
  Canvas canvas;
  WidgetId panel, bar, label;
};
Font* DrawListTest::font = nullptr;

TEST_F(DrawListTest, ListsImagesThenGlyphsInHierarchyOrder) {
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(canvas.Update());
  const auto& list = canvas.DrawList();
  // One quad for the bar and one for each of the two characters; the panel has no picture and adds
  // none.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].widget, bar);
  EXPECT_EQ(canvas.SpriteName(list[0].sprite), "bar_fill");
  EXPECT_EQ(list[0].rect, (Rect{380, 220, 200, 100}));
  for (int i : {1, 2}) {
    EXPECT_EQ(list[i].widget, label);
    EXPECT_EQ(list[i].glyph.pixelSize, 20) << "40 canvas units at scale 0.5";
    EXPECT_EQ(list[i].sprite, kNoSprite);
    GlyphBitmap b = canvas.RasterizeGlyph(list[i].glyph);
    // An unscaled glyph is drawn at the size of its bitmap, one pixel to one.
    EXPECT_EQ(list[i].rect.w, b.metrics.width);
    EXPECT_EQ(list[i].rect.h, b.metrics.height);
  }
  EXPECT_EQ(list[1].glyph.codepoint, 0x68EEu);
  EXPECT_LT(list[1].rect.x, list[2].rect.x);
}

TEST_F(DrawListTest, ScaledLabelStretchesItsGlyphsInsteadOfChangingSize) {
  ASSERT_NE(font, nullptr);
  canvas.Update();
  // Copied, not referenced, because the next Update writes the list anew.
  const DrawQuad plain = canvas.DrawList()[1];
  canvas.SetScale(label, {2, 2});  // about the label's centre
  canvas.Update();
  const DrawQuad& grown = canvas.DrawList()[1];
  // The glyph stays the same, pixel size included, so a scale animation needs no new bitmaps; only
  // the quad grows.
  EXPECT_EQ(grown.glyph, plain.glyph);
  EXPECT_FLOAT_EQ(grown.rect.w, plain.rect.w * 2);
  EXPECT_FLOAT_EQ(grown.rect.h, plain.rect.h * 2);
  const Rect box = canvas.ScreenRect(label);
  // The label grows from 380..580 to 280..680, and a glyph's distance from the left edge doubles
  // with it.
  EXPECT_FLOAT_EQ(grown.rect.x - box.x, (plain.rect.x - 380) * 2);
}

TEST_F(DrawListTest, RebuildsOnlyWhenSomethingChanged) {
  canvas.Update();
  // The address is kept to show that a rebuild of the same length fills the old storage again.
  const DrawQuad* storage = canvas.DrawList().data();
  EXPECT_FALSE(canvas.Update());
  canvas.SetFillAmount(bar, 1.0f);  // the value it already has
  canvas.SetText(label, "森林");
  EXPECT_FALSE(canvas.Update());
  canvas.SetColor(bar, {0, 1, 0, 1});
  EXPECT_TRUE(canvas.Update());
  EXPECT_EQ(canvas.DrawList().data(), storage) << "the list reuses its storage";
  EXPECT_EQ(canvas.DrawList()[0].color, (Color{0, 1, 0, 1}));
}

// A run that draws nothing resolves the layout alone: rects are current at once, and the draw
// list catches up at the next Update.
TEST_F(DrawListTest, ResolvingTheLayoutAloneLeavesTheDrawListToTheNextUpdate) {
  canvas.Update();
  // A width of 200 units spans 860..1060, which is 430..530 on the screen.
  canvas.SetSize(panel, {200, 200});
  canvas.ResolveLayout();
  EXPECT_EQ(canvas.ScreenRect(bar), (Rect{430, 220, 100, 100}));
  EXPECT_EQ(canvas.DrawList()[0].rect, (Rect{380, 220, 200, 100})) << "not rebuilt yet";
  // Still true although the layout is already current: the rebuild of the list is pending
  // separately, and resolving the layout must not cancel it.
  EXPECT_TRUE(canvas.Update());
  EXPECT_EQ(canvas.DrawList()[0].rect, (Rect{430, 220, 100, 100}));
}

TEST_F(DrawListTest, LinearFillsCropRectAndSpriteArea) {
  struct Case {
    FillMethod method;
    FillOrigin origin;
    Rect rect, uv;
  };
  // A quarter of 200 pixels is 50. Filling from the end starts at 380 + 150 = 530 and takes the
  // picture from 0.75 on, so it is cropped, not squeezed. A vertical fill starts at the bottom,
  // hence y = 220 + 75 = 295. The radial one keeps the whole rect and leaves the cut to the
  // drawing, by way of fillAmount.
  const Case cases[] = {
      {FillMethod::Horizontal, FillOrigin::Start, {380, 220, 50, 100}, {0, 0, 0.25f, 1}},
      {FillMethod::Horizontal, FillOrigin::End, {530, 220, 50, 100}, {0.75f, 0, 0.25f, 1}},
      {FillMethod::Vertical, FillOrigin::Start, {380, 295, 200, 25}, {0, 0.75f, 1, 0.25f}},
      {FillMethod::Vertical, FillOrigin::End, {380, 220, 200, 25}, {0, 0, 1, 0.25f}},
      {FillMethod::Radial360, FillOrigin::Start, {380, 220, 200, 100}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    canvas.SetFill(bar, c.method, c.origin);
    canvas.SetFillAmount(bar, 0.25f);
    canvas.Update();
    const DrawQuad& q = canvas.DrawList()[0];
    EXPECT_EQ(q.rect, c.rect) << static_cast<int>(c.method);
    EXPECT_EQ(q.uv, c.uv) << static_cast<int>(c.method);
    EXPECT_EQ(q.fillAmount, 0.25f);
  }
  canvas.SetFill(bar, FillMethod::Horizontal);
  canvas.SetFillAmount(bar, 0);
  canvas.Update();
  EXPECT_NE(canvas.DrawList()[0].widget, bar) << "an empty fill draws nothing";
}

TEST_F(DrawListTest, GroupAlphaMultipliesDownAndHiddenWidgetsVanish) {
  canvas.SetGroupAlpha(panel, 0.5f);
  WidgetId inner = canvas.Create("Inner", panel);
  canvas.SetGroupAlpha(inner, 0.5f);
  WidgetId icon = canvas.CreateImage("Icon", inner, {}, {1, 1, 1, 0.8f});
  canvas.Update();
  ASSERT_FALSE(canvas.DrawList().empty());
  // The alphas of both groups multiply into the icon's own: 0.8 * 0.5 * 0.5 = 0.2. The icon is
  // last in the list because its parent was added to the panel after the bar and the label.
  EXPECT_FLOAT_EQ(canvas.DrawList().back().color.a, 0.8f * 0.25f);
  EXPECT_EQ(canvas.DrawList().back().widget, icon);
  canvas.SetActive(inner, false);
  canvas.Update();
  EXPECT_NE(canvas.DrawList().back().widget, icon);
  canvas.SetActive(inner, true);
  canvas.SetGroupAlpha(panel, 0);
  canvas.Update();
  // A group alpha of 0 takes the quads out of the list; they are not kept as invisible ones.
  EXPECT_TRUE(canvas.DrawList().empty());
}

TEST_F(DrawListTest, ButtonsTintWhilePressedAndWhenUnusable) {
  // At scale 1, screen and canvas coordinates agree, and (960, 540) is the centre of the button.
  canvas.SetScreenSize(1920, 1080);
  WidgetId button = canvas.CreateButton("Jump", canvas.Root(), "jump");
  canvas.Update();
  // The button was added to the root after the panel, so its quad is the last one.
  auto tintOf = [&] {
    canvas.Update();
    return canvas.DrawList().back().color;
  };
  EXPECT_EQ(tintOf(), (Color{1, 1, 1, 1}));
  canvas.PointerDown(0, {960, 540});
  EXPECT_EQ(tintOf(), (Color{0.78f, 0.78f, 0.78f, 1}));
  // Released before it is disabled, so that the next tint comes from the disabled state alone,
  // which also halves the alpha.
  canvas.PointerUp(0, {960, 540});
  canvas.SetInteractable(button, false);
  EXPECT_EQ(tintOf(), (Color{0.78f, 0.78f, 0.78f, 0.5f}));
}

TEST(WidgetAnimation, KeyframesInterpolateAndClipsEndOrLoop) {
  Canvas canvas;
  WidgetId notice = canvas.CreateImage("LevelUp", canvas.Root());
  AnimationClip clip;
  // Keys are pairs of time in seconds and value.
  clip.tracks.push_back({notice, AnimProperty::ScaleX, {{0, 1}, {0.5f, 2}, {1, 1}}});
  clip.tracks.push_back({notice, AnimProperty::PositionY, {{0, 0}, {1, -100}}});
  clip.tracks.push_back({notice, AnimProperty::Alpha, {{0.5f, 1}, {1, 0}}});
  AnimationId once = canvas.AddAnimation(clip);
  // The canvas keeps its own copy of a clip: `once` still ends further down, though the local one
  // now loops.
  clip.loop = true;
  AnimationId looping = canvas.AddAnimation(clip);
  // The length is the time of the latest key.
  EXPECT_FLOAT_EQ(canvas.AnimationLength(once), 1.0f);

  // Poses the widget without playing: a quarter of a second is half-way from scale 1 to 2, and a
  // quarter of the way to -100.
  canvas.Sample(once, 0.25f);
  EXPECT_FLOAT_EQ(canvas.Transform(notice).scale.x, 1.5f);
  EXPECT_FLOAT_EQ(canvas.Transform(notice).anchoredPosition.y, -25);
  EXPECT_FLOAT_EQ(canvas.GetColor(notice).a, 1);  // before its first key: the first value

  canvas.Play(once);
  // Play starts at 0, not at the time sampled above: 0.75 is half-way between the alpha keys at
  // 0.5 and 1.
  canvas.AdvanceAnimations(0.75f);
  EXPECT_TRUE(canvas.IsPlaying(once));
  EXPECT_FLOAT_EQ(canvas.GetColor(notice).a, 0.5f);
  canvas.AdvanceAnimations(0.5f);
  EXPECT_FALSE(canvas.IsPlaying(once));
  EXPECT_FLOAT_EQ(canvas.AnimationTime(once), 1.0f);  // ends on its last frame
  EXPECT_FLOAT_EQ(canvas.Transform(notice).anchoredPosition.y, -100);

  canvas.Play(looping);
  // Past the end a looping clip keeps the remainder, 1.25 - 1 = 0.25, so no time is lost at the
  // wrap.
  canvas.AdvanceAnimations(1.25f);
  EXPECT_TRUE(canvas.IsPlaying(looping));
  EXPECT_FLOAT_EQ(canvas.AnimationTime(looping), 0.25f);
  canvas.Stop(looping);
  canvas.AdvanceAnimations(0.5f);
  EXPECT_FLOAT_EQ(canvas.Transform(notice).scale.x, 1.5f) << "a stopped clip leaves its pose";
}

// A sliced frame keeps its corners at their canvas size whatever its shape, and a horizontal
// fill shortens the frame itself, so a nearly empty bar keeps both of its rounded ends.
TEST_F(DrawListTest, SlicedFrameKeepsItsCornersAndAFillShortensIt) {
  // With the label hidden, the list holds nothing but the bar's slices.
  canvas.SetActive(label, false);
  canvas.SetSliced(bar, {0.25f, 0.25f}, 40);  // 20 pixels at scale 0.5
  canvas.Update();
  const auto& list = canvas.DrawList();
  // Three rows of three, from the top left: 0 is the first corner, 4 the middle, 8 the last
  // corner. The middle gets what the corners leave, 200 - 2 * 20 = 160 by 100 - 2 * 20 = 60.
  ASSERT_EQ(list.size(), 9u);
  EXPECT_EQ(list[0].rect, (Rect{380, 220, 20, 20}));
  EXPECT_EQ(list[0].uv, (Rect{0, 0, 0.25f, 0.25f}));
  EXPECT_EQ(list[4].rect, (Rect{400, 240, 160, 60})) << "the middle stretches";
  EXPECT_EQ(list[4].uv, (Rect{0.25f, 0.25f, 0.5f, 0.5f}));
  EXPECT_EQ(list[8].rect, (Rect{560, 300, 20, 20}));

  canvas.SetFill(bar, FillMethod::Horizontal);
  struct Case {
    float amount;
    float width, corner;
  };
  // Half of 200 pixels is 100, with room for both corners of 20. A tenth is 20, less than the two
  // corners need, so they share it with 10 each.
  for (Case c : {Case{0.5f, 100, 20}, Case{0.1f, 20, 10}}) {
    canvas.SetFillAmount(bar, c.amount);
    canvas.Update();
    float right = 0;
    // The right edge is looked for over the whole list, so the check doesn't depend on how many
    // slices a narrow frame has.
    for (const DrawQuad& q : canvas.DrawList()) {
      EXPECT_EQ(q.fill, FillMethod::None) << "the slices are cut already";
      right = std::max(right, q.rect.x + q.rect.w);
    }
    EXPECT_FLOAT_EQ(right - 380, c.width) << c.amount;
    EXPECT_FLOAT_EQ(canvas.DrawList()[0].rect.w, c.corner) << "corners shrink only to fit";
    // A corner made narrower still shows its full quarter of the picture: it is squeezed, where
    // the plain fill above is cropped.
    EXPECT_EQ(canvas.DrawList()[0].uv.w, 0.25f) << "the whole corner of the picture";
  }
  canvas.SetFillAmount(bar, 0);
  canvas.Update();
  EXPECT_TRUE(canvas.DrawList().empty()) << "an empty bar draws nothing";

  canvas.SetSliced(bar, {0.25f, 0.25f}, 0);
  canvas.SetFillAmount(bar, 1);
  canvas.Update();
  EXPECT_EQ(canvas.DrawList().size(), 1u) << "a border of 0 stretches it again";
}

}  // namespace
}  // namespace platform::ui
