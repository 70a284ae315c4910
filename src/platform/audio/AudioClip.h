#pragma once

#include <string>
#include <vector>

namespace platform {

// A sound held fully in memory as float samples in [-1, 1], channels interleaved.
struct AudioClip {
  std::string name;
  int sampleRate = 48000;
  int channels = 1;
  std::vector<float> samples;

  float Length() const {
    return channels > 0 && sampleRate > 0
               ? static_cast<float>(samples.size()) / channels / sampleRate
               : 0.0f;
  }
};

}  // namespace platform
