#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace acorn {

class WindowManager;
class PlayerManager;
class QuestManager;
class SoundManager;
class DataManager;
class ChildManager;
class SeasonManager;
class ItemManager;
class SaveManager;
class IQuests;
class ScreenState;
class SeasonState;
class ChildGrowth;
class ItemRecords;

// The registry through which every component reaches the nine long-lived managers. Filled once
// at start-up by Init; the references read as null once the managers object is gone, so a test
// that ends one game and starts another never reaches a dead manager.
class Managers {
 public:
  Managers() = delete;

  static inline glm::vec2 helpVector2{0.0f};
  static inline glm::vec3 helpVector3{0.0f};

  static inline platform::Ref<WindowManager> windowManager;
  static inline platform::Ref<PlayerManager> playerManager;
  static inline platform::Ref<QuestManager> questManager;
  static inline platform::Ref<SoundManager> soundManager;
  static inline platform::Ref<DataManager> dataManager;
  static inline platform::Ref<ChildManager> childManager;
  static inline platform::Ref<SeasonManager> seasonManager;
  static inline platform::Ref<ItemManager> itemManager;
  static inline platform::Ref<SaveManager> saveManager;
  static inline platform::Ref<platform::GameObject> gameObject;
  // Where SendQuestEvent delivers: the quests (the quest manager's spawner), set once they are
  // found.
  static inline platform::Ref<IQuests> quests;
  // The window manager as the play sees it, set as it is initialised.
  static inline platform::Ref<ScreenState> screen;
  // The season manager as the model sees it, set as it is initialised.
  static inline platform::Ref<SeasonState> seasons;
  // The child manager and the item manager as the model sees them, set with their slots.
  static inline platform::Ref<ChildGrowth> children;
  static inline platform::Ref<ItemRecords> items;

  // Marks the managers object to survive scene loads; the start-up scene's wiring then finds
  // and initialises each manager.
  static void Adopt(platform::GameObject& managersObject);
  // Empties the registry (the end of a game in tests).
  static void Clear();
};

}  // namespace acorn
