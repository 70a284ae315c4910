#pragma once

#include <condition_variable>
#include <mutex>

namespace acorn::testing {

// Holds a thread (the file writer's, inside a job) until the test opens it, so what is queued
// behind it stays queued for as long as the test looks.
class ThreadGate {
 public:
  void Wait() {
    std::unique_lock lock(mutex_);
    entered_ = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return open_; });
  }
  // Until a thread waits at the gate.
  void AwaitEntered() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return entered_; });
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool entered_ = false;
  bool open_ = false;
};

}  // namespace acorn::testing
