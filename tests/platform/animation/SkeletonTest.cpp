// The skinning maths, clip sampling and the cross-fades of the skeleton animator, on a
// three-joint arm small enough to reason about by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "platform/animation/Animator.h"
#include "platform/animation/SkeletalClip.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonAnimator.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

constexpr float kHalfPi = 1.5707963f;

// root at the origin, "elbow" 1 m up, "hand" 1 m above that; all unrotated.
std::shared_ptr<Skeleton> Arm() {
  auto s = std::make_shared<Skeleton>();
  s->AddJoint("root", -1, {});
  s->AddJoint("elbow", 0, {{0, 1, 0}});
  s->AddJoint("hand", 1, {{0, 1, 0}});
  s->ComputeInverseBind();
  return s;
}

glm::quat TurnZ(float a) {
  return glm::angleAxis(a, glm::vec3(0, 0, 1));
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST(Skinning, ABindPosePaletteIsIdentityAndLeavesTheMeshAsModelled) {
  auto arm = Arm();
  std::vector<glm::mat4> model(3), palette(3);
  LocalToModel(*arm, arm->bindPose, model);
  BuildPalette(*arm, model, palette);
  for (const glm::mat4& m : palette)
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r)
        EXPECT_NEAR(m[c][r], c == r ? 1.0f : 0.0f, 1e-6f);
}

// Turning one joint moves exactly the vertices weighted to it (or to joints below it), by
// their share of the weight; the rest stay where they were modelled.
TEST(Skinning, AJointTurnMovesOnlyItsWeightedVertices) {
  auto arm = Arm();
  MeshData mesh;
  SkinWeights skin;
  struct Vertex {
    glm::vec3 position;
    glm::u8vec4 joints;
    glm::vec4 weights;
  };
  const Vertex vertices[] = {
      {{0.5f, 0.5f, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}},        // on the root only
      {{0.5f, 1.5f, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}},        // on the elbow only
      {{0.0f, 2.0f, 0}, {1, 2, 0, 0}, {0.5f, 0.5f, 0, 0}},  // half elbow, half hand
      {{0.0f, 2.5f, 0}, {2, 0, 0, 0}, {1, 0, 0, 0}},        // on the hand only
  };
  for (const Vertex& v : vertices) {
    mesh.positions.push_back(v.position);
    mesh.normals.push_back({1, 0, 0});
    skin.joints.push_back(v.joints);
    skin.weights.push_back(v.weights);
  }
  ASSERT_TRUE(skin.Valid(mesh.positions.size(), arm->size()));

  struct Case {
    const char* what;
    int joint;        // turned a quarter about z
    glm::vec3 at[4];  // where each vertex ends up
  };
  // A quarter turn about z takes +y to -x. Turning the hand at (0, 2) sends (0, 2.5) to
  // (-0.5, 2); the half-weighted vertex sits on the hand joint and does not move.
  // A quarter turn about z takes +y to -x. Turning the hand at (0, 2) sends (0, 2.5) to
  // (-0.5, 2); the half-weighted vertex sits on the hand joint and does not move. Turning the
  // elbow at (0, 1) swings everything on it and on the hand below it.
  const Case cases[] = {
      {"hand", 2, {{0.5f, 0.5f, 0}, {0.5f, 1.5f, 0}, {0.0f, 2.0f, 0}, {-0.5f, 2.0f, 0}}},
      {"elbow", 1, {{0.5f, 0.5f, 0}, {-0.5f, 1.5f, 0}, {-1.0f, 1.0f, 0}, {-1.5f, 1.0f, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<JointPose> pose = arm->bindPose;
    pose[static_cast<size_t>(c.joint)].rotation = TurnZ(kHalfPi);
    std::vector<glm::mat4> model(3), palette(3);
    LocalToModel(*arm, pose, model);
    BuildPalette(*arm, model, palette);
    std::vector<glm::vec3> positions, normals;
    SkinVertices(mesh, skin, palette, positions, normals);
    for (int v = 0; v < 4; ++v)
      ExpectNear(positions[static_cast<size_t>(v)], c.at[v]);
    // Normals turn with their joints: the root's never, the hand's always.
    ExpectNear(normals[0], {1, 0, 0});
    ExpectNear(normals[3], {0, 1, 0});
  }
}

TEST(Skinning, WeightsAreNormalisedToSumToOne) {
  struct Case {
    glm::vec4 raw;
    glm::vec4 normalised;
  };
  const Case cases[] = {
      {{2, 2, 0, 0}, {0.5f, 0.5f, 0, 0}},
      {{0.2f, 0.2f, 0.2f, 0.2f}, {0.25f, 0.25f, 0.25f, 0.25f}},
      {{0, 0, 0, 0}, {1, 0, 0, 0}},   // no influence at all: wholly on joint 0
      {{-1, 3, 0, 0}, {0, 1, 0, 0}},  // negative shares are dropped
  };
  SkinWeights skin;
  for (const Case& c : cases) {
    skin.joints.push_back({1, 2, 0, 0});
    skin.weights.push_back(c.raw);
  }
  skin.Normalize();
  for (size_t i = 0; i < std::size(cases); ++i) {
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(skin.weights[i][k], cases[i].normalised[k], 1e-6f) << i;
  }
  EXPECT_TRUE(skin.Valid(4, 3));
  EXPECT_FALSE(skin.Valid(4, 2)) << "joint 2 is outside a two-joint skeleton";
  EXPECT_FALSE(skin.Valid(5, 3)) << "one entry per vertex";
}

// A clip with one rotation track on the elbow (0 to a quarter turn over 1 s) and one
// translation track on the hand.
SkeletalClip Bend(bool loop) {
  SkeletalClip clip;
  clip.name = "bend";
  clip.length = 1.0f;
  clip.loop = loop;
  JointTrack elbow;
  elbow.joint = 1;
  elbow.times = {0.0f, 1.0f};
  elbow.rotations = {glm::quat(1, 0, 0, 0), TurnZ(kHalfPi)};
  JointTrack hand;
  hand.joint = 2;
  hand.times = {0.0f, 1.0f};
  hand.translations = {{0, 1, 0}, {0, 2, 0}};
  clip.tracks = {elbow, hand};
  return clip;
}

float AngleZ(const glm::quat& q) {
  return 2.0f * std::atan2(q.z, q.w);
}

TEST(ClipSampling, KeysAreInterpolatedWrappedOrHeldAndUntrackedJointsRest) {
  auto arm = Arm();
  std::vector<JointPose> rest = arm->bindPose;
  rest[0].translation = {5, 0, 0};  // the root has no track: it keeps the rest pose
  struct Case {
    bool loop;
    float time;
    float elbowAngle;
    float handY;
  };
  const Case cases[] = {
      {true, 0.0f, 0.0f, 1.0f},
      {true, 0.5f, kHalfPi * 0.5f, 1.5f},
      {true, 1.25f, kHalfPi * 0.25f, 1.25f},   // a loop wraps
      {true, -0.25f, kHalfPi * 0.75f, 1.75f},  // also backwards
      {false, 1.25f, kHalfPi, 2.0f},           // a one-shot holds its last key
      {false, -1.0f, 0.0f, 1.0f},              // and its first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.loop ? "loop" : "once") << " at " << c.time);
    SkeletalClip clip = Bend(c.loop);
    std::vector<JointPose> out(3);
    clip.Sample(c.time, rest, out);
    // Rotations are blended by normalised lerp: within 0.02 rad of slerp over a quarter turn.
    EXPECT_NEAR(AngleZ(out[1].rotation), c.elbowAngle, 0.02f);
    EXPECT_NEAR(out[2].translation.y, c.handY, 1e-5f);
    ExpectNear(out[1].translation, {0, 1, 0});  // no translation keys: from the rest pose
    ExpectNear(out[0].translation, {5, 0, 0});
  }
}

TEST(PoseBlending, BlendsTranslationLinearlyAndTurnsTheShortWay) {
  std::vector<JointPose> a(1), b(1), out(1);
  a[0].translation = {0, 0, 0};
  b[0].translation = {2, 0, 0};
  a[0].rotation = TurnZ(0.0f);
  // The same turn written as its negative quaternion: blending must not swing the long way.
  b[0].rotation = -TurnZ(kHalfPi);
  BlendPoses(a, b, 0.5f, out);
  ExpectNear(out[0].translation, {1, 0, 0});
  glm::quat q = out[0].rotation;
  if (q.w < 0) q = -q;
  EXPECT_NEAR(AngleZ(q), kHalfPi * 0.5f, 1e-3f);
}

namespace {

// An Animator with two looping states and a skeleton animator playing "straight" and "bent".
struct FadeFixture : testing::Test {
  World world;
  GameObject& object = world.Create("Arm");
  Animator& animator = object.AddComponent<Animator>();
  SkeletonAnimator& skeleton = object.AddComponent<SkeletonAnimator>();

  void SetUp() override {
    auto clips = std::make_shared<std::vector<SkeletalClip>>();
    SkeletalClip straight = Bend(true);
    straight.name = "straight";
    straight.tracks[0].rotations = {glm::quat(1, 0, 0, 0), glm::quat(1, 0, 0, 0)};
    SkeletalClip bent = Bend(true);
    bent.name = "bent";
    bent.tracks[0].rotations = {TurnZ(kHalfPi), TurnZ(kHalfPi)};
    SkeletalClip poke = Bend(false);
    poke.name = "poke";
    poke.length = 0.5f;
    clips->push_back(straight);
    clips->push_back(bent);
    clips->push_back(poke);
    skeleton.Setup(Arm(), clips);
    for (auto [state, clip] : {std::pair{"rest", "straight"}, {"work", "bent"}, {"poke", "poke"}}) {
      SkeletonAnimator::Motion m;
      m.state = state;
      m.clip = clip;
      skeleton.AddMotion(m);
    }
    skeleton.fadeSeconds = 0.2f;
    animator.AddState({"rest", 1.0f, true, {}});
    animator.AddState({"work", 1.0f, true, {}});
    animator.AddState({"poke", 0.5f, false, {}});
  }
  float Elbow() const { return AngleZ(skeleton.localPose()[1].rotation); }
  void Steps(int n, float dt = 0.05f) {
    for (int i = 0; i < n; ++i)
      skeleton.Step(dt);
  }
};

}  // namespace

TEST_F(FadeFixture, AStateChangeCrossFadesFromThePoseOnScreen) {
  Steps(2);
  EXPECT_EQ(skeleton.currentClip(), "straight");
  EXPECT_NEAR(Elbow(), 0.0f, 1e-4f);
  animator.Play("work");
  struct Expect {
    int steps;  // of 0.05 s since the change
    float lo, hi;
  };
  // 0.2 s of fade: on the first step the pose is still the old one, half-way it is between,
  // and once the fade is over it is the new clip's.
  const Expect table[] = {{1, -1e-4f, 1e-4f},
                          {2, 0.05f, kHalfPi * 0.45f},
                          {3, kHalfPi * 0.45f, kHalfPi * 0.55f},
                          {5, kHalfPi - 1e-3f, kHalfPi + 1e-3f}};
  int done = 0;
  for (const Expect& e : table) {
    Steps(e.steps - done);
    done = e.steps;
    SCOPED_TRACE(testing::Message() << e.steps << " steps");
    EXPECT_EQ(skeleton.currentClip(), "bent");
    EXPECT_GE(Elbow(), e.lo);
    EXPECT_LE(Elbow(), e.hi);
  }
  EXPECT_FLOAT_EQ(skeleton.fadeWeight(), 1.0f);
  // The palette the renderers draw is the posed one: the hand joint's matrix has moved.
  const glm::mat4& hand = (*skeleton.palette())[2];
  EXPECT_GT(glm::length(glm::vec3(hand[3])), 0.5f);
}

// A head turn on top of the clip: the joint's pose is the clip's turned further, and taking
// the offset away leaves the clip's own pose.
TEST_F(FadeFixture, AJointOffsetTurnsOnTopOfTheClip) {
  animator.Play("work");
  Steps(8);
  auto handAngle = [&] {
    const glm::mat4& m = skeleton.modelPose()[2];
    return std::atan2(m[0][1], m[0][0]);
  };
  float clipOnly = handAngle();
  skeleton.SetJointOffset(1, TurnZ(0.3f));
  Steps(1);
  EXPECT_NEAR(handAngle(), clipOnly + 0.3f, 1e-3f);
  EXPECT_NEAR(Elbow(), kHalfPi, 1e-3f) << "the clip's own pose is kept apart";
  skeleton.SetJointOffset(1, glm::quat(1, 0, 0, 0));
  Steps(1);
  EXPECT_NEAR(handAngle(), clipOnly, 1e-3f);
}

TEST_F(FadeFixture, AOneShotPlaysOutAfterTheAnimatorHasMovedOn) {
  Steps(1);
  animator.Play("poke");
  Steps(1);
  EXPECT_EQ(skeleton.currentClip(), "poke");
  animator.Play("rest");  // the Animator goes back at once, as the game's attack state does
  Steps(4);               // 0.25 s of a 0.5 s clip
  EXPECT_EQ(skeleton.currentClip(), "poke");
  Steps(8);
  EXPECT_EQ(skeleton.currentClip(), "straight");
}

// A gait with a stride advances by the ground covered, not by time: standing still holds the
// legs, and twice the speed plays twice as fast.
TEST_F(FadeFixture, AStrideClipFollowsTheDistanceMoved) {
  auto clips = std::make_shared<std::vector<SkeletalClip>>();
  SkeletalClip walk = Bend(true);
  walk.name = "walk";
  walk.stride = 0.5f;
  clips->push_back(walk);
  skeleton.Setup(Arm(), clips);
  skeleton.fallbackClip = "walk";
  const float dt = 1.0f / 60.0f;
  struct Case {
    float speed;
    float cyclesPerSecond;
  };
  for (const Case& c : {Case{0.0f, 0.0f}, Case{1.0f, 2.0f}, Case{2.0f, 4.0f}}) {
    SCOPED_TRACE(c.speed);
    // Settle the speed measure first, then count cycles over one second.
    for (int i = 0; i < 60; ++i) {
      object.transform().SetPosition(object.transform().position() + glm::vec3(0, 0, c.speed * dt));
      skeleton.Step(dt);
    }
    float start = skeleton.phase();
    for (int i = 0; i < 60; ++i) {
      object.transform().SetPosition(object.transform().position() + glm::vec3(0, 0, c.speed * dt));
      skeleton.Step(dt);
    }
    EXPECT_NEAR(skeleton.phase() - start, c.cyclesPerSecond, 0.05f);
  }
}

// Without a window nobody sees the joints: a body keeps its clip and phase going, as the game
// reads them, and is posed only while something hangs on it.
TEST_F(FadeFixture, WithoutAWindowOnlyABodyWithSomethingAttachedIsPosed) {
  world.SetFramesDrawn(false);
  animator.Play("work");
  Steps(8);
  EXPECT_EQ(skeleton.currentClip(), "bent");
  EXPECT_NEAR(skeleton.phase(), 0.4f, 1e-4f);
  EXPECT_NEAR(Elbow(), 0.0f, 1e-4f) << "left in the bind pose";
  GameObject& thumb = world.Create("Thumb");
  thumb.SetParent(&object);
  skeleton.Attach(thumb, "hand", {0, 0.5f, 0});
  Steps(1);
  EXPECT_NEAR(Elbow(), kHalfPi, 1e-3f);
  // The elbow's quarter turn swings the hand, and the thumb above it, over to -x.
  EXPECT_LT(thumb.transform().localPosition().x, -1.0f);
}
