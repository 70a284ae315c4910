#pragma once

#include "platform/core/Component.h"

namespace acorn {

// Writes and reads the managers' save file and hands its sub-records to their owners.
class SaveManager : public platform::Component {
 public:
  void Init();
};

}  // namespace acorn
