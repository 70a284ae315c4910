#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/ui/Canvas.h"

namespace acorn {

// The publisher's timed offers: the treasure-box call and timed interstitial adverts, each
// first after its delay and then at its period. One lives for the whole run.
class TreasureBox : public platform::Component {
 public:
  bool boxEnabled = false;
  int boxFirstTime = 0;   // seconds
  int boxRepeatTime = 0;  // seconds
  platform::ui::Canvas* canvas = nullptr;
  platform::ui::WidgetId boxPanel = platform::ui::kNoWidget;
  bool adEnabled = false;
  int adFirstTime = 0;
  int adRepeatTime = 0;

  void Start() override;
  void RepeatBox();
  void RepeatAd();
  void ShowBoxHanler();

 private:
  platform::Routine Repeat(int first, int period, bool box);
};

// The treasure box's tapping game: the bar sinks by itself, each tap lifts it, and once the
// player has lifted it past half the box opens and asks the package for its reward.
class TreasureBoxManager : public platform::Component {
 public:
  platform::ui::Canvas* canvas = nullptr;
  platform::ui::WidgetId panel = platform::ui::kNoWidget;  // its own object
  platform::ui::WidgetId BoxSlider = platform::ui::kNoWidget;
  platform::ui::WidgetId tapButton = platform::ui::kNoWidget;
  float MaxValue = 20.0f;
  float LostSpeed = 2.0f;
  float Increment = 1.0f;
  bool IsFinish = false;

  void Bind();
  // The panel was shown: a new game starts.
  void Begin();
  void OnClickOpenBox();
  void Update() override;

 private:
  platform::Routine Lower();
  platform::RoutineHandle lowering_;
  bool wasShown_ = false;
};

}  // namespace acorn
