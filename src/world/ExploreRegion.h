#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace acorn {

// A part of the forest named after an achievement of the game service. It exists only for a
// player signed in to that service.
class ExploreRegion : public platform::Component {
 public:
  std::string achieveId;

  void Start() override;

 private:
  platform::Routine WaitForSignIn();
};

}  // namespace acorn
