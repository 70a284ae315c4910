#pragma once

#include <cmath>
#include <numbers>

namespace acorn {

// A sine at a fixed pitch, turned one sample on by a complex rotation: a few multiplications
// per sample instead of a series. Over a million steps its phase drifts by less than a
// billionth of a cycle, so a tone with a whole number of cycles per loop ends exactly where it
// began. An optional decay per sample makes it a dying partial of a bell.
class Phasor {
 public:
  Phasor(double cyclesPerSample, double startCycles = 0.0, double decayPerSample = 1.0)
      : re_(std::cos(kTurn * startCycles)),
        im_(std::sin(kTurn * startCycles)),
        stepRe_(decayPerSample * std::cos(kTurn * cyclesPerSample)),
        stepIm_(decayPerSample * std::sin(kTurn * cyclesPerSample)) {}

  float Sine() const { return static_cast<float>(im_); }
  float Cosine() const { return static_cast<float>(re_); }

  void Advance() {
    const double re = re_ * stepRe_ - im_ * stepIm_;
    im_ = re_ * stepIm_ + im_ * stepRe_;
    re_ = re;
  }

 private:
  static constexpr double kTurn = 2.0 * std::numbers::pi;

  double re_;
  double im_;
  double stepRe_;
  double stepIm_;
};

}  // namespace acorn
