#pragma once

#include <any>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/ui/Canvas.h"

namespace acorn {

// A horizontal value bar of a window: set at once, animated over time (the front fill alone, or
// with a background fill showing the target or the old value), and an alarm that plays while a
// watched value is beyond a threshold. A record embedded in the window that owns it; its
// animations run as routines of that window's component.
class UI_Bar {
 public:
  using EndAction = std::function<void(const std::any&)>;

  // references set by the owning window
  platform::ui::Canvas* canvas = nullptr;
  platform::Component* owner = nullptr;  // runs the routines, reaches the debug log
  platform::ui::WidgetId MainBarObject = platform::ui::kNoWidget;
  platform::ui::WidgetId mainFillImage = platform::ui::kNoWidget;
  platform::ui::WidgetId animFillImage = platform::ui::kNoWidget;
  platform::RoutineHandle smootherCor;
  platform::ui::AnimationId alarmAnimation = platform::ui::kNoAnimation;
  float alarmValue = 900.0f;
  bool alarmWhenLess = true;

  bool IsEnable() const;
  void IsEnable(bool enable);
  void SetValueInstant(float value);
  void SetValueSlowly(float value, EndAction endAction, std::any actionArg, float speed);
  void SetValueSlowlyBackground(float value, EndAction endAction, std::any actionArg, float speed);
  void UpdateAlarmAnimation(float curValue, float resetTimeValue);

 private:
  platform::Routine Foreground(float value, EndAction endAction, std::any actionArg, float speed);
  platform::Routine Background(float value, EndAction endAction, std::any actionArg, float speed);
  bool Has(platform::ui::WidgetId widget) const;
  bool FrontFillHidden() const;
  float Front() const;
  float Back() const;
  void SetFront(float amount);
  void SetBack(float amount);
  void StopSmoother();
  float Step() const;
  void Report(const char* line) const;

  bool smootherStarted_ = false;  // a routine was kept in smootherCor, finished or not
};

}  // namespace acorn
