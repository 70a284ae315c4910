#pragma once

// Save files as the game writes them, and the worst files a hostile hand can fit under the size
// caps: each one aims at a way a reader could build far more than the file holds (many tiny
// records, arrays whose length is cheap to write, one text copied through many references, the
// longest declared lengths). Shared by the memory test and the memory benchmark.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveFileStore.h"
#include "core/SaveRecords.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/services/Files.h"
#include "platform/services/Prefs.h"

namespace acorn::hostile {

enum class FileKind { Player, Managers, Preferences };

struct HostileFile {
  std::string name;
  FileKind kind;
  std::vector<uint8_t> bytes;
  // What a reader must say when it refuses the file; empty when the file must decode.
  std::string refusal;
};

// A player who has played a while: ten houses, all thirty golden acorns, settings chosen.
inline PlayerManagerSaveData RealPlayer() {
  PlayerManagerSaveData d;
  d.curHealth = 80;
  d.maxHealth = 140;
  d.curHungry = 55;
  d.maxHungry = 100;
  d.curSleep = 70;
  d.maxSleep = 100;
  d.curExp = 35;
  d.maxExp = 180;
  d.totalExp = 2400;
  d.level = 6;
  d.lastHouseId = 3;
  d.savePosX = 12.25f;
  d.savePosY = 3.5f;
  d.savePosZ = -40.75f;
  d.haveSavePos = true;
  d.haveWife = true;
  d.familyHouseId = 2;
  d.houses.emplace();
  for (int i = 0; i < 10; ++i) {
    d.houses->push_back({0, i * 10, 100, i % 4, 5, i % 2 == 0, 100 - i, i % 3 == 0});
  }
  d.totalCornAmount = 1234;
  d.totalCornForGame = 560;
  d.goldCornsState.emplace();
  for (int i = 0; i < 30; ++i)
    d.goldCornsState->push_back(i % 3 == 0);
  d.curGoldCorns = 10;
  d.curQuestId = 7;
  d.curQuestProgress = 2;
  d.neededQuestProgress = 10;
  d.startPauseSystemTime = 637000000000000000LL;
  d.adPoints = 42;
  d.adEnable = true;
  d.rewardedEnable = true;
  d.curViewDistance = 0.75f;
  d.curLanguage = 1;
  d.curGraphic = 2;
  d.curUIScale = 1.0f;
  d.curSound = 0.5f;
  d.curSkinSelected = 3;
  return d;
}

// The winter forest's dropped items and ice acorns, a child half grown, winter in its seventh
// minute.
inline SaveManagerSaveDataClass RealManagers() {
  SaveManagerSaveDataClass d;
  auto& items = d.itemManagerData.emplace();
  items.isItemExists.emplace(120, true);
  items.isIceCornPicked.emplace(20, false);
  (*items.isIceCornPicked)[4] = true;
  items.curDigged = 3;
  d.childManagerData = ChildManagerSaveDataClass{2, 0.6f, 0.25f};
  d.seasonManagerData =
      SeasonManagerSaveDataClass{SeasonManagerSeason::WINTER, SeasonManagerSeason::SUMMER, 7.0f};
  return d;
}

inline std::vector<uint8_t> Text(std::string_view text) {
  return {text.begin(), text.end()};
}

inline std::vector<uint8_t> RealPreferences() {
  std::map<std::string, int, std::less<>> values;
  for (const char* key : {"language", "graphics", "uiScale", "sound", "viewDistance", "skin",
                          "tutorialSeen", "questHelpSeen", "adsConsent", "firstStart"})
    values[key] = static_cast<int>(values.size()) * 7;
  return Text(platform::Prefs::Serialize(values));
}

// --- bytes ---

inline void Put8(std::vector<uint8_t>& out, uint8_t v) {
  out.push_back(v);
}

inline void Put32(std::vector<uint8_t>& out, int32_t v) {
  uint8_t b[4];
  std::memcpy(b, &v, 4);
  out.insert(out.end(), b, b + 4);
}

inline void PutText(std::vector<uint8_t>& out, std::string_view text) {
  uint32_t length = static_cast<uint32_t>(text.size());
  while (length >= 0x80) {
    out.push_back(static_cast<uint8_t>(length | 0x80));
    length >>= 7;
  }
  out.push_back(static_cast<uint8_t>(length));
  out.insert(out.end(), text.begin(), text.end());
}

// A message with records added before its end record, as many as fit in `limit` bytes; each
// record is made by `record(id)` with a fresh object id.
template <class Record>
std::vector<uint8_t> Padded(std::vector<uint8_t> message, size_t limit, Record record) {
  message.pop_back();  // the end record
  for (int32_t id = 1000;; ++id) {
    const std::vector<uint8_t> next = record(id);
    if (message.size() + next.size() + 1 > limit) break;
    message.insert(message.end(), next.begin(), next.end());
  }
  message.push_back(11);
  return message;
}

// Where `pattern` starts in `bytes`.
inline size_t Find(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& pattern) {
  const auto it = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  return static_cast<size_t>(it - bytes.begin());
}

// A name as the format writes it: its length byte (names here are short), then its bytes.
inline std::vector<uint8_t> Name(std::string_view name) {
  std::vector<uint8_t> out;
  PutText(out, name);
  return out;
}

// The message with an empty string no member refers to: the straight reader of "data.dat"
// leaves it, so the object tree reads it all.
inline std::vector<uint8_t> WithUnusedString(std::vector<uint8_t> message) {
  message.pop_back();
  message.insert(message.end(), {6, 0xE8, 3, 0, 0, 0, 11});
  return message;
}

// The players' file with `count` houses.
inline std::vector<uint8_t> PlayerWithHouses(int count) {
  PlayerManagerSaveData d = RealPlayer();
  d.houses.emplace(static_cast<size_t>(count),
                   PlayerManagerHouseData{0, 1, 2, 3, 4, true, 5, false});
  return EncodePlayerSave(d);
}

// Most houses a file under `limit` bytes holds (a house is 35 bytes: a 9-byte class record
// naming the first one's class, and its members).
inline int MostHouses(size_t limit) {
  const size_t base = PlayerWithHouses(1).size();
  return static_cast<int>((limit - base) / 35);
}

inline std::vector<HostileFile> Files() {
  const size_t cap = kMaxSaveFileSize;
  std::vector<HostileFile> files;
  const std::vector<uint8_t> player = EncodePlayerSave(RealPlayer());
  const std::vector<uint8_t> managers = EncodeManagersSave(RealManagers());
  files.push_back({"real data.dat", FileKind::Player, player, ""});
  files.push_back(
      {"real data.dat, read as a tree", FileKind::Player, WithUnusedString(player), ""});
  files.push_back({"real ManagersData.dat", FileKind::Managers, managers, ""});
  files.push_back({"real preferences", FileKind::Preferences, RealPreferences(), ""});

  // Empty strings: six bytes a record.
  files.push_back({"data.dat of empty strings", FileKind::Player,
                   Padded(player, cap,
                          [](int32_t id) {
                            std::vector<uint8_t> r{6};
                            Put32(r, id);
                            Put8(r, 0);
                            return r;
                          }),
                   "more than 128 records"});
  // String arrays of nulls: the longest array in fourteen bytes, again and again.
  files.push_back({"data.dat of null string arrays", FileKind::Player,
                   Padded(player, cap,
                          [](int32_t id) {
                            std::vector<uint8_t> r{17};
                            Put32(r, id);
                            Put32(r, platform::kNrbfMaxStringArrayLength);
                            Put8(r, 14);
                            Put32(r, platform::kNrbfMaxStringArrayLength);
                            return r;
                          }),
                   "items in all"});
  // One long name and the longest string array of references to it, all in one file.
  {
    PlayerManagerSaveData d = RealPlayer();
    const size_t items = 1024;
    const size_t room = cap - player.size() - 64 - 5 * items;
    d.productName.emplace(items, std::string(room, 'x'));
    files.push_back({"data.dat of one text referenced by every item", FileKind::Player,
                     EncodePlayerSave(d), "give more text than the"});
  }
  // The houses array says it holds as many houses as its bytes could (nine bytes each), but
  // holds only what fits.
  {
    std::vector<uint8_t> bytes = PlayerWithHouses(MostHouses(cap));
    // BinaryArray: type, id, array kind, rank, length, the item kind (a class) and its name.
    std::vector<uint8_t> itemType{4};
    const std::vector<uint8_t> name = Name("PlayerManager+HouseData");
    itemType.insert(itemType.end(), name.begin(), name.end());
    const size_t lengthAt = Find(bytes, itemType) - 4;
    const int32_t longest = static_cast<int32_t>((bytes.size() - lengthAt - 4) / 9);
    std::memcpy(bytes.data() + lengthAt, &longest, 4);
    files.push_back({"data.dat whose houses array says it is longest", FileKind::Player,
                     std::move(bytes), "bytes left can hold"});
  }
  files.push_back(
      {"data.dat of 64 KiB of houses", FileKind::Player, PlayerWithHouses(MostHouses(cap)), ""});
  // The same houses, held by the object tree.
  files.push_back({"data.dat of 64 KiB of houses, read as a tree", FileKind::Player,
                   WithUnusedString(PlayerWithHouses(MostHouses(cap - 6))), ""});
  // Copies of the root object, nine bytes of class record each and its 153 bytes of members.
  {
    const std::vector<uint8_t> empty = EncodePlayerSave(PlayerManagerSaveData{});
    const std::vector<uint8_t> members(empty.end() - 1 - 153, empty.end() - 1);
    files.push_back({"data.dat of root objects", FileKind::Player,
                     Padded(player, cap,
                            [&](int32_t id) {
                              std::vector<uint8_t> r{1};
                              Put32(r, id);
                              Put32(r, 1);
                              r.insert(r.end(), members.begin(), members.end());
                              return r;
                            }),
                     "more than 128 records"});
  }

  // The smallest objects of the managers' file: the root's class with three nulls.
  files.push_back({"ManagersData.dat of empty roots", FileKind::Managers,
                   Padded(managers, cap,
                          [](int32_t id) {
                            std::vector<uint8_t> r{1};
                            Put32(r, id);
                            Put32(r, 1);
                            r.insert(r.end(), {10, 10, 10});
                            return r;
                          }),
                   "more than 128 records"});
  files.push_back({"ManagersData.dat of one-item bool arrays", FileKind::Managers,
                   Padded(managers, cap,
                          [](int32_t id) {
                            std::vector<uint8_t> r{15};
                            Put32(r, id);
                            Put32(r, 1);
                            r.insert(r.end(), {1, 0});
                            return r;
                          }),
                   "more than 128 records"});
  // One unused array of season values, thirteen bytes each, as long as the file allows.
  {
    std::vector<uint8_t> bytes = managers;
    // The season's class record is the one after its owner's members: its id names it.
    std::vector<uint8_t> record{5, 0, 0, 0, 0};
    const std::vector<uint8_t> name = Name("SeasonManager+Season");
    record.insert(record.end(), name.begin(), name.end());
    size_t at = 0;
    for (int32_t id = -1; id > -16; --id) {
      std::memcpy(record.data() + 1, &id, 4);
      at = Find(bytes, record);
      if (at < bytes.size()) break;
    }
    int32_t metadataId = 0;
    std::memcpy(&metadataId, bytes.data() + at + 1, 4);
    bytes.pop_back();
    std::vector<uint8_t> header{7};
    Put32(header, 1000);
    Put8(header, 0);
    Put32(header, 1);
    const size_t count = (cap - bytes.size() - 64) / 13;
    Put32(header, static_cast<int32_t>(count));
    Put8(header, 4);
    PutText(header, "SeasonManager+Season");
    Put32(header, 2);
    bytes.insert(bytes.end(), header.begin(), header.end());
    for (size_t i = 0; i < count; ++i) {
      Put8(bytes, 1);
      Put32(bytes, -2000 - static_cast<int32_t>(i));
      Put32(bytes, metadataId);
      Put32(bytes, 1);
    }
    bytes.push_back(11);
    files.push_back(
        {"ManagersData.dat of 64 KiB of season values", FileKind::Managers, std::move(bytes), ""});

    // The same, each value carrying a class record of its own (44 bytes: type, id, name, one
    // member's name and type, library) instead of naming the first one's.
    std::vector<uint8_t> own = managers;
    const std::vector<uint8_t> classRecord(managers.begin() + at, managers.begin() + at + 44);
    own.pop_back();
    const auto ownCount = static_cast<int32_t>((cap - own.size() - 64) / 48);
    std::memcpy(header.data() + 10, &ownCount, 4);
    own.insert(own.end(), header.begin(), header.end());
    for (int32_t i = 0; i < ownCount; ++i) {
      own.insert(own.end(), classRecord.begin(), classRecord.end());
      const int32_t id = -2000 - i;
      std::memcpy(own.data() + own.size() - 43, &id, 4);
      Put32(own, 1);
    }
    own.push_back(11);
    files.push_back({"ManagersData.dat of season values with class records of their own",
                     FileKind::Managers, std::move(own), ""});
  }

  // Preferences: as many keys as the cap holds, and one key as long as the cap.
  {
    std::string text = "acorn-hollow preferences 1\n";
    size_t keys = 0;
    while (text.size() + 32 < platform::Prefs::kMaxFileSize) {
      text += "0\tk" + std::to_string(keys++) + "\n";
    }
    text += "end " + std::to_string(keys) + "\n";
    files.push_back({"preferences of the most keys", FileKind::Preferences, Text(text),
                     "not a valid preferences file"});
    std::string one = "acorn-hollow preferences 1\n0\t";
    one += std::string(platform::Prefs::kMaxFileSize - one.size() - 16, 'k');
    one += "\nend 1\n";
    files.push_back({"preferences of one long key", FileKind::Preferences, Text(one), ""});
  }
  return files;
}

// Puts a preferences file where the store looks for it in `folder` (ending in a separator),
// with nothing else there; the save files are read from memory.
inline void Prepare(const HostileFile& file, const std::string& folder) {
  if (file.kind != FileKind::Preferences) return;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  platform::WriteFileDurably(folder + platform::Prefs::kFileName,
                             std::span<const uint8_t>(file.bytes));
}

// Reads a file as the game does: empty when it was taken, else why it was refused.
struct Outcome {
  bool taken = false;
  std::string message;
};

inline Outcome Read(const HostileFile& file, const std::string& folder) {
  switch (file.kind) {
    case FileKind::Player: {
      auto record = DecodePlayerSave(file.bytes);
      return {record.ok(), record.ok() ? std::string() : record.error()};
    }
    case FileKind::Managers: {
      auto record = DecodeManagersSave(file.bytes);
      return {record.ok(), record.ok() ? std::string() : record.error()};
    }
    case FileKind::Preferences: {
      Outcome outcome{true, {}};
      platform::Prefs prefs;
      prefs.Open(folder, [&](const std::string& line) {
        outcome.taken = false;
        outcome.message += line;
      });
      return outcome;
    }
  }
  return {};
}

}  // namespace acorn::hostile
