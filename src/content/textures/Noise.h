#pragma once

#include <cstdint>

namespace acorn {

// Lattice value noise for the generators: hashed from integer coordinates, so it needs no
// tables and gives the same numbers everywhere. A period > 0 wraps the lattice so that a
// texture tiles without a seam; periodY, when given, wraps y differently from x (for patterns
// stretched along one axis).
class Noise {
 public:
  static float Hash01(uint32_t seed, int x, int y, int z = 0);
  // Smooth noise in [0, 1] at (x, y) in lattice units.
  static float Value(uint32_t seed, float x, float y, int period = 0, int periodY = -1);
  static float Value3(uint32_t seed, float x, float y, float z);
  // Sum of `octaves` layers, each at twice the frequency and half the weight; result in [0, 1].
  static float Fbm(uint32_t seed, float x, float y, int octaves, int period = 0, int periodY = -1);
  // Distance in lattice units to the nearest jittered cell point (cells, scales, pebbles).
  static float Cells(uint32_t seed, float x, float y, int period = 0);
};

}  // namespace acorn
