#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/services/AchievementsService.h"

namespace acorn {

// Signs the player in to the achievements-and-leaderboards service at start-up. The menu waits
// for authEnd before it opens.
class GPScript : public platform::Component {
 public:
  bool authenticated = false;  // the last sign-in succeeded
  bool authEnd = false;        // a sign-in request has been issued
  std::shared_ptr<platform::AchievementsService> service =
      std::make_shared<platform::LocalAchievementsService>();

  void Authenticate();

 private:
  void OnSignedIn(bool success);
};

}  // namespace acorn
