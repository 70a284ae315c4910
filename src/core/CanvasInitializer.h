#pragma once

#include "platform/core/Component.h"

namespace acorn {

// Runs the one-time set-up of every widget under its object that asks for one.
class CanvasInitializer : public platform::Component {
 public:
  void Awake() override;
};

}  // namespace acorn
