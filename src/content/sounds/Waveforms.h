#pragma once

namespace acorn {

// Basic periodic shapes, all taking the phase in cycles (any real value) and returning [-1, 1].
// They sit in the header so that the per-sample loops inline them: the season loops need
// tens of millions of calls.

// The fractional part of a phase, in [0, 1).
inline double WrapCycles(double cycles) {
  long long whole = static_cast<long long>(cycles);
  if (static_cast<double>(whole) > cycles) --whole;
  return cycles - static_cast<double>(whole);
}

// sin(2 pi cycles) by a short series on the quarter wave; off by less than one part in ten
// million, far below what a 16-bit output can show.
inline float SineWave(double cycles) {
  double x = WrapCycles(cycles + 0.5) - 0.5;  // [-0.5, 0.5)
  if (x > 0.25) x = 0.5 - x;
  if (x < -0.25) x = -0.5 - x;
  const double z = 6.283185307179586 * x;  // [-pi/2, pi/2]
  const double z2 = z * z;
  const double series =
      1.0 - z2 * (1.0 / 6.0) *
                (1.0 - z2 * (1.0 / 20.0) *
                           (1.0 - z2 * (1.0 / 42.0) *
                                      (1.0 - z2 * (1.0 / 72.0) * (1.0 - z2 * (1.0 / 110.0)))));
  return static_cast<float>(z * series);
}

inline float TriangleWave(double cycles) {
  const float x = static_cast<float>(WrapCycles(cycles + 0.25));
  return x < 0.5f ? 4.0f * x - 1.0f : 3.0f - 4.0f * x;
}

inline float SawWave(double cycles) {
  return static_cast<float>(2.0 * WrapCycles(cycles + 0.5) - 1.0);
}

inline float SquareWave(double cycles) {
  return WrapCycles(cycles) < 0.5 ? 1.0f : -1.0f;
}

}  // namespace acorn
