/*
 * Paints a batch of images, with the caller and helper threads claiming jobs from one shared
 * counter.
 */
#include "content/textures/ImageJobs.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/core/Threads.h"

namespace acorn {

std::vector<platform::Image> RunImageJobs(const std::vector<ImageJob>& jobs, int threads) {
  std::vector<platform::Image> results(jobs.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    // Each index is claimed once, so no two threads write the same slot.
    for (size_t i = next++; i < jobs.size(); i = next++)
      results[i] = jobs[i]();
  };
  if (!platform::kHelperThreads) threads = 1;
  // The caller works too: 8 threads for 3 jobs give 2 helpers.
  int helpers = std::clamp(threads, 1, static_cast<int>(std::max<size_t>(jobs.size(), 1))) - 1;
  std::vector<std::thread> pool;
  pool.reserve(static_cast<size_t>(helpers));
  for (int t = 0; t < helpers; ++t)
    pool.emplace_back(work);
  work();
  for (std::thread& thread : pool)
    thread.join();
  return results;
}

}  // namespace acorn
