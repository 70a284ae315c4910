// The follow camera in both real forests, at every place a player reaches where it used to lose
// the squirrel: each house's door with the camera swung round in 45 degree steps, the back of
// each hollow by the nest, up in the crowns of several trunks, and with an animal right behind.
// At each the camera must show at least half of the squirrel's body.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/GameScriptHost.h"
#include "platform/app/Script.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "player/CameraView.h"
#include "player/PlayerMove.h"
#include "player/PlayerScript.h"
#include "world/SeasonManager.h"
#include "world/ZoneLink.h"

namespace acorn::testing {
namespace {

constexpr float kMinVisible = 0.5f;
constexpr int kSettleFrames = 60;  // the camera closes 30 % of the way each physics step
constexpr int kTrunks = 4;

struct Place {
  std::string name;
  float visible = 0.0f;
};

class CameraSweepTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(PlayIntoForest());
    host = std::make_unique<GameScriptHost>(*world);
    Frames(30);
  }

  void Run(const std::string& line) {
    std::string why;
    auto commands = platform::ParseScript(line + "\n", host->GameVerbs(), &why);
    ASSERT_TRUE(commands && !commands->empty()) << why;
    ASSERT_TRUE(host->RunGameCommand((*commands)[0], &why)) << line << ": " << why;
  }

  platform::Transform& body() { return player().squirrel->transform(); }
  glm::vec3 Pos() { return body().position(); }

  float Visible() {
    platform::Camera* camera = platform::Camera::main(*world);
    if (!camera || !player().playerScript) return 0.0f;
    return CameraView::PlayerVisible(*world, *camera, *player().playerScript);
  }

  void Record(const std::string& name) {
    Frames(kSettleFrames);
    places.push_back({season + " " + name, Visible()});
  }

  // Turns on the spot (half a turn a second at full stick) until facing along `flat`.
  void TurnToward(glm::vec3 flat) {
    flat.y = 0.0f;
    flat = glm::normalize(flat);
    for (int i = 0; i < 240; ++i) {
      glm::vec3 f = body().forward();
      float cross = f.z * flat.x - f.x * flat.z;
      if (glm::dot(glm::vec3(f.x, 0, f.z), flat) > 0.995f) break;
      Run(std::string("axis Horizontal ") + (cross > 0.0f ? "1" : "-1"));
      Frames(1);
    }
    Run("axis Horizontal 0");
  }

  // Walks forward until `arrived` or `seconds` have passed.
  template <typename F>
  bool WalkUntil(F arrived, float seconds, float speed = 0.4f) {
    Run("axis Vertical " + std::to_string(speed));
    bool ok = false;
    for (int i = 0; i < static_cast<int>(seconds * 60) && !(ok = arrived()); ++i)
      Frames(1);
    Run("axis Vertical 0");
    Frames(5);
    return ok;
  }

  // In at the door, to the nest at the back, back to the door and out: the door and the back
  // wall as a player sees them.
  void SweepHouse(int index) {
    std::string n = std::to_string(index);
    platform::GameObject* house = world->Find("Houses")->child(index);
    Run("goto-house " + n);
    Frames(5);
    ASSERT_TRUE(PressWhenUsable("WindowGame.SpecialButton")) << "house " << n << " door";
    ASSERT_TRUE(player().insideHouse);
    Frames(20);
    glm::vec3 nest = house->FindChild("NestZone")->transform().position();
    TurnToward(nest - Pos());
    WalkUntil([&] { return ZoneLink::SpecialState() == SpecialButtonState::SLEEP; }, 4.0f);
    EXPECT_EQ(ZoneLink::SpecialState(), SpecialButtonState::SLEEP) << "house " << n;
    SwingRound("house " + n + " back wall");
    glm::vec3 exit = house->FindChild("ExitZone")->transform().position();
    TurnToward(exit - Pos());
    WalkUntil([&] { return ZoneLink::SpecialState() == SpecialButtonState::EXIT_HOME; }, 4.0f);
    ASSERT_TRUE(PressWhenUsable("WindowGame.SpecialButton")) << "house " << n << " exit";
    ASSERT_FALSE(player().insideHouse);
    SwingRound("house " + n + " door");
  }

  // The camera's place swung round the squirrel in 45 degree steps, back to where it was.
  void SwingRound(const std::string& name) {
    for (int step = 0; step < 8; ++step) {
      Record(name + " " + std::to_string(step * 45));
      if (step == 4) {
        // Swung to the front: the camera looks at the squirrel's face.
        glm::vec3 eye = platform::Camera::main(*world)->transform().position();
        EXPECT_GT(glm::dot(eye - Pos(), body().forward()), 0.0f) << "camera-turn 180 at " << name;
      }
      Run("camera-turn 45");
    }
    Frames(kSettleFrames);
  }

  // The thickest trunks near the start, nearest first.
  std::vector<std::pair<glm::vec3, float>> Trunks() {
    std::vector<std::pair<glm::vec3, float>> found;
    glm::vec3 start = player().playerStartPos;
    for (auto* c : world->FindObjectsOfType<platform::CylinderCollider>()) {
      if (c->gameObject().layer() != platform::layers::kTrunks) continue;
      glm::vec3 p = c->transform().position();
      float r = c->radius() * c->transform().lossyScale().x;
      if (glm::length(glm::vec2(p.x - start.x, p.z - start.z)) > 45.0f || r < 0.3f) continue;
      found.push_back({p, r});
    }
    std::sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
      return glm::distance(a.first, start) < glm::distance(b.first, start);
    });
    if (found.size() > kTrunks) found.resize(kTrunks);
    return found;
  }

  // Up the bark into the crown: climbs until it stops rising.
  void SweepCrown(int index, glm::vec3 foot, float radius) {
    glm::vec3 start = player().playerStartPos;
    glm::vec3 out = glm::normalize(glm::vec3(start.x - foot.x, 0, start.z - foot.z));
    std::string mark = "SweepClimb" + std::to_string(index);
    world->Create(mark).transform().SetPosition(foot + out * (radius + 2.0f));
    body().SetRotation(platform::LookRotation(-out));
    Run("goto " + mark);
    Frames(20);
    float groundY = Pos().y;
    Run("axis Vertical 1");
    float best = Pos().y;
    int still = 0;
    for (int i = 0; i < 60 * 14 && still < 60; ++i) {
      Frames(1);
      if (Pos().y > best + 0.01f) {
        best = Pos().y;
        still = 0;
      } else {
        ++still;
      }
    }
    Run("axis Vertical 0");
    EXPECT_GT(best - groundY, 3.0f) << "trunk " << index << " was not climbed";
    Record("crown " + std::to_string(index) + " at " + std::to_string(int(best - groundY)) + " m");
    // Down again to the ground for the next.
    Run("goto " + mark);
    Frames(30);
  }

  void SweepAnimals() {
    for (const char* kind : {"MOUSE", "SNAKE", "SQUIRREL", "WOLF", "BADGER"}) {
      std::string why;
      auto commands = platform::ParseScript(std::string("goto-creature ") + kind + "\n",
                                            host->GameVerbs(), &why);
      ASSERT_TRUE(commands);
      if (!host->RunGameCommand((*commands)[0], &why)) continue;  // none out now
      // Half a turn away from it: the animal stands between the squirrel and its camera.
      Run("axis Horizontal 1");
      Frames(60);
      Run("axis Horizontal 0");
      Frames(10);
      places.push_back({season + " animal " + kind + " behind", Visible()});
      animalsSeen += 1;
    }
  }

  void Sweep() {
    int houses = static_cast<int>(world->Find("Houses")->children().size());
    for (int i = 0; i < houses; ++i)
      SweepHouse(i);
    int index = 0;
    for (const auto& [foot, radius] : Trunks())
      SweepCrown(index++, foot, radius);
    SweepAnimals();
  }

  std::unique_ptr<GameScriptHost> host;
  std::string season = "summer";
  std::vector<Place> places;
  int animalsSeen = 0;
};

TEST_F(CameraSweepTest, TheSquirrelStaysInViewAtDoorsBackWallsCrownsAndWithAnimalsBehind) {
  Sweep();
  season = "winter";
  Managers::seasonManager->curSeason = Season::WINTER;
  LoadScene(Managers::seasonManager->seasonScenes[1]);
  host = std::make_unique<GameScriptHost>(*world);
  Frames(30);
  Sweep();
  EXPECT_GE(animalsSeen, 2) << "too few animals were out to stand behind the squirrel";
  for (const Place& p : places) {
    std::printf("playerVisible %-32s %.2f\n", p.name.c_str(), p.visible);
    EXPECT_GE(p.visible, kMinVisible) << p.name;
  }
}

}  // namespace
}  // namespace acorn::testing
