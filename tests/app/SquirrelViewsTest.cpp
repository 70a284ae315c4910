// The skinned squirrel in the real forests, drawn by the real renderer into an off-screen
// picture from the play camera's distance: from behind, the side and the front, standing,
// walking, running, climbing a trunk and gliding, in summer and (frosted) in winter. The
// pictures stay in build/test-data/squirrel-views/ to be looked at; each must be a whole
// picture with the squirrel's fur in the middle. Runs under the virtual X server with the
// other window tests; skips itself where there is no display.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "GameFixture.h"
#include "GameProcess.h"
#include "app/GameScriptHost.h"
#include "platform/app/Script.h"
#include "platform/backends/sdl_gl/GlResources.h"
#include "platform/backends/sdl_gl/GlWindow.h"
#include "platform/backends/sdl_gl/Renderer.h"
#include "platform/backends/sdl_gl/WorldFeeder.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerMove.h"
#include "player/PlayerScript.h"
#include "world/SeasonManager.h"

namespace acorn::testing {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

// The squirrel's orange-brown fur, lit or shaded (as the game-frames test reads it).
bool IsFur(const uint8_t* p) {
  return p[0] > 60 && p[0] > p[1] * 1.6f && p[0] > p[2] * 2.5f;
}

struct Shot {
  int colours = 0;
  double deviation = 0.0;
  int fur = 0;  // fur pixels in the middle third
};

Shot Measure(const platform::Image& img) {
  Shot s;
  std::set<int> colours;
  double sum = 0, sumSq = 0;
  int n = 0;
  for (int y = 0; y < img.height; y += 2) {
    for (int x = 0; x < img.width; x += 2) {
      const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
      float l = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
      sum += l;
      sumSq += l * l;
      ++n;
      bool middle = x > img.width / 3 && x < img.width * 2 / 3 && y > img.height / 4 &&
                    y < img.height * 3 / 4;
      if (middle && IsFur(p)) ++s.fur;
    }
  }
  s.colours = static_cast<int>(colours.size());
  s.deviation = std::sqrt(std::max(0.0, sumSq / n - (sum / n) * (sum / n)));
  return s;
}

}  // namespace

class WindowSquirrelViews : public GameFixture {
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
    dir = FreshDataDir("squirrel-views");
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

  void Run(const std::string& line) {
    std::string why;
    auto commands = platform::ParseScript(line + "\n", host->GameVerbs(), &why);
    ASSERT_TRUE(commands && !commands->empty()) << why;
    ASSERT_TRUE(host->RunGameCommand((*commands)[0], &why)) << why;
  }

  platform::Transform& body() { return player().squirrel->transform(); }

  // The scene from `yaw` degrees round the squirrel (0 behind, 90 its left, 180 in front), at
  // the play camera's distance, a little above, in the squirrel's own frame (so a squirrel on
  // a trunk is seen along the bark).
  Shot Take(const std::string& name, float yaw, float distance = 1.6f, float rise = 0.7f,
            bool furShows = true) {
    target->Bind();
    platform::FramePicture picture;
    feeder.Fill(*world, kWidth, kHeight, picture, nullptr);
    const platform::Transform& t = body();
    float a = glm::radians(yaw);
    glm::vec3 look = t.position() + t.up() * 0.18f;
    glm::vec3 eye =
        look + t.up() * rise + (-t.forward() * std::cos(a) - t.right() * std::sin(a)) * distance;
    picture.camera.position = eye;
    picture.camera.rotation = platform::LookRotation(glm::normalize(look - eye), t.up());
    picture.camera.nearClip = 0.05f;
    renderer->SetQuality(picture.quality);
    renderer->Render(picture.frame, picture.camera, kWidth, kHeight);
    platform::Image img = platform::ReadPixels(kWidth, kHeight);
    std::string error;
    EXPECT_TRUE(platform::WritePng(dir + "/" + name + ".png", img, &error)) << error;
    Shot s = Measure(img);
    EXPECT_GE(s.colours, 200) << name << ": too few colours for a drawn picture";
    EXPECT_GE(s.deviation, 12.0) << name << ": nearly one colour";
    if (furShows) {
      EXPECT_GE(s.fur, 150) << name << ": the squirrel's fur is not in the middle of the picture";
    }
    bool drawnSquirrel = false;
    for (const platform::DrawnCount& d : renderer->drawn())
      drawnSquirrel = drawnSquirrel || (d.name && d.name->rfind("squirrel", 0) == 0);
    EXPECT_TRUE(drawnSquirrel) << name;
    return s;
  }

  // Holds the forward axis for `seconds`, then shoots from the side while still moving.
  void Moving(const std::string& name, float input, float seconds) {
    Run("axis Vertical " + std::to_string(input));
    Frames(static_cast<int>(seconds * 60));
    Take(name, 90.0f);
    Run("axis Vertical 0");
    Frames(30);
  }

  // The thickest trunk within 60 m of the start, stood 2.5 m out from and facing it.
  bool FaceATrunk() {
    glm::vec3 start = player().playerStartPos, foot{0.0f};
    float radius = 0.0f;
    for (auto* c : world->FindObjectsOfType<platform::CylinderCollider>()) {
      if (c->gameObject().layer() != platform::layers::kTrunks) continue;
      glm::vec3 p = c->transform().position();
      float r = c->radius() * c->transform().lossyScale().x;
      if (glm::length(glm::vec2(p.x - start.x, p.z - start.z)) > 60.0f || r <= radius) continue;
      radius = r;
      foot = p;
    }
    if (radius <= 0.0f) return false;
    glm::vec3 out = glm::normalize(glm::vec3(start.x - foot.x, 0, start.z - foot.z));
    world->Create("ViewsClimbStart").transform().SetPosition(foot + out * (radius + 2.5f));
    body().SetRotation(platform::LookRotation(-out));
    Run("goto ViewsClimbStart");
    Frames(20);
    return true;
  }

  std::unique_ptr<platform::GlWindow> window;
  std::unique_ptr<platform::OffscreenTarget> target;
  platform::GpuCache cache;
  std::unique_ptr<platform::Renderer> renderer;
  platform::WorldFeeder feeder;
  std::unique_ptr<GameScriptHost> host;
  std::string dir;
};

TEST_F(WindowSquirrelViews, SummerAndWinterFromEverySideWalkingClimbingAndGliding) {
  Take("summer-behind", 0.0f);
  Take("summer-three-quarter", 35.0f, 2.2f, 0.9f);
  Take("summer-side", 90.0f);
  Take("summer-front", 180.0f);
  Moving("summer-walk", 0.2f, 1.0f);
  Moving("summer-run", 1.0f, 1.0f);

  // The attack's lunge, caught in its middle, and the squirrel sitting up to eat a berry.
  const platform::ControlRegistry::Control* attack =
      world->controls().Find("WindowGame.AttackPressed");
  ASSERT_TRUE(attack && attack->down && attack->up);
  attack->down();
  Frames(8);
  Take("summer-attack", 90.0f);
  attack->up();
  Frames(40);
  Run("goto-item BERRY");
  Frames(20);
  ASSERT_TRUE(PressWhenUsable("WindowGame.EatButton"));
  Frames(30);
  Take("summer-eat", 60.0f);
  Frames(150);

  ASSERT_TRUE(FaceATrunk());
  Run("axis Vertical 1");
  PlayerMove& move = *player().playerMove;
  float groundY = body().position().y;
  for (int i = 0; i < 600 && !(move.treeClimbEnabled && body().position().y > groundY + 3.5f); ++i)
    Frames(1);
  ASSERT_TRUE(move.treeClimbEnabled) << "the squirrel did not get onto the bark";
  Take("summer-climb", 90.0f);
  Take("summer-climb-behind", 35.0f, 2.0f, 0.6f);
  Run("axis Vertical 0");
  Frames(2);
  Run("jump");
  Frames(15);
  Run("axis Vertical 1");
  for (int i = 0; i < 300 && !move.WingsVisible(); ++i)
    Frames(1);
  ASSERT_TRUE(move.WingsVisible()) << "the wings never opened";
  Frames(20);
  // From behind and a little above, along the glide to the wood ahead, as the follow camera
  // sees it: the leap faces away from the trunk, so from higher up the picture is all grass.
  Take("summer-glide", 0.0f, 1.8f, 0.5f);
  Take("summer-glide-side", 100.0f, 1.6f, 0.6f);
  Run("axis Vertical 0");
  for (int i = 0; i < 900 && !move.hitGround; ++i)
    Frames(1);

  // Winter: the other forest, and the frost creeping over the fur as the squirrel gets cold.
  Managers::seasonManager->curSeason = Season::WINTER;  // as the season change leaves it
  LoadScene(Managers::seasonManager->seasonScenes[1]);
  host = std::make_unique<GameScriptHost>(*world);
  Frames(60);
  ASSERT_EQ(world->clock().timeScale, 1.0f) << "the winter forest is playing";
  Take("winter-behind", 0.0f);
  Take("winter-front", 180.0f);
  Moving("winter-walk", 0.4f, 1.0f);
  Shot warm = Take("winter-side", 90.0f);

  // Cold enough for the fourth frost stage: the squirrel's own frost update puts the decal on
  // the skinned body, and the frost covers much of the fur in the picture.
  auto& freeze = player().freezeStats;
  freeze.curFreeze = freeze.maxFreeze * 0.2f;
  player().playerScript->UpdateFreezeTexture();
  Frames(2);
  auto* fur = player().squirrel->FindChild("PlayerBody")->GetComponent<platform::MeshRenderer>();
  ASSERT_TRUE(fur && fur->skinned());
  platform::TextureRef frost = fur->sharedMaterial()->GetTexture(platform::Material::kDecalTex);
  ASSERT_TRUE(frost && frost->image);
  EXPECT_EQ(frost->image->name, "frost_body_3") << "the cold squirrel wears its frost decal";
  Shot cold = Take("winter-side-frosted", 90.0f, 1.6f, 0.7f, false);
  EXPECT_LT(cold.fur, warm.fur * 7 / 10) << "the frost shows over the fur";
}

}  // namespace acorn::testing
