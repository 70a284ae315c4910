#include "services/ServiceHub.h"

#include "core/Managers.h"
#include "platform/core/World.h"

namespace acorn {

void ServiceHub::Awake() {
  platform::World& w = world();
  auto log = [&w](const std::string& line) { w.log().Write(line); };
  settings = platform::ServiceSettings::Load(w.persistentDataPath(), log);
  analytics = std::make_shared<platform::LocalAnalyticsService>(
      w.persistentDataPath(), [&w] { return w.deviceClock().WallClockMs(); }, log);
}

ServiceHub* ServiceHub::Of(const platform::World& world) {
  return world.FindObjectOfType<ServiceHub>(true);
}

}  // namespace acorn
