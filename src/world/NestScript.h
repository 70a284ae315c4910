#pragma once

#include "platform/core/Component.h"

namespace acorn {

// The zone round a nest: a tired player standing in it may lie down to sleep.
class NestScript : public platform::Component {
 public:
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
};

}  // namespace acorn
