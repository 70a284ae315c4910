#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "platform/backends/WindowTestSupport.h"
#include "platform/backends/sdl_gl/FreeTypeGlyphs.h"
#include "platform/backends/sdl_gl/InputSink.h"
#include "platform/backends/sdl_gl/TestScene.h"
#include "platform/backends/sdl_gl/UiRenderer.h"
#include "platform/core/World.h"

using namespace platform;
using platform::testing_support::WindowFixture;

namespace {

int Red(const Image& img, int x, int y) {
  return img.Pixel(x, y)[0];
}

class WindowUi : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::string error;
    fonts = FreeTypeGlyphs::Open(FindGameFontFile(), &error);
    ASSERT_TRUE(fonts) << error << " (fonts-wqy-microhei is one of the game's packages)";
    ui = UiRenderer::Create(GetParam(), *cache, fonts->Source(), &error);
    ASSERT_TRUE(ui) << error;
  }
  void TearDown() override {
    ui.reset();
    cache.reset();
    WindowFixture::TearDown();
  }
  Image Draw() {
    target->Bind();
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui->Render(list, kWidth, kHeight);
    return ReadPixels(kWidth, kHeight);
  }
  // Lit pixels inside and outside a rectangle.
  std::pair<int, int> LitInsideOutside(const Image& img, int x0, int y0, int x1, int y1) {
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (Red(img, x, y) < 128) continue;
        bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
        (in ? inside : outside)++;
      }
    }
    return {inside, outside};
  }

  std::unique_ptr<GpuCache> cache = std::make_unique<GpuCache>();
  std::unique_ptr<FreeTypeGlyphs> fonts;
  std::unique_ptr<UiRenderer> ui;
  UiDrawList list;
};

}  // namespace

// A Latin, a Cyrillic and a Chinese character land where they were asked, inside the box their
// metrics give, and nowhere else.
TEST_P(WindowUi, DrawsAGlyphWhereAsked) {
  for (char32_t cp : {U'A', U'\u0416', U'\u677e'}) {
    list.Clear();
    glm::vec2 pen(120, 120);
    list.AddGlyph({pen, 48, cp, {1, 1, 1, 1}});
    Image img = Draw();
    const GlyphAtlas::Entry* e = ui->atlas().Find(48, cp);
    ASSERT_TRUE(e);
    int x0 = static_cast<int>(pen.x) + e->bearingX, y0 = static_cast<int>(pen.y) - e->bearingY;
    auto [inside, outside] =
        LitInsideOutside(img, x0 - 1, y0 - 1, x0 + e->width + 1, y0 + e->height + 1);
    EXPECT_GT(inside, e->width * e->height / 8) << "U+" << std::hex << uint32_t(cp);
    EXPECT_EQ(outside, 0) << "U+" << std::hex << uint32_t(cp);
  }
  EXPECT_EQ(ui->atlas().glyphCount(), 3u);
}

// The atlas grows while a long text is drawn and the first glyph still comes out right.
TEST_P(WindowUi, TextStaysRightWhileTheAtlasGrows) {
  glm::vec2 end = ui->AddText(list, "A", {10, 60}, 40, {1, 1, 1, 1});
  EXPECT_GT(end.x, 10.0f);
  Image before = Draw();
  int start = ui->atlas().height();
  for (char32_t cp = 0x4e00; cp < 0x4e00 + 120; ++cp)
    ui->atlas().Find(40, cp);
  ASSERT_GT(ui->atlas().height(), start) << "the atlas did not grow";
  Image after = Draw();
  EXPECT_EQ(0, std::memcmp(before.rgba.data(), after.rgba.data(), before.rgba.size()));
}

// The graphics level's texture limit is for the world: a HUD picture drawn at its own size keeps
// every texel at every level. A checker of single white and black texels stays black and
// white, where a skipped level would have averaged it to grey.
TEST_P(WindowUi, TheTextureLimitLeavesTheInterfaceSharp) {
  Image checker = MakeChecker("hud_checker", 64, 1, {1, 1, 1, 1}, {0, 0, 0, 1});
  for (int limit : {0, 1, 2}) {
    SCOPED_TRACE(limit);
    cache->SetTextureQualityLimit(limit);
    list.Clear();
    list.AddQuad({{100, 60, 64, 64}, {0, 0, 1, 1}, {1, 1, 1, 1}, &checker});
    Image img = Draw();
    int black = 0, white = 0, grey = 0;
    for (int y = 64; y < 120; ++y) {
      for (int x = 104; x < 160; ++x) {
        int r = Red(img, x, y);
        (r < 40 ? black : r > 215 ? white : grey)++;
      }
    }
    EXPECT_GT(black, 1200);
    EXPECT_GT(white, 1200);
    EXPECT_LT(grey, 100) << "the HUD picture went soft";
  }
}

// Quads: plain colour, alpha over what is below, a sprite the right way up, and fill amounts.
TEST_P(WindowUi, QuadsSpritesAndFillAmounts) {
  Image sprite = MakeChecker("sprite", 8, 8, {1, 0, 0, 1}, {1, 0, 0, 1});
  for (int y = 4; y < 8; ++y) {
    for (int x = 0; x < 8; ++x)
      sprite.Pixel(x, y)[0] = 0, sprite.Pixel(x, y)[2] = 255;  // lower half blue
  }
  SpriteRegistry sprites;
  sprites.Add(sprite);
  ASSERT_EQ(sprites.Find("sprite"), &sprite);
  EXPECT_EQ(sprites.Find("nothing"), nullptr);

  list.AddQuad({{10, 10, 40, 40}, {0, 0, 1, 1}, {0, 1, 0, 1}});
  list.AddQuad({{30, 10, 40, 40}, {0, 0, 1, 1}, {1, 1, 1, 0.5f}});  // half over the green
  list.AddQuad({{100, 10, 40, 40}, {0, 0, 1, 1}, {1, 1, 1, 1}, sprites.Find("sprite")});
  UiQuad h{{160, 10, 80, 20}, {0, 0, 1, 1}, {1, 1, 1, 1}};
  h.fill = UiFill::Horizontal;
  h.fillAmount = 0.5f;
  list.AddQuad(h);
  UiQuad v{{260, 10, 20, 80}, {0, 0, 1, 1}, {1, 1, 1, 1}};
  v.fill = UiFill::Vertical;
  v.fillAmount = 0.25f;  // from the bottom
  list.AddQuad(v);
  Image img = Draw();

  EXPECT_EQ(img.Pixel(20, 30)[1], 255);
  EXPECT_NEAR(img.Pixel(40, 30)[0], 128, 2);  // white at half alpha over green
  EXPECT_NEAR(img.Pixel(40, 30)[1], 255, 2);
  EXPECT_NEAR(img.Pixel(60, 30)[0], 128, 2);  // over black
  EXPECT_GT(img.Pixel(120, 15)[0], 200);      // top of the sprite red
  EXPECT_GT(img.Pixel(120, 45)[2], 200);      // bottom blue
  EXPECT_EQ(Red(img, 170, 20), 255);
  EXPECT_EQ(Red(img, 230, 20), 0);
  EXPECT_EQ(Red(img, 270, 80), 255);
  EXPECT_EQ(Red(img, 270, 30), 0);
  EXPECT_EQ(ui->triangles(), 2 * 5);
}

INSTANTIATE_TEST_SUITE_P(Window, WindowUi, ::testing::Values(GlApi::Core33, GlApi::Es30),
                         platform::testing_support::ApiName);

namespace {

struct PauseRecorder : Component {
  std::vector<bool> pauses;
  int quits = 0;
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  void OnApplicationQuit() override { quits++; }
};

struct SinkRecorder : InputSink {
  std::vector<std::pair<Control, bool>> controls;
  std::vector<glm::vec2> axes;
  void OnControl(Control c, bool down) override { controls.emplace_back(c, down); }
  void OnAxes(float h, float v) override { axes.emplace_back(h, v); }
};

// Window events do not depend on the GL flavour: one is enough.
class WindowEvents : public WindowFixture {};

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event KeyEvent(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  return e;
}

}  // namespace

// Focus loss and minimising pause the game once, regaining resumes it, held keys let go, a
// phone's background and foreground do the same, and closing the window takes the normal quit
// path.
TEST_P(WindowEvents, WindowEventsPauseResumeAndQuitTheWorld) {
  World world;
  auto& recorder = world.Create("app").AddComponent<PauseRecorder>();
  SinkRecorder sink;
  window->HandleEvent(KeyEvent(SDL_SCANCODE_A, true), world, &sink);
  window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), world, &sink);
  window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), world, &sink);
  EXPECT_TRUE(window->paused());
  window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED), world, &sink);
  window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), world, &sink);
  EXPECT_EQ(recorder.pauses, (std::vector<bool>{true, false}));
  std::vector<std::pair<Control, bool>> controls{{Control::Left, true}, {Control::Left, false}};
  EXPECT_EQ(sink.controls, controls);
  EXPECT_EQ(sink.axes, (std::vector<glm::vec2>{{-1, 0}, {0, 0}}));
  SDL_Event background{}, foreground{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  window->HandleEvent(background, world, &sink);
  window->HandleEvent(foreground, world, &sink);
  EXPECT_EQ(recorder.pauses, (std::vector<bool>{true, false, true, false}));
  EXPECT_FALSE(world.quitRequested());
  window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE), world, &sink);
  EXPECT_TRUE(world.quitRequested());
  EXPECT_EQ(recorder.quits, 1);
}

// F11 switches between a window and the full screen and back.
TEST_P(WindowEvents, F11TogglesFullscreen) {
  World world;
  auto fullscreen = [&] {
    return (SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
  };
  ASSERT_FALSE(fullscreen());
  SDL_Event f11 = KeyEvent(SDL_SCANCODE_F11, true);
  window->HandleEvent(f11, world, nullptr);
  EXPECT_TRUE(fullscreen());
  window->HandleEvent(f11, world, nullptr);
  EXPECT_FALSE(fullscreen());
}

INSTANTIATE_TEST_SUITE_P(Window, WindowEvents, ::testing::Values(GlApi::Core33),
                         platform::testing_support::ApiName);
