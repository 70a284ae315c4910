#include "platform/services/DeviceClock.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>

namespace platform {

namespace {

// 12 s and 345,678,901 ns give 12,345: the part below a millisecond is cut, not rounded.
std::optional<int64_t> ReadMs(clockid_t id, std::string* error) {
  timespec t{};
  if (clock_gettime(id, &t) != 0) {
    if (error) *error = std::strerror(errno);
    return std::nullopt;
  }
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

}  // namespace

std::optional<int64_t> SystemDeviceClock::ElapsedRealtimeMs(std::string* error) {
#if defined(__EMSCRIPTEN__)
  // A browser has no boot clock (CLOCK_BOOTTIME fails with EINVAL) and its monotonic clock
  // starts again with each page. The wall clock goes on while the tab is closed and across
  // reloads, which is what a timer that closing the game must not shorten needs.
  auto ms = ReadMs(CLOCK_REALTIME, error);
  if (ms) *ms += advanced_;
  return ms;
#elif defined(CLOCK_BOOTTIME)
  auto ms = ReadMs(CLOCK_BOOTTIME, error);
  if (ms) *ms += advanced_;
  return ms;
#else
  if (error) *error = "this system has no boot clock";
  return std::nullopt;
#endif
}

int64_t SystemDeviceClock::TickCountMs() {
  return ReadMs(CLOCK_MONOTONIC, nullptr).value_or(0) + advanced_;
}

int64_t SystemDeviceClock::WallClockMs() {
  return ReadMs(CLOCK_REALTIME, nullptr).value_or(0) + advanced_;
}

int64_t SimulatedDeviceClock::RunMs() const {
  return static_cast<int64_t>(std::floor(clock_.unscaledTime * 1000.0));
}

// At unscaledTime 2.5, before any Advance or Reboot, this gives 3,600,000 + 2,500 = 3,602,500.
std::optional<int64_t> SimulatedDeviceClock::ElapsedRealtimeMs(std::string* error) {
  if (bootClockFailure) {
    if (error) *error = *bootClockFailure;
    return std::nullopt;
  }
  return bootOffset_ + RunMs() + advanced_;
}

int64_t SimulatedDeviceClock::TickCountMs() {
  return RunMs() + advanced_;
}

int64_t SimulatedDeviceClock::WallClockMs() {
  return kWallAtStartMs + RunMs() + advanced_;
}

void SimulatedDeviceClock::Advance(int64_t ms) {
  if (ms > 0) advanced_ += ms;
}

}  // namespace platform
