#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Clock.h"

namespace platform {

// The device's clocks outside the game's own time: milliseconds since boot (counting time
// asleep), the process tick count used when that cannot be read, and the wall clock.
class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  // Milliseconds since the device booted, or nothing with the reason in `error`.
  virtual std::optional<int64_t> ElapsedRealtimeMs(std::string* error) = 0;
  // The process's millisecond tick count: the fallback when the boot clock fails.
  virtual int64_t TickCountMs() = 0;
  // Milliseconds since 1970-01-01 UTC.
  virtual int64_t WallClockMs() = 0;
  // Moves every clock forward by ms (never back).
  virtual void Advance(int64_t ms) = 0;

  // The wall clock in ticks of 100 ns since 0001-01-01, the unit the statistics file keeps.
  int64_t WallClockTicks() { return WallClockMs() * 10'000 + kUnixEpochTicks; }
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
};

// The machine's clocks: CLOCK_BOOTTIME, else CLOCK_MONOTONIC, and CLOCK_REALTIME. A play
// script may still move them forward for this run.
class SystemDeviceClock : public DeviceClock {
 public:
  std::optional<int64_t> ElapsedRealtimeMs(std::string* error) override;
  int64_t TickCountMs() override;
  int64_t WallClockMs() override;
  void Advance(int64_t ms) override {
    if (ms > 0) advanced_ += ms;
  }

 private:
  int64_t advanced_ = 0;
};

// Clocks that follow the game's unscaled time from fixed starting points, so a headless run or
// a test gives the same times on every machine; a script moves them with Advance.
class SimulatedDeviceClock : public DeviceClock {
 public:
  explicit SimulatedDeviceClock(const Clock& clock) : clock_(clock) {}

  std::optional<int64_t> ElapsedRealtimeMs(std::string* error) override;
  int64_t TickCountMs() override;
  int64_t WallClockMs() override;
  void Advance(int64_t ms) override;

  // The simulated device booted an hour before the run started.
  static constexpr int64_t kBootAtStartMs = 3'600'000;
  // 2026-06-01 12:00:00 UTC.
  static constexpr int64_t kWallAtStartMs = 1'780'315'200'000;
  // Tests: the boot clock call fails with this message while it is set.
  std::optional<std::string> bootClockFailure;
  // Tests: the device restarts, so the boot clock starts again from `ms`.
  void Reboot(int64_t ms) { bootOffset_ = ms - RunMs() - advanced_; }

 private:
  int64_t RunMs() const;
  const Clock& clock_;
  int64_t advanced_ = 0;
  int64_t bootOffset_ = kBootAtStartMs;
};

}  // namespace platform
