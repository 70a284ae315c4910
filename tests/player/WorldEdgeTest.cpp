/*
 * Drives the squirrel through both real forests to check the limits of the terrain. One test holds
 * the forward axis toward the sides and a corner, walking and from high up, and measures how far
 * out the squirrel gets. The other puts it under the ground and expects it back at its house's
 * exit or at the start. Both ask GroundRescue for the terrain height, so expected heights follow
 * the land.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameFixture.h"
#include "content/ChosenValues.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "player/GroundRescue.h"
#include "player/PlayerMove.h"
#include "player/PlayerScript.h"
#include "world/House.h"

namespace acorn::testing {
namespace {

// The wood's end in both forests: no walk or glide leaves it, and a squirrel under the ground is
// put back where it is safe.
class WorldEdgeTest : public GameFixture {
 protected:
  glm::vec3 Body() { return player().squirrel->transform().position(); }
  GroundRescue& rescue() { return *player().squirrel->GetComponent<GroundRescue>(); }
  float Ground(glm::vec3 p) {
    float h = 0.0f;
    EXPECT_TRUE(rescue().GroundAt(p.x, p.z, h)) << "off the terrain at " << p.x << ", " << p.z;
    return h;
  }
  // Stands the squirrel `fromEdge` metres inside the edge on side (sx, sz), facing out, `up`
  // metres over the ground.
  void FaceTheEdge(glm::vec2 side, float fromEdge, float up) {
    float half = 125.0f;  // the terrain is 250 m across, centred on the origin
    // The distance runs along the side's direction. For the diagonal, 30 m inside gives 0.7071 *
    // 95, about 67 on each axis, so that case starts farther from both edges.
    glm::vec2 at = side * (half - fromEdge);
    glm::vec3 p(at.x, 0.0f, at.y);
    p.y = Ground(p) + up;
    player().squirrel->transform().SetPositionAndRotation(
        p, platform::LookRotation(glm::vec3(side.x, 0.0f, side.y)));
    Frames(2);
  }
};

TEST_F(WorldEdgeTest, NoWalkOrGlideLeavesTheWoodAndTheSquirrelStaysAboveGround) {
  struct Case {
    glm::vec2 side;
    float up;  // 0: walks; high up: falls and glides toward the edge
  };
  const Case cases[] = {
      {{1, 0}, 0.0f},  {{-1, 0}, 0.0f}, {{0, 1}, 0.0f}, {{0, -1}, 0.0f}, {{0.7071f, 0.7071f}, 0.0f},
      {{1, 0}, 25.0f}, {{0, -1}, 25.0f}};
  for (const char* scene : {"Main", "Winter"}) {
    Boot();
    LoadScene(scene);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << scene << " side " << c.side.x << "," << c.side.y << " up " << c.up);
      FaceTheEdge(c.side, 30.0f, c.up);
      platform::Input::Of(*world).HoldAxis("Vertical", 1.0f);
      float farthest = 0.0f;
      for (int f = 0; f < 60 * 15; ++f) {
        Frames(1);
        glm::vec3 p = Body();
        // The larger of the two axes counts, because the terrain is a square and not a circle.
        farthest = std::max({farthest, std::fabs(p.x), std::fabs(p.z)});
      }
      // The cases of one scene share a world, so a held axis would push the squirrel on into the
      // next case.
      platform::Input::Of(*world).ReleaseAxis("Vertical");
      // The two limits leave a band of 2.5 m around the inset edge: the upper one catches an
      // escape, the lower one a squirrel that stuck on the way and proved nothing.
      EXPECT_LT(farthest, 125.0f - chosen::kWorldEdgeInset + 0.5f) << "got past the edge";
      EXPECT_GT(farthest, 125.0f - chosen::kWorldEdgeInset - 2.0f) << "never reached it";
      glm::vec3 p = Body();
      EXPECT_GT(p.y, Ground(p) - 0.3f);
      EXPECT_LT(p.y, Ground(p) + 3.0f) << "came down inside the wood";
    }
  }
}

TEST_F(WorldEdgeTest, UnderTheGroundItComesBackAtItsHouseOrTheStart) {
  for (const char* scene : {"Main", "Winter"}) {
    for (bool hasHouse : {false, true}) {
      SCOPED_TRACE(::testing::Message() << scene << (hasHouse ? " with a house" : " homeless"));
      Boot();
      LoadScene(scene);
      House& house = *player().houses[1];
      if (hasHouse) {
        // Going in makes this house the player's own, and coming out again leaves the squirrel
        // outdoors, as the rescue case needs.
        player().playerScript->curTargetHouse = &house;
        player().playerScript->EnterHouseButton();
        player().playerScript->ExitHouseButton();
        Frames(5);
      }
      glm::vec3 under(20.0f, 0.0f, -30.0f);
      // Measured from the terrain at this very spot, since the land is not flat.
      under.y = Ground(under) - 3.0f;
      player().squirrel->transform().SetPosition(under);
      Frames(2);
      glm::vec3 expected =
          hasHouse ? house.houseExit->transform().position() : player().playerStartPos;
      EXPECT_LT(glm::length(Body() - expected), 0.5f)
          << Body().x << " " << Body().y << " " << Body().z;
      EXPECT_FALSE(player().insideHouse);
      // A second check after more frames, because a rescue to a bad spot would let the squirrel
      // sink again.
      Frames(60);
      EXPECT_GT(Body().y, Ground(Body()) - 0.3f) << "and stays up";
    }
  }
}

}  // namespace
}  // namespace acorn::testing
