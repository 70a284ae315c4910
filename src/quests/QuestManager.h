#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "quests/IQuest.h"

namespace acorn {

class QuestSpawner;

// The list of quests by position. A running quest is a fresh copy of the template at its
// position; a second, never-started instance at the same position answers whether the quest may
// be offered now. Position 0 is FindHome (many quests wait until it can no longer be offered,
// that is until the player has a house) and position 6 is WifeQuest (the mate asks it).
class QuestManager : public platform::Component {
 public:
  static constexpr int kFindHomePosition = 0;
  static constexpr int kWifeQuestPosition = 6;

  std::vector<platform::Ref<platform::GameObject>> questPrefabs;
  std::vector<platform::Ref<platform::GameObject>> questHelpersObj;
  std::vector<IQuest*> questHelpers;  // built by Init from questHelpersObj, same order
  platform::Ref<QuestSpawner> questSpawner;
  // Set by whoever shows the quests (the HUD), called at the end of Init with the spawner.
  struct Links {
    std::function<void(QuestSpawner&)> spawnerReady;
  } links;

  void Init();

  int Count() const { return static_cast<int>(questHelpers.size()); }
  // The availability test of the quest at `position`; false for a position outside the list.
  bool IsSatisfies(int position) const;
  // True while the player has no house yet: the gate of most quests.
  bool NoHouseYet() const { return IsSatisfies(kFindHomePosition); }
};

}  // namespace acorn
