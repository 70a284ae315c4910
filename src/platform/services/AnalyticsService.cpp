/*
 * Records each custom event in memory and, when there is a data folder, appends it to a file as
 * one JSON line.
 */
#include "platform/services/AnalyticsService.h"

#include "platform/services/Files.h"
#include "platform/services/Json.h"

namespace platform {

LocalAnalyticsService::LocalAnalyticsService(std::string folder,
                                             std::function<int64_t()> wallClockMs,
                                             std::function<void(const std::string&)> log)
    : folder_(std::move(folder)), wallClockMs_(std::move(wallClockMs)), log_(std::move(log)) {}

std::string LocalAnalyticsService::JsonLine(const Event& e) {
  JsonWriter w;
  // The event's numbers sit in their own nested object, so a key such as "time" among them cannot
  // clash with the event's own fields.
  w.BeginObject().Key("name").String(e.name).Key("time").Int(e.timeMs).Key("values").BeginObject();
  for (const auto& [key, value] : e.values)
    w.Key(key).Float(value);
  w.EndObject().EndObject();
  return w.str();
}

void LocalAnalyticsService::SendCustomEvent(const std::string& name, const Values& values) {
  // Without a clock the event is stamped 0.
  Event e{name, wallClockMs_ ? wallClockMs_() : 0, values};
  sent.push_back(e);
  if (folder_.empty()) return;
  // A failed append is logged and not retried; the event stays in the list in memory.
  if (Status s = AppendLines(folder_ + kFileName, JsonLine(e) + "\n"); !s && log_)
    log_(s.error() + " (an analytics event)");
}

}  // namespace platform
