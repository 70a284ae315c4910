#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ServiceSettings.h"

namespace acorn {

// The outside services of this build, in one place on the managers object: their settings and
// the local providers that stand in for them. Everything that talks to a service takes it from
// here, so a phone build swaps the providers and nothing else.
class ServiceHub : public platform::Component {
 public:
  platform::ServiceSettings settings;
  std::shared_ptr<platform::AnalyticsService> analytics;

  void Awake() override;
  // The hub of the running game, when the managers object carries one.
  static ServiceHub* Of(const platform::World& world);
};

}  // namespace acorn
