/*
 * Tests the HUD bar's two ways of running to a value, its alarm pulse and its answer to missing
 * widgets, on a bare canvas and world without the game. UI_BarTest builds one bar by hand, and
 * Frames moves the world by one fixed step at a time so that single increments can be counted. A
 * run makes its first increment inside the call that starts it and needs world steps for the rest.
 * When it finishes it hands its argument to an end action, which the tests record in a list to see
 * whether, when and how often that happened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FailureWatch.h"
#include "platform/core/World.h"
#include "ui/UI_Bar.h"

namespace acorn {
namespace {

using platform::ui::AnimationClip;
using platform::ui::AnimProperty;
using platform::ui::Canvas;
using platform::ui::kNoWidget;

// Supplies the component that the bar is given as its owner.
struct BarWindow : platform::Component {
  UI_Bar bar;
};

// A window with one bar: the bar, its background fill under the front fill, and a border whose
// alarm pulses its alpha.
class UI_BarTest : public ::testing::Test {
 protected:
  // 1/32 has an exact binary form, and so have the increments in most tests here. That is why they
  // can compare fills for equality instead of closeness.
  explicit UI_BarTest(float fixedStep = 1.0f / 32) {
    world.clock().fixedDeltaTime = fixedStep;
    // Keeps every line the world logs, so a test can compare the exact text and number of
    // messages.
    world.log().AddSink([this](std::string_view line) { log.emplace_back(line); });
    window = &world.Create("HUD").AddComponent<BarWindow>();
    UI_Bar& b = window->bar;
    b.canvas = &canvas;
    b.owner = window;
    b.MainBarObject = canvas.Create("FreezeBar", canvas.Root());
    b.animFillImage = canvas.CreateImage("Trail", b.MainBarObject);
    b.mainFillImage = canvas.CreateImage("Fill", b.MainBarObject);
    border = canvas.CreateImage("Border", b.MainBarObject);
    AnimationClip pulse;
    pulse.loop = true;
    // Alpha runs from 1 down to 0.2 at half a second and back to 1. The alarm test advances to
    // that lowest point, where a running pulse and a reset one are easiest to tell apart.
    pulse.tracks.push_back({border, AnimProperty::ColorA, {{0, 1}, {0.5f, 0.2f}, {1, 1}}});
    b.alarmAnimation = canvas.AddAnimation(pulse);
    world.Step(0);  // lets the window start
  }
  UI_Bar& bar() { return window->bar; }
  float Front() { return canvas.FillAmount(bar().mainFillImage); }
  float Back() { return canvas.FillAmount(bar().animFillImage); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      world.Step(world.clock().fixedDeltaTime);
  }
  UI_Bar::EndAction Count(std::vector<int>& calls) {
    // The argument must hold an int, as any_cast throws on any other type. The list is captured by
    // reference and has to outlive the run that reports to it.
    return [&calls](const std::any& arg) { calls.push_back(std::any_cast<int>(arg)); };
  }

  platform::World world;
  Canvas canvas;
  BarWindow* window = nullptr;
  platform::ui::WidgetId border = kNoWidget;
  std::vector<std::string> log;
};

// 0.02 has no exact binary form, so values on the way are compared with a tolerance.
class UI_BarFiftyHertz : public UI_BarTest {
 protected:
  UI_BarFiftyHertz() : UI_BarTest(0.02f) {}
};

TEST_F(UI_BarFiftyHertz, ForegroundAddsEqualStepsAndEndsExactlyOnTarget) {
  bar().SetValueInstant(0);
  std::vector<int> calls;
  // Half the bar in one second at 0.02 a step makes 50 steps of 0.01.
  bar().SetValueSlowly(0.5f, Count(calls), 7, 1.0f);
  EXPECT_NEAR(Front(), 0.01f, 1e-5f);  // the first step runs at once
  // With the step made by the call this makes 50 increments, which reach 0.50. The run is not over
  // yet: it adds one more and ends only in the frame after that.
  Frames(49);
  EXPECT_NEAR(Front(), 0.50f, 1e-4f);
  EXPECT_TRUE(calls.empty());
  Frames(1);
  EXPECT_NEAR(Front(), 0.51f, 1e-4f);  // the 51st step, one past the target
  EXPECT_TRUE(calls.empty()) << "not finished before its last step";
  Frames(1);
  // Compared exactly although the steps were not, because the end sets the target itself and does
  // not rely on the sum.
  EXPECT_EQ(Front(), 0.5f);
  EXPECT_EQ(calls, std::vector<int>{7});
  EXPECT_FALSE(bar().smootherCor.Running());
  Frames(10);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(UI_BarTest, BackgroundShowsTargetOrOldValueAndMeetsItAtTheGivenTime) {
  struct Case {
    const char* name;
    float from, to;
    float frontAtOnce, backAtOnce;
  };
  // A step of 1/32 s over 0.5 s: 16 steps of 1/32 each way.
  const Case cases[] = {{"rising", 0.25f, 0.75f, 0.28125f, 0.75f},
                        {"falling", 0.75f, 0.25f, 0.25f, 0.71875f}};
  for (const Case& c : cases) {
    bar().SetValueInstant(c.from);
    std::vector<int> calls;
    bar().SetValueSlowlyBackground(c.to, Count(calls), 1, 0.5f);
    EXPECT_TRUE(canvas.ActiveSelf(bar().animFillImage)) << c.name;
    EXPECT_EQ(Front(), c.frontAtOnce) << c.name;
    EXPECT_EQ(Back(), c.backAtOnce) << c.name;
    // Together with the first increment this makes 16, so the distance is covered, yet the end
    // action has to wait for one more frame.
    Frames(15);
    EXPECT_TRUE(calls.empty()) << c.name << ": not before 0.5 s";
    EXPECT_TRUE(canvas.ActiveSelf(bar().animFillImage)) << c.name;
    Frames(1);
    EXPECT_EQ(calls, std::vector<int>{1}) << c.name;
    EXPECT_EQ(Front(), c.to) << c.name;
    EXPECT_EQ(Back(), c.to) << c.name;
    EXPECT_FALSE(canvas.ActiveSelf(bar().animFillImage)) << c.name;
  }
}

TEST_F(UI_BarTest, BackgroundToTheCurrentValueEndsAtTheFirstStep) {
  bar().SetValueInstant(0.4f);
  std::vector<int> calls;
  bar().SetValueSlowlyBackground(0.4f, Count(calls), 3, 1.0f);
  // No frame has run: with no distance to cover, the end action is called before
  // SetValueSlowlyBackground returns.
  EXPECT_EQ(calls, std::vector<int>{3});
  EXPECT_FALSE(canvas.ActiveSelf(bar().animFillImage));
  EXPECT_EQ(Back(), 0.4f);
}

TEST_F(UI_BarTest, ANewAnimationStopsTheRunningOneWithoutItsEndAction) {
  bar().SetValueInstant(0.25f);
  std::vector<int> calls;
  bar().SetValueSlowlyBackground(0.75f, Count(calls), 1, 0.5f);
  Frames(4);
  bar().SetValueSlowlyBackground(1.0f, Count(calls), 2, 0.5f);
  // More than twice the 16 steps either run needs, so a first run that was still alive would have
  // reported its 1 by now.
  Frames(40);
  EXPECT_EQ(calls, std::vector<int>{2});
  EXPECT_EQ(Front(), 1.0f);
}

TEST_F(UI_BarTest, HidingTheBarEndsTheAnimationWhereItIs) {
  bar().SetValueInstant(0);
  std::vector<int> calls;
  bar().SetValueSlowly(1.0f, Count(calls), 1, 0.5f);
  Frames(3);
  float reached = Front();
  bar().IsEnable(false);
  // Long enough for the run to have finished had it gone on. The fill must stay where it was,
  // neither completed nor set back.
  Frames(40);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Front(), reached);
  EXPECT_FALSE(bar().smootherCor.Running());
}

TEST_F(UI_BarTest, EndActionsChainAnimationsOnTheSameBar) {
  // The experience bar at a level-up: run to full, empty, run to the new ratio.
  bar().SetValueInstant(0.5f);
  std::vector<int> calls;
  // Called by the finishing run, and starts the next one on the same bar from inside that call.
  // The bar must therefore not clear its routine handle after calling an end action, or it would
  // lose the new run.
  UI_Bar::EndAction toNewRatio = [&](const std::any&) {
    calls.push_back(1);
    bar().SetValueInstant(0);
    bar().SetValueSlowly(0.25f, Count(calls), 2, 0.25f);
  };
  // The empty argument is fine here because toNewRatio ignores it; an action made by Count would
  // throw on it.
  bar().SetValueSlowly(1.0f, toNewRatio, {}, 0.25f);
  Frames(9);  // 8 whole steps in 0.25 s: nine increments, then the end
  EXPECT_EQ(calls, std::vector<int>{1});
  EXPECT_TRUE(bar().smootherCor.Running()) << "the chained routine replaced the finished one";
  // Nine frames are enough again, since the chained run made its first increment inside the end
  // action.
  Frames(9);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_EQ(Front(), 0.25f);
}

TEST_F(UI_BarTest, NonPositiveBackgroundDurationFinishesAtOnce) {
  // A duration of zero or less leaves no time to spread the distance over, so the target is set
  // and the end action called within the call itself.
  for (float speed : {0.0f, -1.0f}) {
    bar().SetValueInstant(0.2f);
    std::vector<int> calls;
    bar().SetValueSlowlyBackground(0.8f, Count(calls), 1, speed);
    EXPECT_EQ(calls, std::vector<int>{1}) << speed;
    EXPECT_EQ(Front(), 0.8f) << speed;
  }
}

TEST_F(UI_BarTest, AlarmPlaysOnlyWhileTheValueIsBeyondTheThreshold) {
  struct Case {
    bool whenLess;
    float value;
    bool plays;
  };
  // Exactly 900 is silent in both directions, so the comparison is strict. The threshold is not
  // set in this test; it relies on the value the bar brings with it.
  const Case cases[] = {{true, 899.9f, true},  {true, 900.0f, false},  {true, 1500.0f, false},
                        {false, 900.1f, true}, {false, 900.0f, false}, {false, 10.0f, false}};
  for (const Case& c : cases) {
    // Each case starts from a stopped alarm, whatever the one before left behind.
    canvas.Stop(bar().alarmAnimation);
    bar().alarmWhenLess = c.whenLess;
    // 0 and 2000 lie well beyond the threshold on their own side, so the alarm is certain to run
    // before the value under test is applied.
    bar().UpdateAlarmAnimation(c.whenLess ? 0.0f : 2000.0f, 0);  // alarm running first
    canvas.AdvanceAnimations(0.5f);                              // border at alpha 0.2
    bar().UpdateAlarmAnimation(c.value, 0);
    EXPECT_EQ(canvas.IsPlaying(bar().alarmAnimation), c.plays) << c.value;
    // Stopping poses the border at the reset time: alpha back to 1.
    EXPECT_FLOAT_EQ(canvas.GetColor(border).a, c.plays ? 0.2f : 1.0f) << c.value;
    // The same value a second time must leave a playing alarm at 0.5 s, or frequent updates would
    // hold the pulse at its start.
    bar().UpdateAlarmAnimation(c.value, 0);
    EXPECT_EQ(canvas.AnimationTime(bar().alarmAnimation), c.plays ? 0.5f : 0.0f)
        << "a playing alarm is not restarted";
  }
}

TEST_F(UI_BarTest, MissingReferencesLogTheirFixedTextAndChangeNothing) {
  struct Case {
    const char* name;
    void (*strip)(UI_Bar&);
    void (*call)(UI_Bar&);
    const char* line;  // nullptr: silent
  };
  const Case cases[] = {
      {"read IsEnable", [](UI_Bar& b) { b.MainBarObject = kNoWidget; },
       [](UI_Bar& b) { EXPECT_FALSE(b.IsEnable()); },
       "UI_Bar error: nullPointerException (MainBarObject)"},
      {"write IsEnable", [](UI_Bar& b) { b.MainBarObject = kNoWidget; },
       [](UI_Bar& b) { b.IsEnable(false); }, "UI_Bar error: nullPointerException (MainBarObject)"},
      {"slowly without bar", [](UI_Bar& b) { b.MainBarObject = kNoWidget; },
       [](UI_Bar& b) { b.SetValueSlowly(1, nullptr, {}, 1); },
       "UI_Bar error: nullPointerException (SetValueSlowly)"},
      {"slowly without front", [](UI_Bar& b) { b.mainFillImage = kNoWidget; },
       [](UI_Bar& b) { b.SetValueSlowly(1, nullptr, {}, 1); },
       "UI_Bar error: nullPointerException (SetValueSlowly)"},
      {"background without trail", [](UI_Bar& b) { b.animFillImage = kNoWidget; },
       [](UI_Bar& b) { b.SetValueSlowlyBackground(1, nullptr, {}, 1); },
       "UI_Bar error: nullPointerException (SetValueSlowlyBackground)"},
      {"alarm without animation", [](UI_Bar& b) { b.alarmAnimation = platform::ui::kNoAnimation; },
       [](UI_Bar& b) { b.UpdateAlarmAnimation(0, 0); },
       "UI_Bar error: nullPointerException (UpdateAlarmAnimation)"},
      {"instant without front", [](UI_Bar& b) { b.mainFillImage = kNoWidget; },
       [](UI_Bar& b) { b.SetValueInstant(1); }, nullptr},
  };
  testing::ExpectLoggedFailure("UI_Bar error: nullPointerException");
  for (const Case& c : cases) {
    // A full copy of the bar, put back after the call, so that a reference stripped in one case is
    // present again in the next.
    UI_Bar saved = bar();
    bar().SetValueInstant(0.3f);
    // Cleared after the setup, so that only what the call itself logs is compared.
    log.clear();
    c.strip(bar());
    c.call(bar());
    if (c.line) {
      // The whole list is compared, so the message must come exactly once and alone.
      EXPECT_EQ(log, std::vector<std::string>{c.line}) << c.name;
    } else {
      EXPECT_TRUE(log.empty()) << c.name;
    }
    bar() = saved;
    // Read through the restored references: the fill still at 0.3 and the bar still shown mean
    // that the failed call changed neither.
    EXPECT_EQ(Front(), 0.3f) << c.name;
    EXPECT_TRUE(canvas.ActiveSelf(bar().MainBarObject)) << c.name;
  }
}

}  // namespace
}  // namespace acorn
