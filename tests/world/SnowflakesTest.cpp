/*
 * Drives the snow script frame by frame in the Winter scene and checks when its flag and its
 * particle system change. Going indoors stops the particles at once, while the flag holds until
 * the player is outside again.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "platform/render/ParticleSystem.h"
#include "world/SnowflakesScript.h"

namespace acorn::testing {

using SnowflakesTest = GameFixture;

TEST_F(SnowflakesTest, SnowFallsInSpellsOutsideAndFlipsOnLeavingAfterAnEndedSpell) {
  LoadScene("Winter");
  platform::GameObject& emitter = world->Create("Snow");
  auto& particles = emitter.AddComponent<platform::ParticleSystem>();
  auto& snow = emitter.AddComponent<SnowflakesScript>();
  // Set before the first frame, as the position check below compares the emitter with this same
  // object.
  snow.target = player().squirrel;
  Frames(2);
  EXPECT_TRUE(snow.snowFlakesEnabled);
  EXPECT_TRUE(particles.isPlaying());
  // The emitter follows the player, ahead and above.
  glm::vec3 p = player().squirrel->transform().position();
  glm::vec3 f = player().squirrel->transform().forward();
  EXPECT_NEAR(glm::length(emitter.transform().position() - (p + f * 10.0f + glm::vec3(0, 5, 0))),
              0.0f, 1e-3f);

  player().insideHouse = true;
  Frames(2);
  EXPECT_FALSE(particles.isPlaying());  // never inside
  Frames(61 * 60);                      // the spell ends while inside
  EXPECT_TRUE(snow.snowFlakesEnabled);
  player().insideHouse = false;
  Frames(2);
  EXPECT_FALSE(snow.snowFlakesEnabled);  // flipped on the first frame outside
  EXPECT_FALSE(particles.isPlaying());
  // This time no house visit is needed: the dry spell runs out outdoors and snow resumes.
  Frames(60 * 60);
  EXPECT_TRUE(snow.snowFlakesEnabled);
  EXPECT_TRUE(particles.isPlaying());
}

}  // namespace acorn::testing
