#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The web build's standard library (libc++ 13) has the coroutine types only under their
// pre-standard names.
#include <experimental/coroutine>
#endif
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

#if __has_include(<coroutine>)
namespace coro = std;
#else
namespace coro = std::experimental;
#endif

class Component;
class RoutineScheduler;

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind : uint8_t { None, Seconds, RealSeconds, NextFrame, NextFixedStep, Until };
  Kind kind = Kind::None;
  double until = 0.0;
  int64_t frame = 0;      // frame in which the wait began: nothing resumes in that same frame
  int64_t fixedStep = 0;  // physics step count when a NextFixedStep wait began
  std::function<bool()> predicate;
};

// A routine is a C++20 coroutine owned by a component: `Routine Walk() { co_await
// Wait::Seconds(1); }`. It does nothing until a component starts it; its first step then runs
// inside the start call.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

  // `co_await Child();` starts the child on the same component and waits until it ends.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  Handle handle_;
};

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.Valid(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
  return ChildAwaiter{std::move(*this)};
}

// Names a running routine so it can be stopped or watched. Reads as not running once the
// routine returned or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(RoutineScheduler* scheduler, uint32_t slot, uint32_t generation)
      : scheduler_(scheduler), slot_(slot), generation_(generation) {}

  bool Running() const;
  explicit operator bool() const { return Running(); }
  void Reset() { scheduler_ = nullptr; }

 private:
  friend class RoutineScheduler;
  RoutineScheduler* scheduler_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

namespace Wait {

struct Awaiter {
  RoutineWait::Kind kind;
  double amount = 0.0;
  std::function<bool()> predicate;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Scaled game seconds: frozen while the time scale is 0.
inline Awaiter Seconds(float s) {
  return {RoutineWait::Kind::Seconds, s, {}};
}
// Real seconds: run on while game time is stopped.
inline Awaiter RealSeconds(float s) {
  return {RoutineWait::Kind::RealSeconds, s, {}};
}
inline Awaiter NextFrame() {
  return {RoutineWait::Kind::NextFrame, 0.0, {}};
}
inline Awaiter NextFixedStep() {
  return {RoutineWait::Kind::NextFixedStep, 0.0, {}};
}
// Checked once a frame, from the next frame on.
inline Awaiter Until(std::function<bool()> predicate) {
  return {RoutineWait::Kind::Until, 0.0, std::move(predicate)};
}
inline Awaiter While(std::function<bool()> predicate) {
  return {RoutineWait::Kind::Until, 0.0, [p = std::move(predicate)] { return !p(); }};
}
// Until another routine has ended.
Awaiter Finished(RoutineHandle handle);

}  // namespace Wait

struct Clock;

// Keeps every running routine in stable slots; the frame loop resumes the ones whose wait is
// over. Slots are reused, so starting and ending routines allocates nothing but the coroutine
// frame itself.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll(Component* owner);
  bool Running(const RoutineHandle& handle) const;

  // Called by the frame loop after the per-frame updates, and after each physics step.
  void ResumeFrame();
  void ResumeFixedStep();

  const Clock& clock() const { return clock_; }
  size_t ActiveCount() const { return slots_.size() - free_.size(); }
  void SetErrorSink(std::function<void(const char*)> sink) { errorSink_ = std::move(sink); }

 private:
  struct Slot {
    Routine::Handle handle;
    Component* owner = nullptr;
    uint32_t generation = 0;
    bool used = false;
    bool running = false;        // inside resume right now
    bool stopRequested = false;  // stopped from inside its own step
    // The wait it last suspended on, copied out of its frame after each step: the scans below
    // then read the slots alone instead of every routine's frame. An Until wait's predicate
    // stays in the frame.
    RoutineWait::Kind kind = RoutineWait::Kind::None;
    double until = 0.0;
    int64_t frame = 0;
    int64_t fixedStep = 0;
  };

  void Resume(uint32_t index);
  void Finish(uint32_t index);
  bool Ready(const Slot& slot) const;

  const Clock& clock_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::function<void(const char*)> errorSink_;
};

}  // namespace platform
