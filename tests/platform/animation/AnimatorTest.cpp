/*
 * Runs the animator's state machine and keyed clips in small time steps, and compares states,
 * event counts and transforms with values worked out by hand. The animator tests share one set of
 * states and transitions; they change parameters first and then advance time, by hand or through
 * the world's frame step. The clip tests build their own world, where Sample sets a pose directly
 * and Play with Advance runs a clip over time.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

struct AnimatorFixture : testing::Test {
  World world;
  // The world must stay declared above this line, because members are initialised in order and the
  // animator is created inside it.
  Animator& animator = world.Create("Squirrel").AddComponent<Animator>();

  void SetUp() override {
    // A state has a name, a length in seconds, whether it loops, and events placed at a fraction
    // of its length. The animator starts in idle, the first one added.
    animator.AddState({"idle", 1.0f, true, {}});
    animator.AddState({"attack", 0.5f, false, {}});
    animator.AddState({"fly", 2.0f, true, {{0.25f, "OpenWings"}}});
    // An empty source name ties the transition to no single state. The one to fly must not restart
    // fly while it is already playing, or its event at 0.5 s would never be reached with the flag
    // still set.
    animator.AddTransition({"", "attack", {{"attack", Animator::Test::If}}});
    animator.AddTransition({"attack", "idle", {{"idle", Animator::Test::If}}});
    animator.AddTransition({"", "fly", {{"fly", Animator::Test::If}}});
    animator.AddTransition({"fly", "idle", {{"fly", Animator::Test::IfNot}}});
  }
};

}  // namespace

TEST_F(AnimatorFixture, ParametersReadBackAndUnknownOnesAreZero) {
  animator.SetBool("move", true);
  animator.SetFloat("speed", 0.75f);
  animator.SetInteger("stage", 3);
  EXPECT_TRUE(animator.GetBool("move"));
  EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 0.75f);
  EXPECT_EQ(animator.GetInteger("stage"), 3);
  EXPECT_FALSE(animator.GetBool("nothing"));
  EXPECT_EQ(animator.currentState(), "idle");
}

TEST_F(AnimatorFixture, TriggerIsConsumedByOneTransition) {
  animator.SetTrigger("attack");
  // The way back to idle is open from the start, yet the first step ends in attack: one step takes
  // one transition.
  animator.SetBool("idle", true);
  animator.Advance(0.1f);
  EXPECT_EQ(animator.currentState(), "attack");
  EXPECT_FALSE(animator.IsTriggerSet("attack"));
  animator.Advance(0.1f);
  EXPECT_EQ(animator.currentState(), "idle");
  // "idle" is still set, so only a trigger left over from before could pull the state back to
  // attack.
  animator.Advance(0.1f);
  EXPECT_EQ(animator.currentState(), "idle") << "the used-up trigger does not fire again";
  animator.SetTrigger("attack");
  animator.Advance(0.1f);
  EXPECT_EQ(animator.currentState(), "attack");
}

// Transitions find their states and parameters by name whenever these come to exist: a
// condition on a parameter nothing had set yet, and a state and a transition added after the
// first steps.
TEST_F(AnimatorFixture, NamesAreFoundWhateverOrderTheyAppearIn) {
  animator.Advance(0.1f);  // nothing has set "fly": its condition reads false
  EXPECT_EQ(animator.currentState(), "idle");
  animator.SetBool("fly", true);
  animator.Advance(0.1f);
  EXPECT_EQ(animator.currentState(), "fly");
  animator.AddState({"swim", 1.0f, true, {}});
  // Nothing has set "wet" yet, so this transition has to wait even though its target state exists.
  animator.AddTransition({"fly", "swim", {{"wet", Animator::Test::If}}});
  animator.Advance(0.1f);
  EXPECT_EQ(animator.currentState(), "fly");
  animator.SetBool("wet", true);
  animator.Advance(0.1f);
  EXPECT_EQ(animator.currentState(), "swim");
}

TEST_F(AnimatorFixture, UnusedTriggerWaitsUntilResetOrUsed) {
  animator.SetTrigger("jump");  // no transition reads it
  animator.Advance(0.1f);
  EXPECT_TRUE(animator.IsTriggerSet("jump"));
  animator.ResetTrigger("jump");
  EXPECT_FALSE(animator.IsTriggerSet("jump"));
}

TEST_F(AnimatorFixture, EventFiresOnceAtItsTimeAndOncePerLoop) {
  int opened = 0;
  animator.SetEventHandler("OpenWings", [&] { ++opened; });
  animator.SetBool("fly", true);
  animator.speed = 1.0f;
  // The event sits at 0.25 of a 2 s cycle: 0.5 s in.
  for (int i = 0; i < 24; ++i)
    animator.Advance(0.02f);  // 0.48 s
  EXPECT_EQ(opened, 0);
  // Two steps lead to 0.52 s, past the mark at 0.5 s, where rounding could decide either way.
  animator.Advance(0.02f);
  animator.Advance(0.02f);
  EXPECT_EQ(opened, 1);
  // Twenty more steps reach 0.92 s, still in the first cycle, so the event must not repeat.
  for (int i = 0; i < 20; ++i)
    animator.Advance(0.02f);
  EXPECT_EQ(opened, 1);
  // The time is now 2.92 s, and the second cycle's event at 2.5 s has been passed once.
  for (int i = 0; i < 100; ++i)
    animator.Advance(0.02f);  // 2 s later: one more cycle
  EXPECT_EQ(opened, 2);
}

TEST_F(AnimatorFixture, PlaybackSpeedScalesStateTime) {
  animator.speed = 2.0f;
  animator.Advance(0.25f);
  // 0.25 s at double speed is 0.5 s, half of the 1 s idle state. At speed 0 the next whole second
  // adds nothing.
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
  animator.speed = 0.0f;
  animator.Advance(1.0f);
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
}

TEST_F(AnimatorFixture, RunsFromTheFrameLoop) {
  animator.SetBool("fly", true);
  world.Step(0.1f);
  EXPECT_EQ(animator.currentState(), "fly");
  // The step that enters fly also counts towards its time: 0.1 s of 2 s is 0.05.
  EXPECT_NEAR(animator.normalizedTime(), 0.05f, 1e-5f);
}

TEST(AnimationClips, PlaySampleStop) {
  World world;
  GameObject& bar = world.Create("bar");
  GameObject& fill = bar.CreateChild("fill");
  auto& animation = bar.AddComponent<Animation>();
  AnimationClip grow{"grow", 1.0f, AnimationClip::Wrap::Once, {}};
  AnimationCurve scale;
  // The path names a child of the object that carries the Animation, so the curve moves `fill` and
  // not `bar`.
  scale.path = "fill";
  scale.property = AnimationCurve::Property::LocalScale;
  // The scale runs in a straight line from 1 to 3 in one second: 1.5 at 0.25 s and 2 at 0.5 s.
  scale.keys = {{0.0f, glm::vec3(1.0f), {}}, {1.0f, glm::vec3(3.0f), {}}};
  grow.curves.push_back(scale);
  animation.AddClip(grow);

  EXPECT_FALSE(animation.Play("missing"));
  EXPECT_FALSE(animation.isPlaying());
  animation.Sample("grow", 0.5f);
  EXPECT_FLOAT_EQ(fill.transform().localScale().x, 2.0f);
  EXPECT_FALSE(animation.isPlaying()) << "sampling does not start playback";

  ASSERT_TRUE(animation.Play("grow"));
  EXPECT_TRUE(animation.IsPlaying("grow"));
  // Play sets the first pose at once, replacing the 2.0 left by sampling, before any time has
  // passed.
  EXPECT_FLOAT_EQ(fill.transform().localScale().x, 1.0f);
  animation.Advance(0.25f);
  EXPECT_FLOAT_EQ(fill.transform().localScale().x, 1.5f);
  animation.Advance(1.0f);
  EXPECT_FLOAT_EQ(fill.transform().localScale().x, 3.0f) << "a once clip ends on its last pose";
  EXPECT_FALSE(animation.isPlaying());

  animation.Play("grow");
  animation.Stop();
  animation.Advance(0.5f);
  // After Stop, time no longer moves the pose. Had the clip still been running, 0.5 s would have
  // given 2.0.
  EXPECT_FLOAT_EQ(fill.transform().localScale().x, 1.0f);
}

TEST(AnimationClips, WrapModes) {
  struct Case {
    AnimationClip::Wrap wrap;
    float time;
    float expected;
  };
  // The position equals the clip time, so each result shows how time was mapped. At 1.25 s Loop
  // wraps to 0.25, PingPong runs back to 2 - 1.25 = 0.75 and ClampForever stays at 1. A Once clip
  // before its start holds the first key.
  const Case cases[] = {{AnimationClip::Wrap::Loop, 1.25f, 0.25f},
                        {AnimationClip::Wrap::PingPong, 1.25f, 0.75f},
                        {AnimationClip::Wrap::ClampForever, 1.25f, 1.0f},
                        {AnimationClip::Wrap::Once, -1.0f, 0.0f}};
  for (const Case& c : cases) {
    World world;
    GameObject& go = world.Create("x");
    auto& animation = go.AddComponent<Animation>();
    AnimationCurve move;
    // Path and property keep their defaults, which move the position of the object itself.
    move.keys = {{0.0f, glm::vec3(0.0f), {}}, {1.0f, glm::vec3(1.0f), {}}};
    animation.AddClip({"move", 1.0f, c.wrap, {move}});
    animation.Sample("move", c.time);
    EXPECT_FLOAT_EQ(go.transform().localPosition().x, c.expected) << int(c.wrap);
  }
}
