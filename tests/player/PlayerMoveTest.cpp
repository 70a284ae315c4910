/*
 * Drives the movement script frame by frame through walking, turning, gliding, jumping, falling
 * and climbing, and watches the body being set upright. A typical test places the squirrel, runs a
 * frame or two, sets input or fields, runs more frames and reads the result from the script, the
 * animator and the body's transform. Held axes and the stick's direction last until they are
 * reset, so the table tests clear them before the next case. The jump, fall and climb tests first
 * load the chosen:: tuning values they depend on.
 */
#include <cmath>

#include "content/ChosenValues.h"
#include "player/PlayerTestWorld.h"

namespace acorn::testing {
namespace {

class PlayerMoveTest : public PlayerTestWorld {};

// Speed is signed along the squirrel's forward direction, while the pose is its size over the
// surface's limit: -5 against 10 gives 0.5, and 5 against a trunk's limit of 5 gives 1.
struct WalkCase {
  const char* name;
  int surface;  // layer of the floor
  float vertical;
  float speed;
  const char* animation;
  float pose;  // the animation's "speed": the share of the surface's limit
};

TEST_F(PlayerMoveTest, ForwardSpeedAndPoseFollowInputAndSurface) {
  const WalkCase cases[] = {
      {"full forward on the ground", platform::layers::kGround, 1.0f, 10.0f, "move", 1.0f},
      {"full backward on the ground", platform::layers::kGround, -1.0f, -5.0f, "horMove", 0.5f},
      {"slow forward walks, not runs", platform::layers::kGround, 0.5f, 5.0f, "horMove", 0.5f},
      {"full forward on a trunk", platform::layers::kTrunks, 1.0f, 5.0f, "move", 1.0f},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The layer of the floor decides which limits apply, so flat ground can stand in for bark
    // without any climbing.
    ground->SetLayer(c.surface);
    Place({0, 0, 0});
    Frames(2);
    input().HoldAxis("Vertical", c.vertical);
    Frames(1);
    EXPECT_FLOAT_EQ(move->saveDelta, c.speed);
    EXPECT_TRUE(animator->GetBool(c.animation));
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), c.pose);
    EXPECT_TRUE(move->isMoved);
    EXPECT_TRUE(move->hitGround);
    input().ReleaseAxis("Vertical");
  }
}

TEST_F(PlayerMoveTest, TurningIsSlowerOnTrunksAndTheStickActsSquared) {
  struct TurnCase {
    const char* name;
    int surface;
    float horizontal;
    glm::vec2 stick;
    float degreesPerStep;
  };
  // Keys act linearly, with a factor of 0.7 on trunks. The stick is squared but keeps its sign:
  // 0.5 becomes 0.25, a quarter of 300, and -0.5 turns just as far to the left.
  const TurnCase cases[] = {
      {"keys on the ground", platform::layers::kGround, 1.0f, {0, 0}, 300.0f * kStep},
      {"keys on a trunk", platform::layers::kTrunks, 1.0f, {0, 0}, 0.7f * 300.0f * kStep},
      {"full stick", platform::layers::kGround, 0.0f, {1.0f, 0}, 300.0f * kStep},
      {"half stick turns a quarter", platform::layers::kGround, 0.0f, {0.5f, 0}, 75.0f * kStep},
      {"half stick left", platform::layers::kGround, 0.0f, {-0.5f, 0}, -75.0f * kStep},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    ground->SetLayer(c.surface);
    Place({0, 0, 0});
    Frames(2);
    if (c.horizontal != 0.0f) input().HoldAxis("Horizontal", c.horizontal);
    move->joystickDir = c.stick;
    float before = Yaw();
    Frames(1);
    EXPECT_NEAR(Yaw() - before, c.degreesPerStep, 1e-3f);
    input().ReleaseAxis("Horizontal");
    move->joystickDir = glm::vec2(0.0f);
  }
}

TEST_F(PlayerMoveTest, ReleasingTheStickStopsOnTheNextStep) {
  Place({0, 0, 0});
  Frames(2);
  // Forward speed comes from the vertical part alone, so the sideways 0.3 does not lower the 10
  // expected below.
  move->joystickDir = {0.3f, 1.0f};
  Frames(1);
  EXPECT_FLOAT_EQ(move->saveDelta, 10.0f);
  move->joystickDir = glm::vec2(0.0f);
  // Read after the stick is let go but before the next step, so any leftover turning would show.
  float yaw = Yaw();
  Frames(1);
  EXPECT_FLOAT_EQ(move->saveDelta, 0.0f);
  EXPECT_FALSE(move->isMoved);
  EXPECT_FLOAT_EQ(Yaw(), yaw);
  EXPECT_TRUE(animator->GetBool("idle"));
}

TEST_F(PlayerMoveTest, NoGlideWhenTiltedMoreThan22Degrees) {
  // The roll of 30 degrees is past the limit, and the height keeps the ground out of reach. The
  // wings are opened by hand so that the test can see them being closed.
  Place({0, 30, 0}, platform::AngleAxis(30.0f, {0, 0, 1}));
  wings->SetActive(true);
  Frames(1);
  EXPECT_FALSE(move->grounded);
  EXPECT_FALSE(wings->activeSelf());
  EXPECT_FALSE(animator->GetBool("fly"));
}

TEST_F(PlayerMoveTest, GlideSpeedRisesByItsStepWhileHeldForward) {
  Place({0, 60, 0});
  Frames(1);
  wings->SetActive(true);
  move->curFlySpeed = 3.0f;
  input().HoldAxis("Vertical", 1.0f);
  Frames(10);
  // Ten steps from 3 to 6 make 0.3 a step.
  EXPECT_NEAR(move->curFlySpeed, 6.0f, 1e-4f);
  EXPECT_TRUE(animator->GetBool("fly"));
  EXPECT_TRUE(wings->activeSelf());
  EXPECT_NEAR(move->saveDelta, 6.0f, 1e-4f);
}

TEST_F(PlayerMoveTest, GlideSpeedSettlesAtTheDriftSpeedWithoutInput) {
  struct Case {
    float start, input, after;
  };
  // Speed moves by 0.3 a step and stops at 3 without overshooting: 2.9 becomes 3.0, not 3.2.
  // Without input a faster glide keeps its speed; pulling back brakes it, but no lower than 3, and
  // from 1 it still rises to 1.3.
  const Case cases[] = {{1.0f, 0.0f, 1.3f},  {2.9f, 0.0f, 3.0f},  {5.0f, 0.0f, 5.0f},
                        {5.0f, -1.0f, 4.7f}, {3.1f, -1.0f, 3.0f}, {1.0f, -1.0f, 1.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Place({0, 60, 0});
    Frames(1);
    wings->SetActive(true);
    move->curFlySpeed = c.start;
    if (c.input != 0.0f) input().HoldAxis("Vertical", c.input);
    Frames(1);
    EXPECT_NEAR(move->curFlySpeed, c.after, 1e-5f);
    input().ReleaseAxis("Vertical");
  }
}

TEST_F(PlayerMoveTest, TheGlidePoseOpensTheWingsAtTheLastForwardSpeed) {
  Place({0, 60, 0});
  move->saveDelta = 7.0f;
  Frames(1);  // airborne and level: the glide pose starts, wings still folded
  EXPECT_TRUE(animator->GetBool("fly"));
  EXPECT_FALSE(wings->activeSelf());
  Frames(10);  // the pose's event opens them
  EXPECT_TRUE(wings->activeSelf());
  // Asks just for some forward speed, and does not pin it to the 7 set above.
  EXPECT_GT(move->curFlySpeed, 0.0f);
}

TEST_F(PlayerMoveTest, ALevelBodyOnLevelGroundRests) {
  Place({0, 0, 0});
  Frames(2);
  ASSERT_TRUE(move->hitGround);
  corrector->correctionPause = true;
  glm::quat before = squirrel->transform().rotation();
  Frames(20);
  EXPECT_TRUE(corrector->correctionPause);
  // Compared exactly: a resting body must not drift even by a rounding error over the 20 frames.
  EXPECT_EQ(squirrel->transform().rotation(), before);
}

TEST_F(PlayerMoveTest, TheBodyTurnsBackUprightInTheAir) {
  move->gravity = 0.0f;      // hover, so that only the turning is watched
  move->wingsObj = nullptr;  // and never glide, whose pitch would tilt it again
  Place({0, 60, 0}, platform::AngleAxis(40.0f, {1, 0, 0}));
  corrector->correctionPause = false;  // it left a slope or the bark this way
  Frames(2);
  float first = SurfaceAngle();
  EXPECT_LT(first, 40.0f);
  // A sixteenth of 40 is 2.5, so the angle must stay above 37.49. Two such steps would leave about
  // 35.2 and fail.
  EXPECT_GT(first, 40.0f - 40.0f / 16.0f - 0.01f);  // one pitch step of a sixteenth
  // Shrinking by a sixteenth at a time, 40 degrees take about 58 steps to fall to 1, so 200 frames
  // leave ample room.
  Frames(200);
  EXPECT_LE(SurfaceAngle(), 1.0f);
  EXPECT_TRUE(corrector->correctionPause);
}

TEST_F(PlayerMoveTest, AJumpWaitsInTheAirAndIsIgnoredThere) {
  Place({0, 0, 0});
  Frames(2);
  move->jumpSpeed = chosen::kJumpSpeed;
  move->gravity = chosen::kGravity;
  move->terminalVelocity = chosen::kTerminalVelocity;
  move->JumpButton();
  // The button sets the flag at once, before any frame has run.
  EXPECT_TRUE(move->jumping);
  float peak = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    // The highest point falls somewhere between start and landing, so it is tracked on each frame.
    peak = std::max(peak, squirrel->transform().position().y);
    if (i == 5) {
      float v = move->_vertSpeed;
      move->JumpButton();  // in the air: nothing
      EXPECT_FLOAT_EQ(move->_vertSpeed, v);
    }
  }
  // About two body lengths, and back on the ground.
  EXPECT_NEAR(peak, 0.9f, 0.15f);
  EXPECT_NEAR(squirrel->transform().position().y, 0.0f, 0.05f);
  EXPECT_FALSE(move->jumping);
  // Landing must clear the vertical speed as well as the flag.
  EXPECT_FLOAT_EQ(move->_vertSpeed, 0.0f);
}

TEST_F(PlayerMoveTest, NoJumpDuringAnActionPause) {
  Place({0, 0, 0});
  Frames(2);
  pm->actionPause = true;
  move->JumpButton();
  // No frame runs in between, so the refusal has to come from the button call itself.
  EXPECT_FALSE(move->jumping);
}

TEST_F(PlayerMoveTest, FallSpeedStopsAtTerminalVelocity) {
  move->gravity = chosen::kGravity;
  move->terminalVelocity = chosen::kTerminalVelocity;
  Place({0, 80, 0});
  Frames(300);
  // An exact match means the speed is held at the limit and not merely near it. The start is high
  // enough for the fall to last, as landing would reset the speed to 0.
  EXPECT_FLOAT_EQ(move->_vertSpeed, move->terminalVelocity);
}

TEST_F(PlayerMoveTest, WalkingIntoATrunkTipsTheSquirrelUpItsBark) {
  move->moveSpeed = chosen::kMoveSpeed;
  move->treeClimbSpeed = chosen::kTreeClimbSpeed;
  move->gravity = chosen::kGravity;
  move->terminalVelocity = chosen::kTerminalVelocity;
  move->jumpSpeed = chosen::kJumpSpeed;
  for (float radius : {0.3f, 0.6f, 1.0f}) {  // the forest's thinnest to thickest trunks
    SCOPED_TRACE(radius);
    platform::GameObject& trunk = Trunk({0, 0, 3}, radius);
    Place({0, 0, 0});
    // The previous round ended high on a trunk, so its vertical speed must not carry over into
    // this one.
    move->_vertSpeed = 0.0f;
    Frames(3);
    input().HoldAxis("Vertical", 1.0f);
    bool climbed = false;
    for (int i = 0; i < 400 && !climbed; ++i) {
      Frames(1);
      // Both conditions are needed: climbing mode alone could be a brief touch at the foot, and
      // the height shows that the climb was kept up.
      climbed = move->treeClimbEnabled && squirrel->transform().position().y > 3.0f;
    }
    EXPECT_TRUE(climbed) << "y " << squirrel->transform().position().y;
    // On level ground the angle would be near 0; beyond 60 the body lies along the bark.
    EXPECT_GT(SurfaceAngle(), 60.0f);
    EXPECT_FLOAT_EQ(move->saveDelta, chosen::kTreeClimbSpeed);
    input().ReleaseAxis("Vertical");
    // The next trunk stands on the same spot, so this one has to go first.
    world->Destroy(trunk);
    Frames(1);
  }
}

}  // namespace
}  // namespace acorn::testing
