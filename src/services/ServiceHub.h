#pragma once

#include <memory>

#include "core/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/services/AchievementsService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/LocalPublisherPackage.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/Canvas.h"

namespace acorn {

// The outside services of this build, in one place on the managers object: their settings and
// the local providers that stand in for them. Everything that talks to a service takes it from
// here, so a phone build swaps the providers and nothing else.
class ServiceHub : public platform::Component {
 public:
  platform::ServiceSettings settings;
  std::shared_ptr<platform::AnalyticsService> analytics;
  std::shared_ptr<platform::LocalPublisherPackage> package;
  std::shared_ptr<platform::LocalAchievementsService> achievements;

  // Reads the settings and makes the providers; the scene builder calls it before it hands
  // the providers out, Awake only when nobody did.
  void Open(platform::World& world);
  void Awake() override;
  // Writes the service labels again whenever the game's language changes.
  void Update() override;
  struct Localised {
    platform::ui::WidgetId label;
    int text;  // a ServiceText
  };
  std::vector<Localised> localised;
  platform::ui::Canvas* canvas = nullptr;
  // Applies the settings to the providers (again, after a test changed them).
  void ApplySettings();
  // The game has seen this happen: its achievement unlocks.
  void Achieve(AchievementsEvent event);
  static const char* AchievementId(AchievementsEvent event);
  // The hub of the running game, when the managers object carries one.
  static ServiceHub* Of(const platform::World& world);

 private:
  int shownLanguage_ = -1;
};

}  // namespace acorn
