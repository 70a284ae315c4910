/*
 * Draws a sleep by setting widgets directly and keeps no time of its own: the caller passes the
 * seconds to Rise and the alpha to SetCurtain. Dress swaps the look of the block screen, and Show
 * switches the letters. Widgets that are not valid are skipped.
 */
#include "ui/SleepNight.h"

#include <algorithm>
#include <cmath>

namespace acorn {

namespace {
using platform::ui::Color;
// How far a letter climbs and drifts aside over its rise, in canvas units.
constexpr float kClimb = 150.0f;
constexpr float kDrift = 60.0f;
}  // namespace

void SleepNight::Dress(platform::ui::Canvas& canvas, platform::ui::WidgetId blockScreen,
                       bool night) {
  if (!canvas.Valid(blockScreen)) return;
  Color c = canvas.GetColor(blockScreen);
  float keep = c.a;
  c = night ? Color{1.0f, 1.0f, 1.0f, keep} : Color{0.0f, 0.0f, 0.0f, keep};
  canvas.SetSprite(blockScreen, night ? kSprite : std::string_view{});
  canvas.SetColor(blockScreen, c);
}

void SleepNight::Show(platform::ui::Canvas& canvas, bool shown) const {
  if (canvas.Valid(letters)) canvas.SetActive(letters, shown);
  // Hiding the letters also opens the curtain; showing them leaves it alone.
  if (!shown) SetCurtain(canvas, 0.0f);
}

void SleepNight::Rise(platform::ui::Canvas& canvas, float seconds) const {
  for (int i = 0; i < kLetters; ++i) {
    if (!canvas.Valid(letter[i])) continue;
    // Letter i starts i/3 of a rise late: 2 seconds in, the phases are about 0.83, 0.5 and 0.17.
    float phase = seconds / kRiseSeconds - static_cast<float>(i) / kLetters;
    // Without this, floor would wrap a negative phase to a point partway up and the letter would
    // show before its turn.
    if (phase < 0.0f) {
      canvas.SetAlpha(letter[i], 0.0f);
      continue;
    }
    float t = phase - std::floor(phase);
    // In quickly, out slowly; the later letters larger, as if nearer.
    float alpha = std::min(t * 5.0f, 1.0f) * (1.0f - t * t);
    canvas.SetPosition(letter[i], {kDrift * t + 18.0f * static_cast<float>(i), -kClimb * t});
    float size = 0.8f + 0.25f * t + 0.15f * static_cast<float>(i);
    canvas.SetScale(letter[i], {size, size});
    canvas.SetAlpha(letter[i], alpha);
  }
}

void SleepNight::SetCurtain(platform::ui::Canvas& canvas, float alpha) const {
  if (!canvas.Valid(curtain)) return;
  canvas.SetActive(curtain, alpha > 0.0f);
  canvas.SetAlpha(curtain, std::clamp(alpha, 0.0f, 1.0f));
}

}  // namespace acorn
