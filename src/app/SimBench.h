#pragma once

#include <cstdint>

#include "platform/app/Runtime.h"

namespace acorn {

// The simulation's speed: the squirrel plays by itself headless for `seconds` of game time in
// the summer forest, then as long in the winter forest, on the calling thread's core. Prints
// "sim summer X.X x real time, winter Y.Y x real time, frame median Z µs p99 W µs" and
// returns the exit code.
int RunSimBench(platform::Runtime& runtime, double seconds, uint64_t seed);

}  // namespace acorn
