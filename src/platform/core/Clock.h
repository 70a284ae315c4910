#pragma once

#include <cstdint>

namespace platform {

// Frame and physics-step time. Scaled time stops at time scale 0; unscaled time always runs.
struct Clock {
  float deltaTime = 0.0f;          // scaled time of this frame
  float unscaledDeltaTime = 0.0f;  // real time of this frame
  double time = 0.0;               // scaled seconds since start
  double unscaledTime = 0.0;       // real seconds since start
  double fixedTime = 0.0;          // scaled time of the last physics step
  float fixedDeltaTime = 0.02f;    // the physics step
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a long stall never owes more physics than this
  int64_t frameCount = 0;
  int64_t fixedStepCount = 0;
  bool inFixedStep = false;
};

}  // namespace platform
