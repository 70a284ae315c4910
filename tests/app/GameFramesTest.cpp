// The real game in a real window: a script walks from the menu into play and takes screenshots,
// and the pictures are checked for what a player must see (a picture at all, the menu's texts,
// the squirrel). Runs under a virtual X server in CI; skips itself where no display exists.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>

#include "GameFixture.h"
#include "GameProcess.h"
#include "platform/app/Runtime.h"
#include "platform/app/WindowLoop.h"
#include "platform/backends/sdl_gl/FrameFeeder.h"
#include "ui/UICanvas.h"

namespace acorn::testing {

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  bool Loaded() const { return width > 0; }
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
  float Luminance(int x, int y) const {
    const uint8_t* p = At(x, y);
    return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
  }
};

Picture LoadPng(const std::string& path) {
  Picture pic;
  int channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &pic.width, &pic.height, &channels, 3);
  if (!data) return Picture{};
  pic.rgb.assign(data, data + static_cast<size_t>(pic.width) * pic.height * 3);
  stbi_image_free(data);
  return pic;
}

// Screenshots are taken a frame before the next command changes the screen, and after the
// windows' opening animations have settled (the same second the in-process layout waits).
constexpr float kSettleSeconds = 1.0f;

std::string PlayScript(const std::string& dir, bool withMenuShot) {
  std::string menu = withMenuShot ? "wait 1\nscreenshot " + dir + "/menu.png\nframes 1\n" : "";
  return "wait-for WindowMenu.BackClose 60\n" + menu +
         "press WindowMenu.BackClose\n"
         "wait-for WindowLoading.BackClose 60\n"
         "press WindowLoading.BackClose\n"
         "wait-for WindowGame.JumpButton 10\n"
         "joystick 0 1\n"
         "wait 1.5\n"
         "joystick 0 0\n"
         "wait 0.5\n"
         "screenshot " +
         dir +
         "/play.png\n"
         "frames 2\n";
}

struct WindowRun {
  std::string dir;
  ProcessResult result;
};

WindowRun RunInWindow(const std::string& name, bool gles) {
  WindowRun run;
  run.dir = FreshDataDir(name);
  std::string script = run.dir + "/play.script";
  std::ofstream(script) << PlayScript(run.dir, !gles);
  std::vector<std::string> args{"--seed", "1", "--data-dir", run.dir + "/data", "--script", script};
  if (gles) args.insert(args.begin(), "--gles");
  run.result = RunGame(args);
  return run;
}

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

// Pixels of the squirrel's orange-brown fur, lit or in its own shade: red far above green and
// blue. The grey-brown bark stays under the green ratio, the grass has more green than red and
// the hollow's dark inside is too dark.
bool IsFur(const uint8_t* p) {
  return p[0] > 60 && p[0] > p[1] * 1.6f && p[0] > p[2] * 2.5f;
}

// A pixel of the engine's test pattern: the ground's two greens, whatever the light (a white
// sun scales both alike, so their hue ratios stay: green about 1.38 red, blue about 0.66 red).
bool IsTestPatternGround(const uint8_t* p) {
  if (p[0] < 30) return false;
  float g = static_cast<float>(p[1]) / p[0], b = static_cast<float>(p[2]) / p[0];
  return g > 1.3f && g < 1.46f && b > 0.58f && b < 0.74f;
}

float TestPatternShare(const Picture& pic) {
  int hits = 0, seen = 0;
  for (int y = 0; y < pic.height; y += 2) {
    for (int x = 0; x < pic.width; x += 2) {
      hits += IsTestPatternGround(pic.At(x, y));
      ++seen;
    }
  }
  return seen ? static_cast<float>(hits) / seen : 0.0f;
}

}  // namespace

// The check sees the test pattern where it is: the engine's own test scene in a window.
TEST(GameFramesTestPattern, TheCheckFindsTheTestSceneWhereItIsShown) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  std::string dir = FreshDataDir("frames-test-scene");
  platform::CommandLine cl;
  cl.dataDir = dir + "/data";
  std::string error;
  auto runtime = platform::Runtime::Open(cl, false, &error);
  ASSERT_TRUE(runtime) << error;
  platform::WindowRunOptions options;
  options.window.hidden = true;
  options.window.width = 640;
  options.window.height = 360;
  options.benchFrames = 6;
  options.screenshotPath = dir + "/test-scene.png";
  options.screenshotFrame = 3;
  platform::TestSceneFeeder feeder;
  ASSERT_EQ(platform::RunWindowed(*runtime, options, &feeder, nullptr), 0);
  Picture pic = LoadPng(options.screenshotPath);
  ASSERT_TRUE(pic.Loaded());
  EXPECT_GT(TestPatternShare(pic), 0.05f);
}

// What a player sees from the first frame on: the start-up screen with its loading bar, then the
// menu; never the engine's test scene.
TEST(GameFramesStartUp, TheFirstFramesShowTheLoadingScreenNeverTheTestScene) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  std::string dir = FreshDataDir("frames-start-up");
  std::string script = dir + "/start.script";
  std::ofstream out(script);
  // five frames over the first 1.2 s, while the 2.5 s start-up bar fills
  for (int i = 0; i < 5; ++i) {
    out << "wait " << (i == 0 ? "0" : "0.3") << "\nscreenshot " << dir << "/start-" << i
        << ".png\nframes 1\n";
  }
  out << "wait-for WindowMenu.BackClose 60\nwait 0.5\nscreenshot " << dir
      << "/menu.png\nframes 2\n";
  out.close();
  ProcessResult r = RunGame({"--seed", "1", "--data-dir", dir + "/data", "--script", script});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  int loadingFrames = 0;
  for (const std::string name : {"start-0", "start-1", "start-2", "start-3", "start-4", "menu"}) {
    SCOPED_TRACE(name);
    Picture pic = LoadPng(dir + "/" + name + ".png");
    ASSERT_TRUE(pic.Loaded());
    EXPECT_LT(TestPatternShare(pic), 0.005f) << "the test scene's ground shows";
    // the start-up screen: the loading bar's track across the bottom middle, dark and wide
    int track = 0;
    int y = pic.height - static_cast<int>(pic.height * 97.0f / 1080.0f);
    for (int x = pic.width * 3 / 8; x < pic.width * 5 / 8; ++x) {
      const uint8_t* p = pic.At(x, y);
      bool orange = p[0] > 200 && p[1] > 110 && p[1] < 190 && p[2] < 110;
      bool dark = p[0] < 60 && p[1] < 60 && p[2] < 60;
      track += orange || dark;
    }
    if (track > pic.width / 4 * 9 / 10) ++loadingFrames;
  }
  EXPECT_GE(loadingFrames, 3) << "the start-up frames show the loading bar";
}

class GameFrames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!HasDisplay()) return;
    gl_ = std::make_unique<WindowRun>(RunInWindow("frames-gl", false));
    gles_ = std::make_unique<WindowRun>(RunInWindow("frames-gles", true));
  }
  static void TearDownTestSuite() {
    gl_.reset();
    gles_.reset();
  }
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    ASSERT_EQ(gl_->result.exitCode, 0) << gl_->result.output;
    ASSERT_EQ(gles_->result.exitCode, 0) << gles_->result.output;
  }
  static std::unique_ptr<WindowRun> gl_, gles_;
};

std::unique_ptr<WindowRun> GameFrames::gl_;
std::unique_ptr<WindowRun> GameFrames::gles_;

TEST_F(GameFrames, EveryScreenshotIsAWholePictureNotABlankScreen) {
  for (const std::string& path :
       {gl_->dir + "/menu.png", gl_->dir + "/play.png", gles_->dir + "/play.png"}) {
    SCOPED_TRACE(path);
    Picture pic = LoadPng(path);
    ASSERT_TRUE(pic.Loaded());
    EXPECT_EQ(pic.width, 1280);
    EXPECT_EQ(pic.height, 720);
    std::set<int> colours;
    double sum = 0, sumSq = 0;
    for (int y = 0; y < pic.height; y += 2) {
      for (int x = 0; x < pic.width; x += 2) {
        const uint8_t* p = pic.At(x, y);
        colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        float l = pic.Luminance(x, y);
        sum += l;
        sumSq += l * l;
      }
    }
    double n = (pic.width / 2) * (pic.height / 2);
    double deviation = std::sqrt(std::max(0.0, sumSq / n - (sum / n) * (sum / n)));
    EXPECT_GE(colours.size(), 200u) << "too few colours for a drawn screen";
    EXPECT_GE(deviation, 12.0) << "the screen is nearly one colour";
  }
}

// The menu's Chinese labels, where the canvas lays their glyphs out at the window's size: each
// glyph's rectangle must hold light ink on the darker label background.
class GameFramesMenuLayout : public GameFixture {};

TEST_F(GameFramesMenuLayout, TheMenusChineseLabelsAreDrawnWhereTheCanvasPutsThem) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  std::string dir = FreshDataDir("frames-menu-text");
  std::string script = dir + "/menu.script";
  std::ofstream(script) << "wait-for WindowMenu.BackClose 60\nwait 1\nscreenshot " << dir
                        << "/menu.png\nframes 2\n";
  ProcessResult r = RunGame({"--seed", "1", "--data-dir", dir + "/data", "--script", script});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  Picture pic = LoadPng(dir + "/menu.png");
  ASSERT_TRUE(pic.Loaded());

  // The same menu in-process, at the same screen size, after the same settling time.
  ASSERT_TRUE(RunUntilScene("Menu"));
  auto pressable = [&] {
    auto names = world->controls().PressableNames();
    return std::find(names.begin(), names.end(), "WindowMenu.BackClose") != names.end();
  };
  for (int i = 0; i < 3600 && !pressable(); ++i)
    Frames(1);
  ASSERT_TRUE(pressable());
  Frames(static_cast<int>(kSettleSeconds * 60));
  auto* ui = world->FindObjectOfType<UICanvas>();
  ASSERT_NE(ui, nullptr);
  ui->canvas().Update();

  int glyphs = 0, inked = 0;
  for (const platform::ui::DrawQuad& q : ui->canvas().DrawList()) {
    if (q.glyph.codepoint < 0x4E00 || q.glyph.codepoint > 0x9FFF) continue;
    if (q.rect.w < 4 || q.rect.h < 4) continue;
    ++glyphs;
    int x0 = std::max(0, static_cast<int>(q.rect.x)), y0 = std::max(0, static_cast<int>(q.rect.y));
    int x1 = std::min(pic.width, static_cast<int>(q.rect.x + q.rect.w));
    int y1 = std::min(pic.height, static_cast<int>(q.rect.y + q.rect.h));
    int light = 0, dark = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        float l = pic.Luminance(x, y);
        light += l > 170.0f;
        dark += l < 110.0f;
      }
    }
    if (light >= 3 && dark >= 3) ++inked;
  }
  EXPECT_GE(glyphs, 8) << "the menu lays out its Chinese labels";
  EXPECT_GE(inked, glyphs * 9 / 10) << inked << " of " << glyphs << " glyphs show ink";
}

// The third-person camera keeps the squirrel in the middle of the lower half of the screen;
// its fur must be there in both GL flavours.
TEST_F(GameFrames, TheSquirrelStandsInThePlayView) {
  for (const std::string& path : {gl_->dir + "/play.png", gles_->dir + "/play.png"}) {
    SCOPED_TRACE(path);
    Picture pic = LoadPng(path);
    ASSERT_TRUE(pic.Loaded());
    int fur = 0;
    for (int y = pic.height / 4; y < pic.height * 4 / 5; ++y) {
      for (int x = pic.width * 7 / 20; x < pic.width * 13 / 20; ++x)
        fur += IsFur(pic.At(x, y));
    }
    EXPECT_GE(fur, 4000) << "too little fur in the middle of the screen";
  }
}

}  // namespace acorn::testing
