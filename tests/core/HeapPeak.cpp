/*
 * Replaces global operator new and delete to track heap use between Start and Stop. The operators
 * go through Allocate and Release, which add and subtract block sizes in one shared total, and
 * Allocate raises the peak when that total passes it. Outside counting they only pass through to
 * malloc and free.
 */
#include "core/HeapPeak.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ACORN_HEAP_PEAK 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ACORN_HEAP_PEAK 0
#endif
#endif
#ifndef ACORN_HEAP_PEAK
#define ACORN_HEAP_PEAK 1
#endif

namespace {

std::atomic<bool> counting{false};
std::atomic<int64_t> held{0};
std::atomic<int64_t> peak{0};

}  // namespace

namespace heap_peak {

bool Available() {
  return ACORN_HEAP_PEAK != 0;
}

void Start() {
  held.store(0);
  peak.store(0);
  counting.store(true);
}

int64_t Stop() {
  counting.store(false);
  return peak.load();
}

}  // namespace heap_peak

#if ACORN_HEAP_PEAK

namespace {

void* Allocate(std::size_t size) {
  // malloc(0) may return null, which would look like failure here, so an empty request asks for
  // one byte.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  if (!counting.load(std::memory_order_relaxed)) return p;
  const auto bytes = static_cast<int64_t>(malloc_usable_size(p));
  const int64_t now = held.fetch_add(bytes, std::memory_order_relaxed) + bytes;
  // The block is already in the total, so it is taken out again before the throw.
  if (now > heap_peak::kCeiling) {
    held.fetch_sub(bytes, std::memory_order_relaxed);
    std::free(p);
    throw std::bad_alloc();
  }
  int64_t top = peak.load(std::memory_order_relaxed);
  // A failed exchange reloads top, so the loop ends once another thread has stored a higher peak.
  while (now > top && !peak.compare_exchange_weak(top, now, std::memory_order_relaxed)) {
  }
  return p;
}

void Release(void* p) noexcept {
  if (p == nullptr) return;
  if (counting.load(std::memory_order_relaxed)) {
    // The size must be read before the free, and by the same measure Allocate added.
    held.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  }
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
// Passing the ceiling also comes back as null here, since the bad_alloc is caught.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept {
  Release(p);
}
void operator delete[](void* p) noexcept {
  Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  Release(p);
}

#endif
