#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The engine's analytics: one custom event with a name and numbers under string keys, in the
// order given.
class AnalyticsService {
 public:
  using Values = std::vector<std::pair<std::string, double>>;
  virtual ~AnalyticsService() = default;
  virtual void SendCustomEvent(const std::string& name, const Values& values) = 0;
};

// The desktop provider: every event becomes one JSON line in "analytics.jsonl" in the data
// folder (name, wall-clock time, keys and numbers). Nothing leaves the machine.
class LocalAnalyticsService : public AnalyticsService {
 public:
  struct Event {
    std::string name;
    int64_t timeMs;
    Values values;
  };
  // Without a folder the events are only kept in memory.
  LocalAnalyticsService(std::string folder, std::function<int64_t()> wallClockMs,
                        std::function<void(const std::string&)> log);

  void SendCustomEvent(const std::string& name, const Values& values) override;
  static std::string JsonLine(const Event& event);

  std::vector<Event> sent;
  static constexpr const char* kFileName = "analytics.jsonl";

 private:
  std::string folder_;
  std::function<int64_t()> wallClockMs_;
  std::function<void(const std::string&)> log_;
};

}  // namespace platform
