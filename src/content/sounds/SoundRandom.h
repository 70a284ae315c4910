#pragma once

#include <cstdint>

namespace acorn {

// The seeded random source of the sound generator: the same seed gives the same noise, the same
// bird song and the same bell times on every run and every machine.
class SoundRandom {
 public:
  explicit SoundRandom(uint64_t seed) : state_(Scramble(seed)) {}

  uint32_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<uint32_t>((state_ * 2685821657736338717ULL) >> 32);
  }

  // Uniform in [0, 1).
  float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
  float Range(float low, float high) { return low + (high - low) * Unit(); }
  // White noise sample in [-1, 1).
  float Noise() { return Range(-1.0f, 1.0f); }

  // Spreads nearby seeds (0, 1, 2, ...) over unrelated streams; never yields the dead state 0.
  static uint64_t Scramble(uint64_t seed) {
    uint64_t z = seed + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return z != 0 ? z : 0x2545F4914F6CDD1DULL;
  }

 private:
  uint64_t state_;
};

}  // namespace acorn
