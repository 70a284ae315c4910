#pragma once

// The records the game keeps in its save files, member for member as the files hold them.
// Each game class aliases its record under its own name (PlayerManager::SaveData and so on);
// the names written into the files are the .NET nested names ("PlayerManager+SaveData").

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/serialization/Result.h"

namespace acorn {

// One member of a save record: the name the file gives it and where the record keeps it.
template <class Record, class Member>
struct SaveField {
  std::string_view name;
  Member Record::*member;
};
// Spelled out for compilers without deduction for aggregates (the web build's clang 14).
template <class Record, class Member>
SaveField(std::string_view, Member Record::*) -> SaveField<Record, Member>;

// Every record class of every file is written under this one library.
inline constexpr std::string_view kSaveLibraryName =
    "AcornHollow, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// "PlayerManager+HouseData": one house of the player, a value record.
struct PlayerManagerHouseData {
  int32_t houseId = 0;  // never filled: houses are matched by their place in the array
  int32_t curFood = 0;
  int32_t maxFood = 0;
  int32_t curNest = 0;
  int32_t completeNest = 0;
  bool haveNest = false;
  int32_t nestDurability = 0;
  bool isVisited = false;

  static constexpr std::string_view kClassName = "PlayerManager+HouseData";
  static constexpr bool kValueType = true;
  // The members as the file holds them, in order: the one list the writers and readers use.
  static constexpr auto Fields() {
    using R = PlayerManagerHouseData;
    return std::tuple{
        SaveField{"houseId", &R::houseId},
        SaveField{"curFood", &R::curFood},
        SaveField{"maxFood", &R::maxFood},
        SaveField{"curNest", &R::curNest},
        SaveField{"completeNest", &R::completeNest},
        SaveField{"haveNest", &R::haveNest},
        SaveField{"nestDurability", &R::nestDurability},
        SaveField{"isVisited", &R::isVisited},
    };
  }

  bool operator==(const PlayerManagerHouseData&) const = default;
};

// "PlayerManager+SaveData": the root of "data.dat".
struct PlayerManagerSaveData {
  int32_t curHealth = 0;  // percent of maxHealth
  int32_t maxHealth = 0;
  bool isDead = false;
  int32_t curHungry = 0;
  int32_t maxHungry = 0;
  int32_t curSleep = 0;
  int32_t maxSleep = 0;
  int32_t curExp = 0;
  int32_t maxExp = 0;
  int64_t totalExp = 0;
  int32_t level = 0;
  bool thirsty = false;
  bool sleeping = false;
  int32_t lastHouseId = 0;
  float savePosX = 0;
  float savePosY = 0;
  float savePosZ = 0;
  bool haveSavePos = false;
  bool haveWife = false;
  bool haveKid = false;
  int32_t familyHouseId = 0;
  std::optional<std::vector<PlayerManagerHouseData>> houses;
  int32_t totalCornAmount = 0;
  int32_t totalCornForGame = 0;
  std::optional<std::vector<bool>> goldCornsState;
  int32_t curGoldCorns = 0;
  int32_t maxGoldCorns = 30;
  int32_t curQuestId = -1;
  int32_t curQuestProgress = 0;
  int32_t neededQuestProgress = 0;
  bool adPause = false;
  int64_t startPauseSystemTime = 0;
  int32_t timeFromSpawnAd = 0;
  int32_t adPoints = 0;
  bool adEnable = false;
  int64_t rewardedStartTimer = 0;
  bool rewardedEnable = false;
  float curViewDistance = 0;
  int32_t curLanguage = 0;
  int32_t curGraphic = 0;
  float curUIScale = 0;
  float curSound = 0;
  int32_t curSkinSelected = 0;
  std::optional<std::vector<bool>> productState;
  std::optional<std::vector<std::optional<std::string>>> productName;

  static constexpr std::string_view kClassName = "PlayerManager+SaveData";
  static constexpr bool kValueType = false;
  // The members as the file holds them, in order: the one list the writers and readers use.
  static constexpr auto Fields() {
    using R = PlayerManagerSaveData;
    return std::tuple{
        SaveField{"curHealth", &R::curHealth},
        SaveField{"maxHealth", &R::maxHealth},
        SaveField{"isDead", &R::isDead},
        SaveField{"curHungry", &R::curHungry},
        SaveField{"maxHungry", &R::maxHungry},
        SaveField{"curSleep", &R::curSleep},
        SaveField{"maxSleep", &R::maxSleep},
        SaveField{"curExp", &R::curExp},
        SaveField{"maxExp", &R::maxExp},
        SaveField{"totalExp", &R::totalExp},
        SaveField{"level", &R::level},
        SaveField{"thirsty", &R::thirsty},
        SaveField{"sleeping", &R::sleeping},
        SaveField{"lastHouseId", &R::lastHouseId},
        SaveField{"savePosX", &R::savePosX},
        SaveField{"savePosY", &R::savePosY},
        SaveField{"savePosZ", &R::savePosZ},
        SaveField{"haveSavePos", &R::haveSavePos},
        SaveField{"haveWife", &R::haveWife},
        SaveField{"haveKid", &R::haveKid},
        SaveField{"familyHouseId", &R::familyHouseId},
        SaveField{"houses", &R::houses},
        SaveField{"totalCornAmount", &R::totalCornAmount},
        SaveField{"totalCornForGame", &R::totalCornForGame},
        SaveField{"goldCornsState", &R::goldCornsState},
        SaveField{"curGoldCorns", &R::curGoldCorns},
        SaveField{"maxGoldCorns", &R::maxGoldCorns},
        SaveField{"curQuestId", &R::curQuestId},
        SaveField{"curQuestProgress", &R::curQuestProgress},
        SaveField{"neededQuestProgress", &R::neededQuestProgress},
        SaveField{"adPause", &R::adPause},
        SaveField{"startPauseSystemTime", &R::startPauseSystemTime},
        SaveField{"timeFromSpawnAd", &R::timeFromSpawnAd},
        SaveField{"adPoints", &R::adPoints},
        SaveField{"adEnable", &R::adEnable},
        SaveField{"rewardedStartTimer", &R::rewardedStartTimer},
        SaveField{"rewardedEnable", &R::rewardedEnable},
        SaveField{"curViewDistance", &R::curViewDistance},
        SaveField{"curLanguage", &R::curLanguage},
        SaveField{"curGraphic", &R::curGraphic},
        SaveField{"curUIScale", &R::curUIScale},
        SaveField{"curSound", &R::curSound},
        SaveField{"curSkinSelected", &R::curSkinSelected},
        SaveField{"productState", &R::productState},
        SaveField{"productName", &R::productName},
    };
  }

  bool operator==(const PlayerManagerSaveData&) const = default;
};

// "SeasonManager+Season". Any Int32 a file holds is kept; the season manager checks it.
enum class SeasonManagerSeason : int32_t { SUMMER = 0, WINTER = 1 };

// "ItemManager+SaveDataClass": the winter scene's dropped items, ice acorns and snow heaps.
struct ItemManagerSaveDataClass {
  std::optional<std::vector<bool>> isItemExists;
  std::optional<std::vector<bool>> isIceCornPicked;
  int32_t curDigged = 0;

  static constexpr std::string_view kClassName = "ItemManager+SaveDataClass";
  static constexpr bool kValueType = false;
  // The members as the file holds them, in order: the one list the writers and readers use.
  static constexpr auto Fields() {
    using R = ItemManagerSaveDataClass;
    return std::tuple{
        SaveField{"isItemExists", &R::isItemExists},
        SaveField{"isIceCornPicked", &R::isIceCornPicked},
        SaveField{"curDigged", &R::curDigged},
    };
  }

  bool operator==(const ItemManagerSaveDataClass&) const = default;
};

// "ChildManager+SaveDataClass": the child's growth.
struct ChildManagerSaveDataClass {
  int32_t childStage = 0;
  float curScale = 0;
  float curStageProgressValue = 0;

  static constexpr std::string_view kClassName = "ChildManager+SaveDataClass";
  static constexpr bool kValueType = false;
  // The members as the file holds them, in order: the one list the writers and readers use.
  static constexpr auto Fields() {
    using R = ChildManagerSaveDataClass;
    return std::tuple{
        SaveField{"childStage", &R::childStage},
        SaveField{"curScale", &R::curScale},
        SaveField{"curStageProgressValue", &R::curStageProgressValue},
    };
  }

  bool operator==(const ChildManagerSaveDataClass&) const = default;
};

// "SeasonManager+SaveDataClass": the season and its timer.
struct SeasonManagerSaveDataClass {
  SeasonManagerSeason curSeason = SeasonManagerSeason::SUMMER;
  SeasonManagerSeason nextSeason = SeasonManagerSeason::SUMMER;
  float curSeason_Cooldown_Mins = 0;

  static constexpr std::string_view kClassName = "SeasonManager+SaveDataClass";
  static constexpr bool kValueType = false;
  // The members as the file holds them, in order: the one list the writers and readers use.
  static constexpr auto Fields() {
    using R = SeasonManagerSaveDataClass;
    return std::tuple{
        SaveField{"curSeason", &R::curSeason},
        SaveField{"nextSeason", &R::nextSeason},
        SaveField{"curSeason_Cooldown_Mins", &R::curSeason_Cooldown_Mins},
    };
  }

  bool operator==(const SeasonManagerSaveDataClass&) const = default;
};

// "SaveManager+SaveDataClass": the root of "ManagersData.dat"; any part may be missing.
struct SaveManagerSaveDataClass {
  std::optional<ItemManagerSaveDataClass> itemManagerData;
  std::optional<ChildManagerSaveDataClass> childManagerData;
  std::optional<SeasonManagerSaveDataClass> seasonManagerData;

  static constexpr std::string_view kClassName = "SaveManager+SaveDataClass";
  static constexpr bool kValueType = false;
  // The members as the file holds them, in order: the one list the writers and readers use.
  static constexpr auto Fields() {
    using R = SaveManagerSaveDataClass;
    return std::tuple{
        SaveField{"itemManagerData", &R::itemManagerData},
        SaveField{"childManagerData", &R::childManagerData},
        SaveField{"seasonManagerData", &R::seasonManagerData},
    };
  }

  bool operator==(const SaveManagerSaveDataClass&) const = default;
};

// "AnalyticsScript+AnalyticsData": the root of "analyticsData.dat".
struct AnalyticsScriptAnalyticsData {
  int64_t startTimerValue = 0;
  float fpsSummary = 0;
  int32_t fpsCount = 0;
  float minsGame = 0;
  int32_t deaths = 0;
  int32_t foodCollected = 0;
  int32_t adViews = 0;
  int32_t questsCompleted = 0;

  static constexpr std::string_view kClassName = "AnalyticsScript+AnalyticsData";
  static constexpr bool kValueType = false;
  // The members as the file holds them, in order: the one list the writers and readers use.
  static constexpr auto Fields() {
    using R = AnalyticsScriptAnalyticsData;
    return std::tuple{
        SaveField{"startTimerValue", &R::startTimerValue},
        SaveField{"fpsSummary", &R::fpsSummary},
        SaveField{"fpsCount", &R::fpsCount},
        SaveField{"minsGame", &R::minsGame},
        SaveField{"deaths", &R::deaths},
        SaveField{"foodCollected", &R::foodCollected},
        SaveField{"adViews", &R::adViews},
        SaveField{"questsCompleted", &R::questsCompleted},
    };
  }

  bool operator==(const AnalyticsScriptAnalyticsData&) const = default;
};

std::vector<uint8_t> EncodePlayerSave(const PlayerManagerSaveData& record);
platform::Result<PlayerManagerSaveData> DecodePlayerSave(std::span<const uint8_t> bytes);

// The two ways of "data.dat", held to each other by the tests and the fuzzer: straight from and
// into the record (what EncodePlayerSave and DecodePlayerSave use first), and through the object
// tree (the reader of every other layout and of damaged files). DecodeDirect gives nothing for a
// file it does not take; whatever it takes, DecodeByTree takes too, with the same record.
namespace player_save_paths {
std::vector<uint8_t> EncodeDirect(const PlayerManagerSaveData& record);
std::vector<uint8_t> EncodeByTree(const PlayerManagerSaveData& record);
std::optional<PlayerManagerSaveData> DecodeDirect(std::span<const uint8_t> bytes);
platform::Result<PlayerManagerSaveData> DecodeByTree(std::span<const uint8_t> bytes);
}  // namespace player_save_paths

std::vector<uint8_t> EncodeManagersSave(const SaveManagerSaveDataClass& record);
platform::Result<SaveManagerSaveDataClass> DecodeManagersSave(std::span<const uint8_t> bytes);

std::vector<uint8_t> EncodeAnalyticsSave(const AnalyticsScriptAnalyticsData& record);
platform::Result<AnalyticsScriptAnalyticsData> DecodeAnalyticsSave(std::span<const uint8_t> bytes);

}  // namespace acorn
