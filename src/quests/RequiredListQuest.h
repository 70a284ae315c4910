#pragma once

#include <vector>

#include "quests/QuestBase.h"

namespace acorn {

// A quest that opens only once the quests at the positions in `requireComplete` can no longer
// be offered, and from `requiredLevel` on.
class RequiredListQuest : public QuestBase {
 public:
  std::vector<int> requireComplete{0};
  int requiredLevel = 0;

 protected:
  RequiredListQuest(int classId, int level) : QuestBase(classId), requiredLevel(level) {}
  bool RequiredDone() const;
  bool LevelReached() const;
};

}  // namespace acorn
