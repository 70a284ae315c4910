/*
 * Runs the timed offers and the treasure box's tapping game. Each enabled offer has its own
 * routine, started once in Start. The tapping game starts from Update when its panel comes into
 * view; Lower then sinks the bar while taps raise it, and Update decides when it is won.
 */
#include "services/TreasureBox.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/WidgetControls.h"
#include "services/AdEventUtils.h"

namespace acorn {

// ---------------------------------------------------------------- TreasureBox

void TreasureBox::Start() {
  if (canvas) canvas->SetActive(boxPanel, false);
  if (boxEnabled) StartRoutine(Repeat(boxFirstTime, boxRepeatTime, true));
  if (adEnabled) StartRoutine(Repeat(adFirstTime, adRepeatTime, false));
}

// A period of 0 or less would call every frame; the offer then comes once.
platform::Routine TreasureBox::Repeat(int first, int period, bool box) {
  // A negative delay counts as 0. With a first time of 30 and a period of 60, the calls come at
  // about 30, 90 and 150 seconds.
  co_await platform::Wait::Seconds(static_cast<float>(std::max(0, first)));
  for (;;) {
    if (box)
      RepeatBox();
    else
      RepeatAd();
    if (period <= 0) co_return;
    co_await platform::Wait::Seconds(static_cast<float>(period));
  }
}

void TreasureBox::RepeatBox() {
  AdEventUtils::BaoXiang(world());
}

void TreasureBox::RepeatAd() {
  AdEventUtils::ShowInterstitialAd(world());
}

void TreasureBox::ShowBoxHanler() {
  if (canvas) canvas->SetActive(boxPanel, true);
}

// ---------------------------------------------------------------- TreasureBoxManager

void TreasureBoxManager::Bind() {
  if (!canvas || !canvas->Valid(tapButton)) return;
  canvas->AddClickListener(tapButton, [this] { OnClickOpenBox(); });
  platform::ui::AddWidgetControl(world().controls(), "TreasureBoxManager.OnClickOpenBox", *canvas,
                                 tapButton);
}

void TreasureBoxManager::Begin() {
  IsFinish = false;
  if (!canvas) return;
  canvas->SetSliderRange(BoxSlider, 0.0f, MaxValue);
  canvas->SetSliderValue(BoxSlider, 0.0f, false);
  // A routine left from an earlier game would sink the bar a second time each frame.
  if (lowering_) StopRoutine(lowering_);
  lowering_ = StartRoutine(Lower());
}

platform::Routine TreasureBoxManager::Lower() {
  while (!IsFinish) {
    if (canvas) {
      // Scaled by the frame time, so the speed is per second: at the default 2, with 1 gained per
      // tap, the bar rises only with more than two taps a second.
      float v = canvas->SliderValue(BoxSlider) - LostSpeed * world().clock().deltaTime;
      canvas->SetSliderValue(BoxSlider, std::max(0.0f, v), false);
    }
    co_await platform::Wait::NextFrame();
  }
}

void TreasureBoxManager::OnClickOpenBox() {
  if (!canvas) return;
  canvas->SetSliderValue(BoxSlider, std::min(MaxValue, canvas->SliderValue(BoxSlider) + Increment),
                         false);
}

void TreasureBoxManager::Update() {
  if (!canvas) return;
  bool shown = canvas->ActiveInHierarchy(panel);
  if (shown && !wasShown_) Begin();
  if (!shown && wasShown_ && lowering_) StopRoutine(lowering_);
  wasShown_ = shown;
  if (!shown || IsFinish) return;
  // Reaching half is enough: with a maximum of 20, a value of 9.5 leaves 10.5 and play goes on,
  // while 10 leaves exactly 10 and wins.
  if (MaxValue - canvas->SliderValue(BoxSlider) > MaxValue * 0.5f) return;
  // Ends the loop in Lower and keeps later frames from asking for the reward again; Begin clears
  // it.
  IsFinish = true;
  AdEventUtils::BaoXiangReward(world(), {});
  canvas->SetActive(panel, false);
}

}  // namespace acorn
