/*
 * Checks the wave shapes and the phasor against known values. The shape functions take a phase in
 * cycles and are held to the library sine, a table of corners and the range -1 to 1. A Phasor
 * carries its state from one Advance to the next, so its tests run long enough for small errors to
 * add up.
 */
#include "content/sounds/Waveforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "content/sounds/Phasor.h"

namespace acorn {
namespace {

TEST(WaveformsTest, SineMatchesTheLibraryOverManyCycles) {
  double worst = 0.0;
  for (int i = -300000; i <= 300000; ++i) {
    const double cycles = i / 7919.3;  // negative, fractional and large phases alike
    worst =
        std::fmax(worst, std::fabs(SineWave(cycles) - std::sin(2.0 * std::numbers::pi * cycles)));
  }
  EXPECT_LT(worst, 1e-6);
}

TEST(WaveformsTest, ShapesStayInRangeAndHitTheirCorners) {
  struct Corner {
    double cycles;
    float triangle;
    float saw;
    float square;
  };
  // Phases wrap both ways: -0.25 must match 0.75, and 3.25 must match 0.25. At the jumps the value
  // after the step counts, so the saw at 0.5 is already -1.
  const Corner corners[] = {
      {0.0, 0.0f, 0.0f, 1.0f},     {0.25, 1.0f, 0.5f, 1.0f},     {0.5, 0.0f, -1.0f, -1.0f},
      {0.75, -1.0f, -0.5f, -1.0f}, {-0.25, -1.0f, -0.5f, -1.0f}, {3.25, 1.0f, 0.5f, 1.0f},
  };
  for (const Corner& c : corners) {
    EXPECT_NEAR(TriangleWave(c.cycles), c.triangle, 1e-6) << c.cycles;
    EXPECT_NEAR(SawWave(c.cycles), c.saw, 1e-6) << c.cycles;
    EXPECT_EQ(SquareWave(c.cycles), c.square) << c.cycles;
  }
  for (int i = -1000; i <= 1000; ++i) {
    const double cycles = i * 0.0137;
    for (float v : {SineWave(cycles), TriangleWave(cycles), SawWave(cycles), SquareWave(cycles)}) {
      EXPECT_GE(v, -1.0f);
      EXPECT_LE(v, 1.0f);
    }
  }
}

TEST(PhasorTest, WholeCyclesPerLoopReturnExactlyToTheStart) {
  // What the season loops rely on: 30 s at 48 kHz with a whole number of cycles comes back to
  // the same point of the wave, so the loop has no seam.
  const long long loop = 30 * 48000;
  for (double cycles : {1.0, 7.0, 5237.0, 47123.0}) {
    Phasor phasor(cycles / loop, 0.3);
    const float startSine = phasor.Sine();
    const float startCosine = phasor.Cosine();
    for (long long i = 0; i < loop; ++i)
      phasor.Advance();
    EXPECT_NEAR(phasor.Sine(), startSine, 1e-7) << cycles;
    EXPECT_NEAR(phasor.Cosine(), startCosine, 1e-7) << cycles;
  }
}

TEST(PhasorTest, FollowsTheSineAndDecaysAsAsked) {
  Phasor tone(440.0 / 48000.0);
  // The factor is the 48000th root of 0.001, so 48000 advances multiply up to 0.001.
  Phasor bell(440.0 / 48000.0, 0.0, std::exp(std::log(0.001) / 48000.0));  // -60 dB in 1 s
  for (int i = 0; i < 48000; ++i) {
    ASSERT_NEAR(tone.Sine(), SineWave(440.0 * i / 48000.0), 1e-6) << i;
    tone.Advance();
    bell.Advance();
  }
  // Sine and cosine shrink together, so their hypotenuse gives the size whatever the phase.
  const float magnitude = std::hypot(bell.Sine(), bell.Cosine());
  EXPECT_NEAR(magnitude, 0.001f, 1e-6f);
}

}  // namespace
}  // namespace acorn
