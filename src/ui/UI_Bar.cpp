/*
 * Sets a bar's fill at once or moves it there in fixed time steps, and switches an alarm animation
 * by a threshold. The two slow setters check the widgets, stop the run before, show the bar and
 * start Foreground or Background as a routine of the owner. smootherCor and smootherStarted_ are
 * shared by both, so a new slow change replaces the one under way. The small fill accessors check
 * nothing and rely on the public methods having done so.
 */
#include "ui/UI_Bar.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace acorn {

using platform::Routine;
using platform::ui::kNoWidget;
using platform::ui::WidgetId;
namespace Wait = platform::Wait;

namespace {

// How many whole fixed steps fit in `speed` seconds; a nonsensical duration gives none.
int WholeSteps(float speed, float dt) {
  float steps = speed / dt;
  // Written as a negated test so that NaN is caught too. The -1 makes the loop in Foreground run
  // no times.
  if (!(steps > 0)) return -1;
  // Capped before the cast, as converting a float too large for int is undefined. Below the cap
  // the fraction is dropped: 0.05 s at 0.02 s a step gives 2.
  if (steps > 1e9f) return 1000000000;
  return static_cast<int>(steps);
}

}  // namespace

bool UI_Bar::Has(WidgetId widget) const {
  return canvas && widget != kNoWidget && canvas->Valid(widget);
}

void UI_Bar::Report(const char* line) const {
  if (owner) {
    owner->LogFailure(line);
    return;
  }
  platform::Log::FailureEverywhere(line);  // no object to reach its world's log through
}

bool UI_Bar::IsEnable() const {
  if (!Has(MainBarObject)) {
    Report("UI_Bar error: nullPointerException (MainBarObject)");
    return false;
  }
  return canvas->ActiveSelf(MainBarObject);
}

void UI_Bar::IsEnable(bool enable) {
  if (!Has(MainBarObject)) {
    Report("UI_Bar error: nullPointerException (MainBarObject)");
    return;
  }
  canvas->SetActive(MainBarObject, enable);
}

void UI_Bar::SetValueInstant(float value) {
  if (!Has(mainFillImage)) return;
  SetFront(value);
}

float UI_Bar::Front() const {
  return canvas->FillAmount(mainFillImage);
}
float UI_Bar::Back() const {
  return canvas->FillAmount(animFillImage);
}
void UI_Bar::SetFront(float amount) {
  canvas->SetFillAmount(mainFillImage, amount);
}
void UI_Bar::SetBack(float amount) {
  canvas->SetFillAmount(animFillImage, amount);
}
float UI_Bar::Step() const {
  return owner->world().clock().fixedDeltaTime;
}

// Hiding the front fill (or the whole bar) ends its animation where it is.
bool UI_Bar::FrontFillHidden() const {
  return !canvas->ActiveInHierarchy(mainFillImage);
}

void UI_Bar::StopSmoother() {
  if (owner) owner->world().routines().Stop(smootherCor);
}

void UI_Bar::SetValueSlowly(float value, EndAction endAction, std::any actionArg, float speed) {
  if (!Has(MainBarObject) || !Has(mainFillImage) || !owner) {
    Report("UI_Bar error: nullPointerException (SetValueSlowly)");
    return;
  }
  if (smootherStarted_) {
    // Foreground never touches the background fill, so one left showing by a stopped Background
    // run would stay on screen.
    if (Has(animFillImage)) canvas->SetActive(animFillImage, false);
    StopSmoother();
  }
  // The bar must be active before the routine starts, because a hidden front fill ends the run
  // after its first wait.
  IsEnable(true);
  smootherStarted_ = true;
  // Cleared before the start, so that whatever is found here afterwards was put there by an end
  // action, not by the run just stopped.
  smootherCor = {};
  // Assigned after the first step ran: an end action reached at once may already have kept a
  // newer routine here.
  platform::RoutineHandle started =
      owner->StartRoutine(Foreground(value, std::move(endAction), std::move(actionArg), speed));
  if (started.Running()) smootherCor = started;
}

void UI_Bar::SetValueSlowlyBackground(float value, EndAction endAction, std::any actionArg,
                                      float speed) {
  if (!Has(MainBarObject) || !Has(mainFillImage) || !Has(animFillImage) || !owner) {
    Report("UI_Bar error: nullPointerException (SetValueSlowlyBackground)");
    return;
  }
  canvas->SetActive(animFillImage, true);
  if (smootherStarted_) StopSmoother();
  IsEnable(true);
  smootherStarted_ = true;
  smootherCor = {};
  platform::RoutineHandle started =
      owner->StartRoutine(Background(value, std::move(endAction), std::move(actionArg), speed));
  if (started.Running()) smootherCor = started;
}

// The arguments are taken by value because the coroutine outlives the call that started it.
Routine UI_Bar::Foreground(float value, EndAction endAction, std::any actionArg, float speed) {
  const float dt = Step();
  const float start = Front();
  const int steps = WholeSteps(speed, dt);
  // Divided by the exact step count, not the whole one. With a speed of 0 this divides by zero,
  // but the loop below then never runs and the result goes unused.
  const float increment = (value - start) / (speed / dt);
  for (int counter = 0; counter <= steps; ++counter) {
    SetFront(Front() + increment);
    co_await Wait::Seconds(dt);
    // A run ended here sets no final value and does not call its end action.
    if (FrontFillHidden()) co_return;
  }
  // The increments need not add up to the target, so it is set outright.
  SetFront(value);
  if (endAction) endAction(actionArg);
}

Routine UI_Bar::Background(float value, EndAction endAction, std::any actionArg, float speed) {
  const float dt = Step();
  const float start = Front();
  // A duration that is not positive finishes at the first step: with a negative one the front
  // would run away from the target and the bar would never finish.
  const float stepsInSpeed = speed > 0 ? speed / dt : 0.0f;
  // The infinite increment carries the sign of the change, so either loop below fails its first
  // test and the fills go straight to the end.
  const float increment =
      stepsInSpeed > 0 ? (value - start) / stepsInSpeed
                       : std::copysign(std::numeric_limits<float>::infinity(), value - start);
  if (start < value) {
    // Rising: the background jumps to the target and the front climbs to it. The test looks one
    // step ahead, so the front does not pass the target.
    SetBack(value);
    while (Back() >= Front() + increment) {
      SetFront(Front() + increment);
      co_await Wait::Seconds(dt);
      if (FrontFillHidden()) co_return;
    }
    SetFront(Back());
  } else if (start > value) {
    // Falling: the front drops at once and the background sinks after it from the old value. The
    // increment is negative here: 0.8 to 0.5 over three steps is about -0.1 each.
    SetFront(value);
    SetBack(start);
    while (Front() <= Back() + increment) {
      SetBack(Back() + increment);
      co_await Wait::Seconds(dt);
      if (FrontFillHidden()) co_return;
    }
    SetBack(Front());
  } else {
    // No wait is reached on this path, so the end action runs within the first step.
    SetFront(value);
    SetBack(value);
  }
  canvas->SetActive(animFillImage, false);
  if (endAction) endAction(actionArg);
}

void UI_Bar::UpdateAlarmAnimation(float curValue, float resetTimeValue) {
  if (!canvas || alarmAnimation == platform::ui::kNoAnimation) {
    Report("UI_Bar error: nullPointerException (UpdateAlarmAnimation)");
    return;
  }
  // Both comparisons are strict: with the default threshold of 900 and alarmWhenLess, 899 plays
  // the alarm and 900 does not.
  bool alarm = alarmWhenLess ? curValue < alarmValue : curValue > alarmValue;
  if (alarm) {
    if (!canvas->IsPlaying(alarmAnimation)) canvas->Play(alarmAnimation);
    return;
  }
  if (canvas->IsPlaying(alarmAnimation)) canvas->Stop(alarmAnimation);
  // Sampled on every quiet call, not only when the alarm has just stopped, so the resting pose
  // holds from the first call on.
  canvas->Sample(alarmAnimation, resetTimeValue);
}

}  // namespace acorn
