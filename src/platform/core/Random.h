#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace platform {

// The game's one seedable random source (PCG32), so a seed replays a run exactly.
class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t NextU32();
  // Integer in [min, max); returns min when the range is empty.
  int Range(int min, int maxExclusive);
  // Float in [min, max], both bounds included.
  float Range(float min, float max);
  // Float in [0, 1].
  float Value();
  glm::vec2 InsideUnitCircle();

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace platform
