// The settings' graphics levels in the real summer forest, drawn by the real renderer into an
// off-screen picture from the game's own camera: each level changes what a frame costs (the kind
// of shadows, the triangles the shadows take) and never what a player sees drawn (the squirrel,
// the animal in front of it, every mesh the frame names, the HUD's widgets); and the shadows'
// area stays round the player wherever it goes. Skips itself where there is no display.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GameFixture.h"
#include "GameProcess.h"
#include "app/GameScriptHost.h"
#include "platform/app/Script.h"
#include "platform/backends/sdl_gl/GlResources.h"
#include "platform/backends/sdl_gl/GlWindow.h"
#include "platform/backends/sdl_gl/Renderer.h"
#include "platform/backends/sdl_gl/WorldFeeder.h"
#include "ui/UICanvas.h"
#include "ui/WindowSettings.h"

namespace acorn::testing {

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

struct LevelFrame {
  platform::ShadowKind shadows = platform::ShadowKind::None;
  int64_t triangles = 0;
  std::map<std::string, int> drawn;
  size_t hudQuads = 0;
  int fur = 0;
};

}  // namespace

class WindowGraphicsLevels : public GameFixture {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no display: run through xvfb-run -a";
    GameFixture::SetUp();
    platform::WindowSettings settings;
    settings.hidden = true;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    std::string error;
    window = platform::GlWindow::Open(settings, &error);
    ASSERT_TRUE(window) << error;
    target = std::make_unique<platform::OffscreenTarget>(kWidth, kHeight);
    ASSERT_TRUE(target->complete());
    renderer = platform::Renderer::Create(platform::GlApi::Core33, cache, &error);
    ASSERT_TRUE(renderer) << error;
    ASSERT_TRUE(PlayIntoForest());
    host = std::make_unique<GameScriptHost>(*world);
    Frames(60);
  }
  void TearDown() override {
    renderer.reset();
    target.reset();
    window.reset();
    GameFixture::TearDown();
  }

  bool Run(const std::string& line) {
    std::string why;
    auto commands = platform::ParseScript(line + "\n", host->GameVerbs(), &why);
    if (!commands || commands->empty()) return false;
    return host->RunGameCommand((*commands)[0], &why);
  }

  // The level chosen as a player chooses it (the settings' button), then the world as it stands
  // drawn (no step between the levels: the same scene at each).
  LevelFrame Draw(int level) {
    WindowSettings* settings = world->FindObjectOfType<WindowSettings>();
    EXPECT_NE(settings, nullptr);
    if (settings) settings->ChangeGraphicButton(level);
    target->Bind();
    platform::FramePicture picture;
    feeder.Fill(*world, kWidth, kHeight, picture, nullptr);
    renderer->SetQuality(picture.quality);
    renderer->Render(picture.frame, picture.camera, kWidth, kHeight);
    platform::Image img = platform::ReadPixels(kWidth, kHeight);
    LevelFrame f;
    f.shadows = renderer->shadowKind();
    f.triangles = renderer->stats().triangles;
    for (const platform::DrawnCount& d : renderer->drawn())
      f.drawn[*d.name] += d.count;
    if (auto* ui = world->FindObjectOfType<UICanvas>()) {
      ui->canvas().Update();
      f.hudQuads = ui->canvas().DrawList().size();
    }
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
      const uint8_t* p = &img.rgba[i];
      f.fur += p[0] > 60 && p[0] > p[1] * 1.6f && p[0] > p[2] * 2.5f;
    }
    return f;
  }

  std::unique_ptr<platform::GlWindow> window;
  std::unique_ptr<platform::OffscreenTarget> target;
  platform::GpuCache cache;
  std::unique_ptr<platform::Renderer> renderer;
  platform::WorldFeeder feeder;
  std::unique_ptr<GameScriptHost> host;
};

TEST_F(WindowGraphicsLevels, ChangeTheCostNeverWhatIsSeen) {
  bool animal = false;
  for (const char* kind : {"MOUSE", "SNAKE", "SQUIRREL", "BADGER", "WOLF"})
    if (!animal) animal = Run(std::string("goto-creature ") + kind);
  ASSERT_TRUE(animal) << "no animal out near the player";
  Frames(5);
  const LevelFrame finest = Draw(0), middle = Draw(1), lowest = Draw(2);

  EXPECT_EQ(finest.shadows, platform::ShadowKind::Map);
  EXPECT_EQ(middle.shadows, platform::ShadowKind::Map);
  EXPECT_EQ(lowest.shadows, platform::ShadowKind::Contact);
  // The shadow map draws its casters once more; contact shadows cost a quad each.
  EXPECT_GT(finest.triangles, lowest.triangles * 5 / 4);
  EXPECT_GE(finest.triangles, middle.triangles);

  bool squirrel = false, creature = false;
  for (const auto& [name, count] : finest.drawn) {
    squirrel = squirrel || name.rfind("squirrel", 0) == 0;
    creature = creature || name.rfind("creature", 0) == 0 || name.rfind("animal", 0) == 0 ||
               name.find("mouse") != std::string::npos || name.find("snake") != std::string::npos ||
               name.find("badger") != std::string::npos || name.find("wolf") != std::string::npos;
  }
  EXPECT_TRUE(squirrel) << "the player's squirrel is not drawn";
  EXPECT_TRUE(creature) << "the animal in front of the squirrel is not drawn";
  EXPECT_EQ(middle.drawn, finest.drawn) << "a level drops or adds what is drawn";
  EXPECT_EQ(lowest.drawn, finest.drawn) << "a level drops or adds what is drawn";
  EXPECT_GT(finest.hudQuads, 20u);
  EXPECT_EQ(middle.hudQuads, finest.hudQuads);
  EXPECT_EQ(lowest.hudQuads, finest.hudQuads);
  for (const LevelFrame* f : {&finest, &middle, &lowest})
    EXPECT_GT(f->fur, 150) << "the squirrel's fur does not show";
}

TEST_F(WindowGraphicsLevels, TheShadowMapStaysRoundThePlayer) {
  for (const char* place : {"goto-house 0", "goto-house 2", "goto-house 4", "goto-item BERRY"}) {
    ASSERT_TRUE(Run(place)) << place;
    Frames(30);
    Draw(0);
    ASSERT_EQ(renderer->shadowKind(), platform::ShadowKind::Map);
    const platform::ShadowArea& area = renderer->shadowArea();
    glm::vec3 at = player().squirrel->transform().position();
    float off = glm::length(glm::vec2(at.x - area.centre.x, at.z - area.centre.z));
    EXPECT_LT(off, area.radius * 0.8f)
        << "after " << place << " the squirrel is " << off << " m from the shadows' middle";
    EXPECT_GT(renderer->shadowCasters(), 0) << "nothing casts a shadow after " << place;
  }
}

}  // namespace acorn::testing
