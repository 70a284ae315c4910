#pragma once

#include <cstdint>

// The enumerations every part of the game shares. Their numbers are stored in save files,
// passed in quest events and used as array indices, so they never change.
namespace acorn {

enum class QuestEvent : int32_t {
  FOOD_EATED = 0,
  AI_KILLED = 1,
  SLEEPED = 2,
  HOUSE_ENTER = 3,
  DROP_IN_HOUSE = 4,
  HAVE_WIFE = 5,
  HAVE_CHILD = 6,
  GOLD_CORN_FINDED = 7,
  TERRITORY_EXPLORED = 8,
  WATER_DRINKED = 9,
  CHILD_GROW_ACTION = 10,
  ICE_CORN_FINDED = 11,
};

enum class SoundIndex : int32_t {
  MENU_CLICK = 0,
  QUEST_NEW = 1,
  QUEST_COMPLETE = 2,
  COLLECT_SINGLE = 3,
  COLLECT_GOLDCORN = 4,
  PLAYER_ATTACK1 = 5,
  PLAYER_ATTACK2 = 6,
  MOUSE_ATTACK1 = 7,
  MOUSE_ATTACK2 = 8,
  MOUSE_DIE = 9,
  SNAKE_ATTACK1 = 10,
  SNAKE_ATTACK2 = 11,
  SNAKE_DIE = 12,
  SQUIRREL_ATTACK1 = 13,
  SQUIRREL_ATTACK2 = 14,
  SQUIRREL_DIE = 15,
  WOLF_ATTACK1 = 16,
  WOLF_ATTACK2 = 17,
  WOLF_DIE = 18,
  BADGER_ATTACK1 = 19,
  BADGER_ATTACK2 = 20,
  BADGER_DIE = 21,
  CHILD_NEED = 22,
  CHILD_CALL = 23,
  DIGGING = 24,
};
constexpr int kSoundCount = 25;

enum class Season : int32_t { SUMMER = 0, WINTER = 1 };
constexpr int kSeasonCount = 2;

enum class AIid : int32_t { MOUSE = 0, SNAKE = 1, SQUIRREL = 2, WOLF = 3, BADGER = 4 };

enum class AIState : int32_t {
  WALKING = 0,
  PURSUIT = 1,
  ATTACK = 2,
  DIE = 3,
  SPAWNING = 4,
  DISABLED = 5,
};

enum class ItemResource : int32_t { BERRY = 0, MUSHROOM = 1, CORN = 2, BAD_FOOD = 10, BRANCH = 11 };

enum class ItemState : int32_t { IDLE = 0, SPAWNING = 1, DISABLED = 2 };

// The value of each action is also the length of its pause in milliseconds.
enum class ActionPauseType : int32_t {
  ATTACK = 300,
  SPECIAL = 500,
  JUMP = 501,
  SLEEP = 1000,
  TAKE_WIFE = 1001,
  TAKE_CHILD = 1002,
  DIE = 1004,
  DIGGING = 1101,
  EAT = 2000,
  DRINKING = 3001,
};

// The value also indexes the special button's pictures. 0 doubles as the idle value.
enum class SpecialButtonState : int32_t {
  DISABLE = 0,
  ENTER_HOME = 0,
  EXIT_HOME = 1,
  SLEEP = 2,
  FAMILY_CREATE = 3,
  DRINK = 4,
  CHILD_CREATE = 5,
  CHILD_EAT = 6,
  SNOW_HEAP = 7,
};

enum class ChildSpecialButtonState : int32_t { DISABLE = -1, CHILD_EAT = 0, CHILD_DRINK = 1 };

enum class ChildNeed : int32_t {
  NONE = -1,
  EAT_ACORN = 0,
  EAT_BERRY = 1,
  EAT_MUSHROOM = 2,
  ATTACK_MOUSE = 3,
  ATTACK_SNAKE = 4,
  ATTACK_BADGER = 5,
  SLEEP = 6,
  DRINK = 7,
};

enum class ChildState : int32_t {
  FOLLOWING = 0,
  BACK_SITTING = 1,
  NEST_SITTING = 2,
  IDLE = 3,
  DISABLED = 4,
  SUMMON = 5,
  RELEASE = 6,
  DISAPPEARING = 7,
  EAT = 8,
  ATTACK = 9,
  DRINK = 10,
};

enum class AchievementsEvent : int32_t {
  FLY_START = 0,
  FLY_END = 1,
  GOLD_CORN = 2,
  FAMILY_CREATED = 3,
  ENEMY_DEFEAT = 4,
  HOUSE_VISITED = 5,
  LEVEL_UP = 6,
  FOOD_EATED = 7,
  REGION_EXPLORED = 8,
  ICE_CORN = 9,
  DIGGED = 10,
  CHILD_GROW = 11,
  WINTER_PASSED = 12,
};

enum class Advice : int32_t {
  Achievements = 0,
  Ads = 1,
  Corns_store = 2,
  Escape = 3,
  Gold_acorn = 4,
  Home_icon = 5,
  Houses = 6,
  Hungry = 7,
  Hunt = 8,
  Mroom_bad = 9,
  Nest_sleep = 10,
  Quest_hlp = 11,
  Settings = 12,
  Tree_climb = 13,
  Wife = 14,
  Wolf = 15,
  Digg = 16,
};

// The preference that holds the advice the next loading screen shows (the season change sets
// the winter's own).
inline constexpr const char* kLoadingAdviceKey = "curAdvice";
constexpr int kAdviceCount = 17;

// Physics layers by number.
namespace Layers {
constexpr int kGround = 8;
constexpr int kCreatures = 9;
constexpr int kTreeCrowns = 10;
constexpr int kMateZone = 13;
constexpr int kClimbableTrunks = 14;
}  // namespace Layers

// "None" throughout the game.
constexpr int kNone = -1;

constexpr int32_t ToInt(auto e) {
  return static_cast<int32_t>(e);
}

}  // namespace acorn
