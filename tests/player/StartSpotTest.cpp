// Where the squirrel wakes in a new game: holding forward from there walks it somewhere (it used
// to walk into the first house's bark under the opening and stand pinned there), and stepping
// off in any direction moves it.
#include <cmath>
#include <string>

#include "GameFixture.h"
#include "app/GameScriptHost.h"
#include "platform/app/Script.h"
#include "player/PlayerScript.h"

namespace acorn::testing {
namespace {

class StartSpotTest : public GameFixture {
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

  glm::vec3 Pos() { return player().squirrel->transform().position(); }
  float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

  std::unique_ptr<GameScriptHost> host;
};

TEST_F(StartSpotTest, HoldingForwardFromTheStartKeepsWalking) {
  glm::vec3 start = Pos();
  EXPECT_LT(Flat(start, player().playerStartPos), 0.2f);
  Run("axis Vertical 1");
  glm::vec3 last = start;
  for (int second = 1; second <= 8; ++second) {
    Frames(60);
    glm::vec3 now = Pos();
    // Walking (5 m/s) or running up a trunk (2.5 m/s); pinned against a wall it stays put.
    EXPECT_GT(glm::distance(now, last), 1.5f) << "stuck in second " << second;
    last = now;
  }
}

TEST_F(StartSpotTest, SteppingOffInEveryDirectionMoves) {
  glm::vec3 start = Pos();
  world->Create("StartMark").transform().SetPosition(start);
  for (int heading = 0; heading < 360; heading += 45) {
    player().squirrel->transform().SetRotation(
        platform::AngleAxis(static_cast<float>(heading), {0, 1, 0}));
    Run("goto StartMark");
    Frames(5);
    Run("axis Vertical 1");
    Frames(60);
    Run("axis Vertical 0");
    EXPECT_GT(Flat(Pos(), start), 3.0f) << "heading " << heading;
    Frames(5);
  }
}

}  // namespace
}  // namespace acorn::testing
