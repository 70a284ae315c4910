#pragma once

#include "platform/core/Component.h"

namespace acorn {

// Keeper of the versioned test record. Nothing in play writes that record, so there is nothing
// to set up at start-up.
class DataManager : public platform::Component {
 public:
  void Init();
};

}  // namespace acorn
