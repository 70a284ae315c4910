#pragma once

#include "platform/core/Component.h"

namespace acorn {

// Fills the manager registry when the start-up scene's managers object is created, before any
// component of that scene starts: it finds each manager by its object's name, initialises them
// in the fixed order (window, player, quest, sound, data, child, season, item, save), then asks
// for the achievements sign-in. It sits with the scenes because it is the one place that knows
// every manager's class.
class ManagersInitializer : public platform::Component {
 public:
  void Awake() override;
};

}  // namespace acorn
