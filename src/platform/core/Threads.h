#pragma once

// What the platform offers for work side by side. The web build runs on the browser's one
// thread (a threaded build was no faster and needs cross-origin isolation): there std::thread
// throws and std::async(launch::async) never runs its task, so work that would go to helper
// threads runs in turn on the caller's.

#include <algorithm>
#include <future>
#include <thread>

namespace platform {

#ifdef __EMSCRIPTEN__
inline constexpr bool kHelperThreads = false;
// A deferred task runs when its result is asked for, on the asking thread.
inline constexpr std::launch kSideBySide = std::launch::deferred;
#else
inline constexpr bool kHelperThreads = true;
inline constexpr std::launch kSideBySide = std::launch::async;
#endif

// The most threads worth starting for CPU work (1: the caller's alone), at most `cap`.
inline int UsableThreads(int cap) {
  if (!kHelperThreads) return 1;
  return static_cast<int>(
      std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(std::max(cap, 1))));
}

}  // namespace platform
