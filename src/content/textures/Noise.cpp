/*
 * Computes repeatable noise by hashing integer lattice coordinates. Value blends the hashes of the
 * four surrounding corners, Fbm adds layers of Value, and Cells measures the distance to hashed
 * points. Coordinates are wrapped before hashing, which is what makes opposite edges meet.
 */
#include "content/textures/Noise.h"

#include <algorithm>
#include <cmath>

namespace acorn {

namespace {

// A period of 0 or less means no wrapping; with period 8, -1 becomes 7.
int Wrap(int v, int period) {
  if (period <= 0) return v;
  int m = v % period;
  return m < 0 ? m + period : m;
}

// The slope is zero at both ends, which hides creases along the lattice lines.
float Smooth(float t) {
  return t * t * (3.0f - 2.0f * t);
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

}  // namespace

// The rotations between the inputs make x and y count differently, so (1, 2) and (2, 1) do not
// mirror each other. The top 24 bits fit a float exactly, which keeps the result below 1.
float Noise::Hash01(uint32_t seed, int x, int y, int z) {
  uint32_t h = seed * 0x9E3779B1u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h = (h << 17) | (h >> 15);
  h ^= static_cast<uint32_t>(z) * 0x27D4EB2Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h >> 8) / static_cast<float>(1 << 24);
}

float Noise::Value(uint32_t seed, float x, float y, int period, int periodY) {
  if (periodY < 0) periodY = period;
  float fx = std::floor(x), fy = std::floor(y);
  int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = Smooth(x - fx), ty = Smooth(y - fy);
  int x0 = Wrap(ix, period), x1 = Wrap(ix + 1, period);
  int y0 = Wrap(iy, periodY), y1 = Wrap(iy + 1, periodY);
  float a = Hash01(seed, x0, y0), b = Hash01(seed, x1, y0);
  float c = Hash01(seed, x0, y1), d = Hash01(seed, x1, y1);
  return Lerp(Lerp(a, b, tx), Lerp(c, d, tx), ty);
}

float Noise::Value3(uint32_t seed, float x, float y, float z) {
  float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
  float tx = Smooth(x - fx), ty = Smooth(y - fy), tz = Smooth(z - fz);
  float layer[2];
  for (int k = 0; k < 2; ++k) {
    float a = Hash01(seed, ix, iy, iz + k), b = Hash01(seed, ix + 1, iy, iz + k);
    float c = Hash01(seed, ix, iy + 1, iz + k), d = Hash01(seed, ix + 1, iy + 1, iz + k);
    layer[k] = Lerp(Lerp(a, b, tx), Lerp(c, d, tx), ty);
  }
  return Lerp(layer[0], layer[1], tz);
}

// The periods double along with the frequency, so each layer still tiles. Dividing by the weights,
// 1.75 for three octaves, keeps the range; octaves must be at least 1, or this is 0 / 0.
float Noise::Fbm(uint32_t seed, float x, float y, int octaves, int period, int periodY) {
  if (periodY < 0) periodY = period;
  float sum = 0.0f, weight = 1.0f, total = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    sum += Value(seed + static_cast<uint32_t>(o) * 101u, x, y, period, periodY) * weight;
    total += weight;
    weight *= 0.5f;
    x *= 2.0f;
    y *= 2.0f;
    if (period > 0) period *= 2;
    if (periodY > 0) periodY *= 2;
  }
  return sum / total;
}

float Noise::Cells(uint32_t seed, float x, float y, int period) {
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float best = 10.0f;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      int cx = ix + dx, cy = iy + dy;
      int wx = Wrap(cx, period), wy = Wrap(cy, period);
      // The hash uses the wrapped cell and the position the unwrapped one, so distances stay right
      // across the seam.
      float px = cx + Hash01(seed, wx, wy, 1);
      float py = cy + Hash01(seed, wx, wy, 2);
      best = std::min(best, std::hypot(px - x, py - y));
    }
  }
  return best;
}

}  // namespace acorn
