/*
 * Every number is derived from NextU32, so a replay must make the same calls in the same order
 * from the same seed.
 */
#include "platform/core/Random.h"

namespace platform {

void Random::Seed(uint64_t seed) {
  state_ = 0;
  // The low bit keeps the increment odd, which the generator needs for its full period.
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed ^ 0x853c49e6748fea9bULL;
  NextU32();
}

uint32_t Random::NextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened first because the span of two ints can exceed int. With span 10, a draw of 0x80000000
  // picks 5.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Lemire's multiply-shift keeps the bias below 2^-32 without a loop.
  uint64_t pick = (static_cast<uint64_t>(NextU32()) * span) >> 32;
  return static_cast<int>(min + static_cast<int64_t>(pick));
}

float Random::Value() {
  // 24 bits so that 1.0 is reachable exactly and every step is representable.
  return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

// Points outside the circle are redrawn, which keeps the spread even but makes the number of draws
// vary.
glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

}  // namespace platform
