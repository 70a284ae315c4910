#pragma once

#include "platform/core/Component.h"

namespace acorn {

// Owner of the quest spawner and the list of quests.
class QuestManager : public platform::Component {
 public:
  void Init();
};

}  // namespace acorn
