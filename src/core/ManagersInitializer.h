#pragma once

#include "platform/core/Component.h"

namespace acorn {

// Fills the manager registry when the start-up scene's managers object is created, before any
// component of that scene starts.
class ManagersInitializer : public platform::Component {
 public:
  void Awake() override;
};

}  // namespace acorn
