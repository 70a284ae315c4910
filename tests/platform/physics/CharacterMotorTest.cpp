/*
 * Moves a capsule character through small physics worlds and checks where it ends up and what it
 * reports touching. The fixture builds ground, boxes and the character's body, and passes the
 * position and rotation it keeps to CharacterMotor::Move, storing the position that comes back. A
 * test sets up the scene first, then the character, then moves it, either in one go or through
 * Walk, which adds a pull along the character's own down. The expected positions follow from the
 * sizes of the shapes plus the motor's skin width.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/Transform.h"
#include "platform/physics/CharacterMotor.h"

using namespace platform;

namespace {

constexpr float kGravityStep = 0.05f;  // pushed along -up every step, as the player does

// A world with ground and a capsule character of radius 0.5 and height 2.
struct MotorFixture : testing::Test {
  std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>();
  CharacterMotor motor;
  ColliderId body;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

  // Replaces the world only. The body id still belongs to the old one, so Character must be called
  // again before the next Move.
  void Reset() { world = std::make_unique<PhysicsWorld>(); }

  void Ground(float slopeDegrees) {
    auto hf = std::make_shared<HeightfieldData>();
    hf->columns = hf->rows = 41;
    hf->cellSize = 1.0f;
    float rise = std::tan(glm::radians(slopeDegrees));
    // Heights depend on z alone and are zero at sample 20. Together with the body's offset of -20
    // this puts the 40 m field around the origin, with height 0 at z = 0: at 20 degrees the ground
    // is about 0.36 high at z = 1.
    for (int z = 0; z < hf->rows; ++z)
      for (int x = 0; x < hf->columns; ++x)
        hf->heights.push_back((z - 20) * rise);
    BodyDesc d;
    d.shape.type = ShapeType::Heightfield;
    d.shape.heightfield = hf;
    d.layer = layers::kGround;
    d.position = {-20, 0, -20};
    world->Create(d);
  }

  ColliderId Box(glm::vec3 at, glm::vec3 half, int layer = layers::kGround) {
    BodyDesc d;
    d.shape.type = ShapeType::Box;
    d.shape.halfExtents = half;
    d.layer = layer;
    d.position = at;
    return world->Create(d);
  }

  void Character(glm::vec3 at, glm::quat rot = glm::quat(1, 0, 0, 0)) {
    position = at;
    rotation = rot;
    BodyDesc d;
    // The shape is taken from the motor, so the body in the world and the capsule being swept have
    // the same size.
    d.shape.type = ShapeType::Capsule;
    d.shape.radius = motor.radius;
    d.shape.height = motor.height;
    d.layer = layers::kCreatures;
    d.isStatic = false;
    d.position = at;
    d.rotation = rot;
    body = world->Create(d);
  }

  void Move(glm::vec3 displacement) {
    // The returned position is the input for the next call. The mask is asked for on each move, so
    // a change to the layer rules takes effect at once.
    position = motor.Move(*world, body, position, rotation, displacement,
                          world->LayerMask(layers::kCreatures));
  }

  // Walks `steps` steps of `forward` along the body's own axes, falling along its own down.
  void Walk(glm::vec3 forward, int steps) {
    glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    for (int i = 0; i < steps; ++i) {
      // The downward move comes last, so after Walk the grounded state tells whether the character
      // is standing on something.
      Move(forward);
      Move(-up * kGravityStep);
    }
  }
};

}  // namespace

TEST_F(MotorFixture, WalksOnFlatGround) {
  Ground(0.0f);
  // The origin is the capsule's centre: half the height of 2, plus the skin, puts it just above
  // the ground.
  Character({0, 1.0f + motor.skinWidth, 0});
  Walk({0.1f, 0, 0}, 50);
  EXPECT_NEAR(position.x, 5.0f, 1e-3f);
  EXPECT_NEAR(position.y, 1.0f + motor.skinWidth, 0.03f);
  EXPECT_TRUE(motor.isGrounded());
}

TEST_F(MotorFixture, WalksUpAWalkableSlopeButNotASteepOne) {
  struct Case {
    float slope;
    bool climbs;
  };
  for (Case c : {Case{20.0f, true}, Case{60.0f, false}}) {
    SCOPED_TRACE(c.slope);
    Reset();
    Ground(c.slope);
    // Starts clear of the slope. Touching needs 0.5 + 0.5 / cos in height, which is 1.5 at 60
    // degrees, while 1 / cos gives 2.
    Character({0, 1.0f / std::cos(glm::radians(c.slope)) + motor.skinWidth, 0});
    Walk({0, 0, 0.1f}, 30);
    float groundY = std::tan(glm::radians(c.slope)) * position.z;
    if (c.climbs) {
      // Thirty steps of 0.1 cover at most 3 m, so getting past 2 means the slope hardly held it
      // back.
      EXPECT_GT(position.z, 2.0f);
      EXPECT_GT(position.y, groundY + 0.9f) << "stays above the slope";
      EXPECT_LT(position.y, groundY + 1.3f) << "stays on the slope";
      EXPECT_TRUE(motor.isGrounded());
    } else {
      EXPECT_LT(position.z, 0.6f) << "too steep to walk up";
    }
  }
}

TEST_F(MotorFixture, ClimbsAVerticalTrunkWithItsUpTurnedOntoIt) {
  BodyDesc trunk;
  trunk.shape.type = ShapeType::Cylinder;
  trunk.shape.radius = 0.5f;
  trunk.shape.height = 30.0f;
  trunk.layer = layers::kTrunks;
  trunk.position = {0, 15, 0};
  world->Create(trunk);
  // Up is +x (out of the trunk's side), forward is world up.
  glm::quat ontoTrunk = LookRotation({0, 1, 0}, {1, 0, 0});
  ASSERT_NEAR((ontoTrunk * glm::vec3(0, 1, 0)).x, 1.0f, 1e-5f);
  // Trunk radius 0.5 plus half the capsule's height puts the feet against the bark, since the
  // body's up now points along +x.
  Character({0.5f + 1.0f + motor.skinWidth, 2.0f, 0}, ontoTrunk);
  glm::vec3 forward = ontoTrunk * glm::vec3(0, 0, 1);
  ASSERT_NEAR(forward.y, 1.0f, 1e-5f);
  Walk(forward * 0.1f, 50);
  // From 2, fifty steps of 0.1 lead to 7. The pull goes along the body's own down, into the trunk,
  // so it does not drag the character back to the ground.
  EXPECT_NEAR(position.y, 7.0f, 1e-2f);
  EXPECT_NEAR(position.x, 1.5f + motor.skinWidth, 0.03f) << "stays on the bark";
  EXPECT_TRUE(motor.isGrounded()) << "the trunk is below along the body's up";
}

TEST_F(MotorFixture, StopsAtAWallWithoutPassingThroughAtAnySpeed) {
  for (float distance : {0.5f, 5.0f, 50.0f}) {
    SCOPED_TRACE(distance);
    Reset();
    Ground(0.0f);
    Box({0, 2, 3}, {5, 2, 0.1f});
    Character({0, 1.0f + motor.skinWidth, 0.5f});
    Move({0, 0, distance});
    // The farthest the centre can get: the wall's near face at 2.9 less the radius, which is 2.4.
    float limit = 3.0f - 0.1f - motor.radius;
    // The short move ends at 0.5 + 0.5 = 1.0, well before the wall, so it must be carried out in
    // full and the wall checks do not apply.
    if (distance < 1.0f) {
      EXPECT_NEAR(position.z, 1.0f, 1e-4f);
      continue;
    }
    EXPECT_LE(position.z, limit + 1e-3f);
    EXPECT_GT(position.z, limit - motor.skinWidth - 0.02f);
    EXPECT_TRUE(motor.flags() & kCollidedSides);
  }
}

TEST_F(MotorFixture, SlidesAlongAWallHitAtAnAngle) {
  Ground(0.0f);
  Box({0, 2, 3}, {20, 2, 0.1f});
  Character({0, 1.0f + motor.skinWidth, 1.0f});
  Move({2.0f, 0, 2.0f});
  // The wall's face is at 2.9, so the centre stops at 2.4; the rest is tolerance.
  EXPECT_LT(position.z, 2.41f);
  EXPECT_GT(position.x, 1.0f) << "the blocked part of the move turns along the wall";
}

TEST_F(MotorFixture, StepsOntoLowLedgesOnly) {
  struct Case {
    float ledge;
    bool onTop;
  };
  for (Case c : {Case{0.2f, true}, Case{0.6f, false}}) {
    SCOPED_TRACE(c.ledge);
    Reset();
    Ground(0.0f);
    // Half the ledge height is used for both centre and extent, so the box stands on the ground
    // with its top at the ledge height. Its front face is at z = 5 - 3 = 2.
    Box({0, c.ledge * 0.5f, 5}, {5, c.ledge * 0.5f, 3});
    Character({0, 1.0f + motor.skinWidth, 0});
    Walk({0, 0, 0.1f}, 40);
    if (c.onTop) {
      EXPECT_GT(position.z, 3.5f);
      EXPECT_NEAR(position.y, 1.0f + c.ledge + motor.skinWidth, 0.05f);
    } else {
      // A ledge that is too high stops the centre one radius before the face, at 2 - 0.5 = 1.5.
      EXPECT_LT(position.z, 1.6f);
    }
  }
}

TEST_F(MotorFixture, FallsWhenNothingIsBelowAndLandsOnGround) {
  Ground(0.0f);
  Character({0, 3.0f, 0});
  Move({0, -0.5f, 0});
  EXPECT_FALSE(motor.isGrounded());
  EXPECT_NEAR(position.y, 2.5f, 1e-4f);
  // The move is far longer than the gap below, so it has to be cut short at the ground and not
  // pass through it.
  Move({0, -5.0f, 0});
  EXPECT_TRUE(motor.isGrounded());
  EXPECT_NEAR(position.y, 1.0f + motor.skinWidth, 0.02f);
}

TEST_F(MotorFixture, TriggersAndMaskedLayersDoNotBlock) {
  Ground(0.0f);
  BodyDesc zone;
  zone.shape.type = ShapeType::Box;
  zone.shape.halfExtents = {5, 5, 0.5f};
  zone.isTrigger = true;
  zone.position = {0, 0, 3};
  world->Create(zone);
  Box({0, 2, 6}, {5, 2, 0.1f}, layers::kCrowns);
  // Without this the wall at z = 6 would stop the character; the zone at z = 3 is let through
  // because it is a trigger.
  world->SetLayerCollision(layers::kCreatures, layers::kCrowns, false);
  Character({0, 1.0f + motor.skinWidth, 0});
  Move({0, 0, 8});
  EXPECT_NEAR(position.z, 8.0f, 1e-4f);
}

TEST_F(MotorFixture, PushedOutWhenTurnedIntoATrunk) {
  Ground(0.0f);
  Box({0, 2, 0.5f}, {5, 2, 0.1f}, layers::kTrunks);  // the capsule starts cut by this wall
  Character({0, 1.0f + motor.skinWidth, 0});
  // The move has no z part, so the change in z comes only from pushing the capsule out of the
  // wall. The wall's face is at 0.4, which puts the centre at -0.1 or less, give or take 0.01.
  Move({0.1f, 0, 0});
  EXPECT_LT(position.z, 0.5f - 0.1f - motor.radius + 1e-2f);
}
