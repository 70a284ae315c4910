#pragma once

#include <array>
#include <string_view>

#include "platform/ui/Canvas.h"

namespace acorn {

// The night over a sleeping squirrel. The scene stays in sight under the block screen, which
// for a sleep shows a dark-blue vignette with stars instead of black; "z" letters rise over the
// sleeper; and a sleep into the next season closes a black curtain before the loading screen.
class SleepNight {
 public:
  static constexpr std::string_view kSprite = "sleep_night";
  static constexpr int kLetters = 3;
  // One rise of a letter, from the sleeper's head up and out, in seconds.
  static constexpr float kRiseSeconds = 2.4f;

  platform::ui::WidgetId letters = platform::ui::kNoWidget;  // their parent, over the sleeper
  std::array<platform::ui::WidgetId, kLetters> letter{
      platform::ui::kNoWidget, platform::ui::kNoWidget, platform::ui::kNoWidget};
  platform::ui::WidgetId curtain = platform::ui::kNoWidget;

  // The block screen as a night over the scene (white over the night picture) or, for every
  // other block, a plain black card; its alpha is left as it is.
  static void Dress(platform::ui::Canvas& canvas, platform::ui::WidgetId blockScreen, bool night);
  void Show(platform::ui::Canvas& canvas, bool shown) const;
  // Each letter at its point of the rise `seconds` after the sleep began, one after another.
  void Rise(platform::ui::Canvas& canvas, float seconds) const;
  void SetCurtain(platform::ui::Canvas& canvas, float alpha) const;
};

}  // namespace acorn
