#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace acorn {

// A gameplay value as a whole number: the fraction is dropped toward zero, a value beyond the
// int range stops at its end, and a NaN counts as 0, so a broken ratio never turns into a
// huge damage or progress.
inline int32_t TruncToInt(float value) {
  if (std::isnan(value)) return 0;
  constexpr auto kMax = static_cast<float>(std::numeric_limits<int32_t>::max());
  constexpr auto kMin = static_cast<float>(std::numeric_limits<int32_t>::min());
  if (value >= kMax) return std::numeric_limits<int32_t>::max();
  if (value <= kMin) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// cur / needed, or 0 when nothing is needed, so an empty stage never divides 0 by 0.
inline float ShareOf(float cur, float needed) {
  if (!(needed > 0.0f)) return 0.0f;
  float share = cur / needed;
  return std::isfinite(share) ? share : 0.0f;
}

// Linear blend with the factor held within 0 .. 1.
inline float Lerp01(float a, float b, float t) {
  t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}

}  // namespace acorn
