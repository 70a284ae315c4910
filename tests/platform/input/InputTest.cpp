/*
 * Feeds key and pointer events into a world's Input and checks what game code reads from it. The
 * fixture puts a Reader component in the world, which samples the jump button and the vertical
 * axis during the fixed and normal updates. Events are set between calls to World::Step, and the
 * step is what ramps the axes and ends the one-frame down and up states.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"

using namespace platform;

namespace {

constexpr float kFrame = 0.1f;

// Records what the game would read during each frame.
struct Reader : Component {
  Input* input = nullptr;
  std::vector<float> vertical;
  int jumpDowns = 0, jumpDownsInFixed = 0;
  // The bool adds 0 or 1, so this counts the physics steps that saw the button go down.
  void FixedUpdate() override { jumpDownsInFixed += input->GetButtonDown("Jump"); }
  void Update() override {
    vertical.push_back(input->GetAxis("Vertical"));
    jumpDowns += input->GetButtonDown("Jump");
  }
};

struct InputFixture : testing::Test {
  // The order of these members matters: input and reader are both made from world, so it has to be
  // constructed first.
  World world;
  Input& input = Input::Of(world);
  Reader& reader = world.Create("reader").AddComponent<Reader>();
  void SetUp() override {
    reader.input = &input;
    world.clock().fixedDeltaTime = kFrame / 2;  // two physics steps per frame
  }
};

}  // namespace

TEST_F(InputFixture, JumpIsDownForOneFrameIncludingItsPhysicsSteps) {
  input.SetKey(Key::Space, true);
  world.Step(kFrame);
  EXPECT_TRUE(input.GetButton("Jump"));
  world.Step(kFrame);
  EXPECT_EQ(reader.jumpDowns, 1);
  EXPECT_EQ(reader.jumpDownsInFixed, 2) << "both physics steps of the frame see it";
  input.SetKey(Key::Space, false);
  // The release can be read at once, before any step, and lasts until the next step has run.
  EXPECT_TRUE(input.GetButtonUp("Jump"));
  world.Step(kFrame);
  EXPECT_FALSE(input.GetButtonUp("Jump"));
  EXPECT_FALSE(input.GetButton("Jump"));
}

TEST_F(InputFixture, KeyboardAxesRampSnapAndFallBack) {
  input.SetKey(Key::W, true);
  for (int i = 0; i < 5; ++i)
    world.Step(kFrame);
  input.SetKey(Key::W, false);
  input.SetKey(Key::Down, true);  // reversed: snaps through zero
  world.Step(kFrame);
  input.SetKey(Key::Down, false);
  world.Step(kFrame);
  world.Step(kFrame);
  // The axis climbs 0.3 per 0.1 s frame and is capped at 1, so the fourth value is 1.0 and not
  // 1.2. The opposite key drops it to zero first and then moves it one ramp step, giving -0.3 and
  // not 0.7. With no key held it falls back to 0.
  const std::vector<float> expected{0.3f, 0.6f, 0.9f, 1.0f, 1.0f, -0.3f, 0.0f, 0.0f};
  ASSERT_EQ(reader.vertical.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(reader.vertical[i], expected[i], 1e-5f) << i;
  EXPECT_FLOAT_EQ(input.GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(InputFixture, HeldAxisFromAScriptWinsOverKeys) {
  input.HoldAxis("Horizontal", 2.0f);
  input.SetKey(Key::A, true);
  // The held value of 2 is clamped to 1, and the A key, which alone would give -1, is ignored
  // until the axis is released.
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
  input.ReleaseAxis("Horizontal");
  EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Unknown"), 0.0f);
}

TEST_F(InputFixture, PointersGoDownMoveAndLift) {
  input.PointerDown(3, {100, 50});
  const Pointer* p = input.FindPointer(3);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->down && p->held);
  world.Step(kFrame);
  input.PointerMove(3, {120, 40});
  p = input.FindPointer(3);
  EXPECT_FALSE(p->down);
  // The movement since the last position: 120 - 100 = 20 and 40 - 50 = -10.
  EXPECT_EQ(p->delta, glm::vec2(20, -10));
  input.PointerUp(3, {120, 40});
  EXPECT_TRUE(input.FindPointer(3)->up);
  world.Step(kFrame);
  // A lifted pointer can still be found during the frame of its release and is dropped by the next
  // step.
  EXPECT_EQ(input.FindPointer(3), nullptr);
  input.PointerDown(4, {1, 1});
  input.PointerUp(4, {1, 1});  // a tap within one frame is seen as both
  EXPECT_TRUE(input.FindPointer(4)->down && input.FindPointer(4)->up);
}

TEST(InputKeys, NamesForScripts) {
  EXPECT_EQ(KeyFromName("Space"), Key::Space);
  EXPECT_EQ(KeyFromName("w"), Key::W);
  EXPECT_EQ(KeyFromName("7"), Key::Digit7);
  EXPECT_EQ(KeyFromName("F12"), Key::F12);
  // Names that match no key give Key::None instead of failing.
  EXPECT_EQ(KeyFromName("f13"), Key::None);
  EXPECT_EQ(KeyFromName("warp"), Key::None);
}
