/*
 * Follows a small ui::Canvas from its own draw list to pixels on a GL target. Widgets lays out a
 * picture, a half-filled bar and a one-letter label, and CanvasPainter turns the resulting quads
 * into a UiDrawList, matching picture names against a SpriteRegistry. The first test compares the
 * two lists entry by entry, while the second hands the list to UiRenderer once per GL API and
 * samples the pixels read back.
 */
#include <gtest/gtest.h>

#include "platform/backends/WindowTestSupport.h"
#include "platform/backends/sdl_gl/CanvasPainter.h"
#include "platform/backends/sdl_gl/TestScene.h"
#include "platform/backends/sdl_gl/UiRenderer.h"

using namespace platform;

namespace {

// A sprite red on its upper half and blue on its lower half.
Image TwoTone() {
  // Both checker colours are the same, so this starts as plain red; rows 4 to 7 then swap red for
  // blue, which leaves rows 0 to 3 as the red top.
  Image img = MakeChecker("two-tone", 8, 8, {1, 0, 0, 1}, {1, 0, 0, 1});
  for (int y = 4; y < 8; ++y) {
    for (int x = 0; x < 8; ++x)
      img.Pixel(x, y)[0] = 0, img.Pixel(x, y)[2] = 255;
  }
  return img;
}

struct Widgets {
  // Must stay declared before the canvas: members are built in this order, so font.get() is ready
  // for the canvas, and the canvas is destroyed before its font.
  std::unique_ptr<ui::Font> font = ui::Font::OpenGameFont();
  ui::Canvas canvas{font.get()};
  ui::WidgetId image = ui::kNoWidget, text = ui::kNoWidget, bar = ui::kNoWidget;
  Widgets(float width, float height) {
    canvas.SetReferenceResolution(width, height);
    canvas.SetScreenSize(width, height);
    image = canvas.CreateImage("picture", canvas.Root(), "two-tone");
    canvas.SetSize(image, {40, 40});
    canvas.SetPosition(image, {-100, 0});
    bar = canvas.CreateImage("bar", canvas.Root(), "", {0, 1, 0, 1});
    canvas.SetSize(bar, {80, 10});
    canvas.SetPosition(bar, {0, 60});
    canvas.SetFill(bar, ui::FillMethod::Horizontal);
    canvas.SetFillAmount(bar, 0.5f);
    // The two bytes are UTF-8 for one character: 0xd0 gives 0x10 << 6 = 0x400 and 0x96 adds 0x16,
    // making U+0416, which the first test looks for.
    text = canvas.CreateText("label", canvas.Root(), "\xd0\x96", 32);
    canvas.SetSize(text, {80, 50});
    canvas.SetPosition(text, {60, 0});
    // The tests read DrawList and ScreenRect without updating again, so the layout has to be done
    // here, after the last setter.
    canvas.Update();
  }
};

}  // namespace

// The canvas' quads keep their places, colours and sprites; texture rows turn to the window's
// bottom-up order and glyphs keep the rectangle the layout gave them.
TEST(CanvasPainter, CarriesTheCanvasDrawList) {
  Widgets w(320, 200);
  ASSERT_TRUE(w.font) << "the game font (fonts-wqy-microhei) is missing";
  Image sprite = TwoTone();
  SpriteRegistry sprites;
  sprites.Add(sprite);
  CanvasPainter painter(sprites);
  UiDrawList list;
  painter.Paint(w.canvas, list);
  const auto& quads = w.canvas.DrawList();
  // Fatal on a mismatch, because the loop uses one index for both lists.
  ASSERT_EQ(list.items().size(), quads.size());
  int glyphs = 0;
  for (size_t i = 0; i < quads.size(); ++i) {
    const UiDrawList::Item& item = list.items()[i];
    ASSERT_EQ(item.glyph, quads[i].glyph.codepoint != 0);
    if (item.glyph) {
      glyphs++;
      EXPECT_EQ(item.text.codepoint, U'\u0416');
      EXPECT_EQ(item.text.rect,
                glm::vec4(quads[i].rect.x, quads[i].rect.y, quads[i].rect.w, quads[i].rect.h));
      continue;
    }
    // The window's rectangles are x, y, width, height.
    EXPECT_EQ(item.quad.rect,
              glm::vec4(quads[i].rect.x, quads[i].rect.y, quads[i].rect.w, quads[i].rect.h));
    EXPECT_EQ(item.quad.fill, UiFill::None) << "the canvas already cropped the fill";
    // The canvas gives a top edge and a height, the window two corners counted from the bottom. A
    // top quarter with y = 0 and h = 0.25 becomes 0.75 to 1.
    EXPECT_FLOAT_EQ(item.quad.uv.y, 1.0f - (quads[i].uv.y + quads[i].uv.h));
    EXPECT_FLOAT_EQ(item.quad.uv.w, 1.0f - quads[i].uv.y);
  }
  EXPECT_EQ(glyphs, 1);
  // The picture was created first, so its quad leads the list; the name must have led to this very
  // Image, not to a copy.
  EXPECT_EQ(list.items()[0].quad.image, &sprite);
}

class WindowCanvas : public testing_support::WindowFixture {};

// Drawn for real: the sprite the right way up, the bar half filled, the glyph inside its quad.
TEST_P(WindowCanvas, DrawsTheWidgets) {
  Widgets w(kWidth, kHeight);
  ASSERT_TRUE(w.font);
  Image sprite = TwoTone();
  SpriteRegistry sprites;
  sprites.Add(sprite);
  CanvasPainter painter(sprites);
  GpuCache cache;
  std::string error;
  auto ui = UiRenderer::Create(GetParam(), cache, FontGlyphs(*w.font), &error);
  ASSERT_TRUE(ui) << error;
  UiDrawList list;
  painter.Paint(w.canvas, list);
  target->Bind();
  glViewport(0, 0, kWidth, kHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ui->Render(list, kWidth, kHeight);
  Image img = ReadPixels(kWidth, kHeight);

  ui::Rect pic = w.canvas.ScreenRect(w.image);
  // The picture is 40 high, so 5 pixels in from either edge lies well inside its half, away from
  // the filtered seam in the middle.
  EXPECT_GT(img.Pixel(int(pic.x + pic.w / 2), int(pic.y + 5))[0], 200) << "top not red";
  EXPECT_GT(img.Pixel(int(pic.x + pic.w / 2), int(pic.y + pic.h - 5))[2], 200) << "bottom not blue";
  ui::Rect bar = w.canvas.ScreenRect(w.bar);
  // Of the bar's 80 pixels the left 40 are filled: the sample at 20 is green, the one at 60 still
  // shows the black clear colour.
  EXPECT_EQ(img.Pixel(int(bar.x + bar.w * 0.25f), int(bar.y + bar.h / 2))[1], 255);
  EXPECT_EQ(img.Pixel(int(bar.x + bar.w * 0.75f), int(bar.y + bar.h / 2))[1], 0);

  const ui::DrawQuad* glyph = nullptr;
  for (const ui::DrawQuad& q : w.canvas.DrawList()) {
    if (q.glyph.codepoint) glyph = &q;
  }
  ASSERT_TRUE(glyph);
  int inside = 0, stray = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* p = img.Pixel(x, y);
      // Red, green, blue and black each have a channel below 128, so the other widgets and the
      // background drop out here.
      if (p[0] < 128 || p[1] < 128 || p[2] < 128) continue;  // white only: the glyph
      // One pixel of slack on each side allows for edges that fall between whole pixels.
      bool in = x >= glyph->rect.x - 1 && x <= glyph->rect.x + glyph->rect.w + 1 &&
                y >= glyph->rect.y - 1 && y <= glyph->rect.y + glyph->rect.h + 1;
      (in ? inside : stray)++;
    }
  }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(stray, 0);
}

INSTANTIATE_TEST_SUITE_P(Window, WindowCanvas, ::testing::Values(GlApi::Core33, GlApi::Es30),
                         testing_support::ApiName);
