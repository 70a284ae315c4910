#pragma once

#include <cstdint>

namespace acorn {

// A small seeded random source for the asset generators. It is its own (SplitMix64) so that the
// same seed gives the same forest on every compiler and standard library.
class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed) : state_(seed) {}

  uint64_t NextU64() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [0, 1).
  float Next01() { return static_cast<float>(NextU64() >> 40) / static_cast<float>(1 << 24); }

  // Uniform in [lo, hi].
  float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }

  // Uniform integer in [lo, hi).
  int RangeInt(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(NextU64() % static_cast<uint64_t>(hi - lo));
  }

 private:
  uint64_t state_;
};

// Mixes a seed with a salt so that each generator draws from its own stream.
inline uint64_t MixSeed(uint64_t seed, uint64_t salt) {
  SeededRandom r(seed ^ (salt * 0xD6E8FEB86659FD93ull));
  return r.NextU64();
}

}  // namespace acorn
