#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/SaveFileAccess.h"
#include "platform/core/Component.h"
#include "platform/services/AnalyticsService.h"

namespace acorn {

class DG_FPS;

// Play statistics over a period of 24 hours of wall-clock time: kept across runs in
// "analyticsData.dat", sent once per period as the "Game data" event.
class AnalyticsScript : public platform::Component {
 public:
  int64_t startTimerValue = 0;  // wall-clock ticks of 100 ns
  float sessionTime = 24.0f;    // hours
  platform::Ref<DG_FPS> fpsScript;
  float fpsSummary = 0.0f;
  int fpsCount = 0;
  float minsGame = 0.0f;
  int deaths = 0;
  int foodCollected = 0;
  int adViews = 0;
  int questsCompleted = 0;
  std::shared_ptr<platform::AnalyticsService> service;

  void Start() override;
  void SendAnalytics();
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  static constexpr const char* kEventName = "Game data";
  static constexpr const char* kPrefKey = "Analytics_startTimerValue";

 private:
  SaveFileAccess* Files();

  std::optional<SaveFileAccess> files_;
};

}  // namespace acorn
