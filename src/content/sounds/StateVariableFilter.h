#pragma once

#include <cmath>
#include <numbers>

namespace acorn {

// A resonant filter whose cutoff may move while it runs (wind gusts, swiping scratches). The
// trapezoidal form stays stable at any cutoff below half the sample rate.
class StateVariableFilter {
 public:
  struct Output {
    float low;
    float band;
    float high;
  };

  void SetCutoff(float hz, float q, float sampleRate) {
    const float limited = std::fmin(hz, 0.45f * sampleRate);
    g_ = std::tan(std::numbers::pi_v<float> * limited / sampleRate);
    k_ = 1.0f / q;
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
  }

  Output Process(float input) {
    const float v3 = input - ic2_;
    const float v1 = a1_ * (ic1_ + g_ * v3);
    const float v2 = ic2_ + g_ * v1;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return {v2, v1, input - k_ * v1 - v2};
  }

 private:
  float g_ = 0.0f;
  float k_ = 1.0f;
  float a1_ = 1.0f;
  float ic1_ = 0.0f;
  float ic2_ = 0.0f;
};

}  // namespace acorn
