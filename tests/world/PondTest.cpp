// The ponds of both real forests: the water stands in its hollow (never over the bank, never
// hanging in the air at its edge), the squirrel swims across it at the surface instead of
// walking along the bed, and a thirsty squirrel still drinks at it.
#include <cmath>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/GameScriptHost.h"
#include "app/StateDump.h"
#include "platform/app/Script.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "world/SeasonManager.h"
#include "world/ZoneLink.h"

namespace acorn::testing {
namespace {

// No more than this under the drawn surface anywhere within the water's radius.
constexpr float kMostUnder = 0.35f;

struct Water {
  glm::vec3 centre{0.0f};
  float radius = 0.0f;
  float surface = 0.0f;
};

class PondTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(PlayIntoForest());
    host = std::make_unique<GameScriptHost>(*world);
    Frames(10);
  }

  void Run(const std::string& line) {
    std::string why;
    auto commands = platform::ParseScript(line + "\n", host->GameVerbs(), &why);
    ASSERT_TRUE(commands && !commands->empty()) << why;
    ASSERT_TRUE(host->RunGameCommand((*commands)[0], &why)) << line << ": " << why;
  }

  void Winter() {
    Managers::seasonManager->curSeason = Season::WINTER;
    LoadScene(Managers::seasonManager->seasonScenes[1]);
    host = std::make_unique<GameScriptHost>(*world);
    Frames(10);
  }

  std::vector<Water> Waters() {
    std::vector<Water> out;
    for (const auto& w : world->Find("Waters")->children()) {
      const platform::GameObject* surface = w->FindChild("WaterSurface");
      if (!surface) continue;
      out.push_back({w->transform().position(), surface->transform().lossyScale().x,
                     surface->transform().position().y});
    }
    return out;
  }

  // The ground itself (not what holds the squirrel in the water) under a point.
  float Terrain(float x, float z) {
    auto& physics = platform::PhysicsSystem::Of(*world);
    std::vector<platform::RayHit> hits;
    physics.RaycastAll({x, 200.0f, z}, {0, -1, 0}, 400.0f, hits,
                       platform::LayerBit(platform::layers::kGround),
                       platform::QueryTriggers::Ignore);
    for (const platform::RayHit& h : hits) {
      platform::Collider* c = physics.ColliderOf(h);
      if (c && c->gameObject().name() == "TerrainCollider") return h.point.y;
    }
    return -1e9f;
  }

  glm::vec3 Pos() { return player().squirrel->transform().position(); }

  // From the bank `out` of the water's edge, facing across the middle.
  void StandOnBank(const Water& w, glm::vec3 way, float out, const std::string& mark) {
    glm::vec3 at = w.centre - way * (w.radius + out);
    world->Create(mark).transform().SetPosition(at);
    player().squirrel->transform().SetRotation(platform::LookRotation(way));
    Run("goto " + mark);
    Frames(10);
  }

  // Walks across every pond from four sides; returns the deepest the paws went under the
  // surface within the water's radius, and whether each crossing passed the middle.
  void SwimAcross(const std::string& season) {
    int index = 0;
    for (const Water& w : Waters()) {
      const glm::vec3 ways[] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
      for (const glm::vec3& way : ways) {
        std::string name = season + " pond " + std::to_string(index) + " heading " +
                           std::to_string(int(way.x)) + "," + std::to_string(int(way.z));
        StandOnBank(w, way, 2.0f, "PondBank" + std::to_string(marks++));
        Run("axis Vertical 1");
        float deepest = -1e9f, nearest = 1e9f;
        int frames = static_cast<int>((2.0f * w.radius + 4.0f) / 5.0f * 60.0f * 1.5f);
        for (int i = 0; i < frames; ++i) {
          Frames(1);
          glm::vec3 p = Pos();
          float flat = glm::length(glm::vec2(p.x - w.centre.x, p.z - w.centre.z));
          nearest = std::min(nearest, flat);
          if (flat < w.radius) deepest = std::max(deepest, w.surface - p.y);
        }
        Run("axis Vertical 0");
        Frames(5);
        EXPECT_LT(nearest, 1.5f) << name << ": the squirrel did not get across the water";
        EXPECT_LE(deepest, kMostUnder) << name << ": " << deepest << " m under the surface";
      }
      ++index;
    }
  }

  // Each pond's water lies below the ground all round its drawn edge and its hollow's rim.
  void WaterStaysInItsHollow(const std::string& season) {
    int index = 0;
    for (const Water& w : Waters()) {
      float lowest = 1e9f;
      for (float reach : {w.radius, w.radius * 1.25f}) {
        for (int i = 0; i < 96; ++i) {
          float a = 6.2831853f * i / 96.0f;
          lowest = std::min(
              lowest, Terrain(w.centre.x + reach * std::cos(a), w.centre.z + reach * std::sin(a)));
        }
      }
      EXPECT_LT(w.surface, lowest) << season << " pond " << index << ": the surface stands "
                                   << w.surface - lowest << " m over the lowest bank";
      EXPECT_GT(w.surface, Terrain(w.centre.x, w.centre.z) + 0.2f)
          << season << " pond " << index << ": no water over the bed";
      ++index;
    }
  }

  std::unique_ptr<GameScriptHost> host;
  int marks = 0;
};

TEST_F(PondTest, WaterStaysInItsHollowAndTheStateNamesIt) {
  ASSERT_EQ(Waters().size(), 3u);
  WaterStaysInItsHollow("summer");
  // The state names every pond with its drawn surface, headless too.
  std::string json = StateDumpJson(*world);
  size_t at = json.find("\"waters\": [{\"position\": [");
  ASSERT_NE(at, std::string::npos) << json;
  int surfaces = 0;
  for (size_t i = json.find("\"surface\": ", at); i != std::string::npos;
       i = json.find("\"surface\": ", i + 1))
    ++surfaces;
  EXPECT_EQ(surfaces, 3);
  Winter();
  WaterStaysInItsHollow("winter");
}

TEST_F(PondTest, TheSquirrelSwimsAcrossAtTheSurfaceAndWalksOnWinterIce) {
  SwimAcross("summer");
  Winter();
  SwimAcross("winter");
}

TEST_F(PondTest, AThirstySquirrelDrinksAtThePond) {
  const Water w = Waters().front();
  player().thirsty = true;
  StandOnBank(w, {1, 0, 0}, 3.0f, "DrinkBank");
  Run("axis Vertical 0.4");
  for (int i = 0; i < 300 && ZoneLink::SpecialState() != SpecialButtonState::DRINK; ++i)
    Frames(1);
  Run("axis Vertical 0");
  ASSERT_EQ(ZoneLink::SpecialState(), SpecialButtonState::DRINK);
  ASSERT_TRUE(PressWhenUsable("WindowGame.SpecialButton"));
  Frames(5);
  EXPECT_FALSE(player().thirsty);
}

}  // namespace
}  // namespace acorn::testing
