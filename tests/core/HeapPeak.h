#pragma once

// Counts the heap a piece of code holds at its peak, through our own global operator new and
// delete. Only the test and benchmark programs carry them (tests/core/HeapPeak.cpp), never the
// game. Under the address sanitizer, which has its own operator new, nothing is counted.

#include <cstdint>

namespace heap_peak {

// Whether this program counts its heap.
bool Available();

// Counting starts from nothing; Stop gives the most bytes held at once since Start (as the
// allocator hands them out, rounding included).
void Start();
int64_t Stop();

// While counting, an allocation that would hold more than this fails with std::bad_alloc, so a
// reader that runs away stops there instead of taking the machine's memory.
inline constexpr int64_t kCeiling = int64_t{1} << 30;

// The peak of one call.
template <class F>
int64_t Of(F&& f) {
  Start();
  f();
  return Stop();
}

}  // namespace heap_peak
