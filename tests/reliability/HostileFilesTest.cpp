// Damaged and hostile save and preference files, a table of them over real files: whatever is
// found under a file's name, the game starts, says so in a line naming the file, keeps what it
// found aside, falls back to the good backup and never writes over that backup.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "KillHarness.h"
#include "TempFolder.h"
#include "core/SaveFileStore.h"
#include "core/SaveRecords.h"
#include "platform/serialization/Sha1.h"
#include "platform/services/Prefs.h"

namespace acorn::testing {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

struct Variant {
  std::string name;
  Bytes bytes;
  bool mayStillRead;  // a change inside a value may leave a file that reads as another save
};

// Every damage a file of `good` bytes can suffer that we try: empty, cut at every 64 bytes, each
// byte turned over, a huge or a negative count written at every offset (wherever a length or a
// count sits, one of these hits it), and every name in the file spelled wrong.
std::vector<Variant> Damages(const Bytes& good) {
  std::vector<Variant> out;
  out.push_back({"empty", {}, false});
  for (size_t n = 64; n < good.size(); n += 64)
    out.push_back({"cut at " + std::to_string(n), Bytes(good.begin(), good.begin() + n), false});
  out.push_back({"the last byte missing", Bytes(good.begin(), good.end() - 1), false});
  for (size_t i = 0; i < good.size(); ++i) {
    Bytes b = good;
    b[i] ^= 0xFF;
    out.push_back({"byte " + std::to_string(i) + " turned over", b, true});
  }
  for (uint32_t value : {0x7FFFFFFFu, 0xFFFFFFFFu, 0x00100000u}) {
    for (size_t i = 0; i + 4 <= good.size(); ++i) {
      Bytes b = good;
      std::memcpy(&b[i], &value, 4);
      out.push_back({"count " + std::to_string(value) + " at " + std::to_string(i), b, true});
    }
  }
  // The file's names: runs of letters after a length byte that matches them.
  for (size_t i = 0; i + 1 < good.size(); ++i) {
    const size_t length = good[i];
    if (length < 3 || i + 1 + length > good.size()) continue;
    bool name = true;
    for (size_t k = i + 1; k <= i + length && name; ++k)
      name = std::isprint(good[k]);
    if (!name || std::string(good.begin() + i + 1, good.begin() + i + 1 + length) == "skin")
      continue;  // "skin" is a value of ours, not a name of the format
    Bytes b = good;
    b[i + 1] = b[i + 1] == 'Q' ? 'X' : 'Q';
    out.push_back({"name at " + std::to_string(i) + " misspelt", b, false});
  }
  return out;
}

PlayerManagerSaveData PlayerAt(int level) {
  PlayerManagerSaveData d;
  d.level = level;
  d.totalExp = 100 * level;
  d.maxHungry = d.maxSleep = 100;
  d.curHungry = d.curSleep = 60;
  d.curHealth = 100;
  d.houses = {{{0, 3, 100, 0, 5, false, 0, true}, {0, 1, 100, 2, 5, true, 40, true}}};
  d.goldCornsState = std::vector<bool>(30, false);
  d.productState = std::vector<bool>(8, false);
  d.productName = std::vector<std::optional<std::string>>(8, std::string("skin"));
  return d;
}

SaveManagerSaveDataClass ManagersAt(int dug) {
  SaveManagerSaveDataClass r;
  r.itemManagerData =
      ItemManagerSaveDataClass{std::vector<bool>(20, true), std::vector<bool>(5, false), dug};
  r.childManagerData = ChildManagerSaveDataClass{1, 0.5f, 3.0f};
  r.seasonManagerData =
      SeasonManagerSaveDataClass{SeasonManagerSeason::WINTER, SeasonManagerSeason::SUMMER, 2};
  return r;
}

Bytes DigestOf(const Bytes& bytes) {
  const platform::Sha1Digest d = platform::Sha1(bytes);
  return Bytes(d.begin(), d.end());
}

// One kind of save file: how to write a good one and how the store loads it.
struct SaveKind {
  const char* name;
  const char* file;
  Bytes (*encode)(int level);
  // Writes `bytes` as the main file (for the player with a digest that matches, so the reader
  // itself meets the damage).
  void (*place)(const fs::path& dir, const Bytes& bytes);
  // The level the store loads, or -1 for none; the outcome.
  int (*load)(SaveFileStore& store, SaveLoadOutcome* outcome);
  bool (*save)(SaveFileStore& store, int level);
};

AnalyticsScriptAnalyticsData StatsAt(int deaths) {
  return {638400000000000000LL, 1200.5f, 20, 35.25f, deaths, 140, 3, 6};
}

const SaveKind kKinds[] = {
    {"player", "data.dat", [](int level) { return EncodePlayerSave(PlayerAt(level)); },
     [](const fs::path& dir, const Bytes& bytes) {
       WriteAll(dir / "data.dat", bytes);
       WriteAll(dir / "check.dat", DigestOf(bytes));
     },
     [](SaveFileStore& store, SaveLoadOutcome* outcome) {
       PlayerSaveLoad load = store.LoadPlayer(true);
       *outcome = load.outcome;
       return load.record ? load.record->level : -1;
     },
     [](SaveFileStore& store, int level) { return store.SavePlayer(PlayerAt(level), true); }},
    {"managers", "ManagersData.dat", [](int dug) { return EncodeManagersSave(ManagersAt(dug)); },
     [](const fs::path& dir, const Bytes& bytes) { WriteAll(dir / "ManagersData.dat", bytes); },
     [](SaveFileStore& store, SaveLoadOutcome* outcome) {
       ManagersSaveLoad load = store.LoadManagers();
       *outcome = load.outcome;
       return load.record && load.record->itemManagerData ? load.record->itemManagerData->curDigged
                                                          : -1;
     },
     [](SaveFileStore& store, int dug) { return store.SaveManagers(ManagersAt(dug)); }},
    {"statistics", "analyticsData.dat",
     [](int deaths) { return EncodeAnalyticsSave(StatsAt(deaths)); },
     [](const fs::path& dir, const Bytes& bytes) { WriteAll(dir / "analyticsData.dat", bytes); },
     [](SaveFileStore& store, SaveLoadOutcome* outcome) {
       AnalyticsSaveLoad load = store.LoadAnalytics();
       *outcome = load.outcome;
       return load.record ? load.record->deaths : -1;
     },
     [](SaveFileStore& store, int deaths) { return store.SaveAnalytics(StatsAt(deaths)); }},
};

constexpr int kBackupLevel = 4;
constexpr int kMainLevel = 5;

}  // namespace

// Each damaged main file lies over a good backup (level 4). The store loads the backup, puts it
// back under the main name, keeps the damaged bytes aside and logs a line naming the file; the
// backup's bytes are never changed. A damage that leaves a file which still reads as a save may
// load as it reads, but never as a new game.
TEST(HostileFiles, ADamagedSaveOverAGoodBackupLoadsTheBackupAndKeepsTheDamageAside) {
  for (const SaveKind& kind : kKinds) {
    const Bytes good = kind.encode(kMainLevel);
    const Bytes backup = kind.encode(kBackupLevel);
    TempFolder temp(std::string("hostile-") + kind.name, TempFolder::InMemory());
    const fs::path dir = temp.path();
    const fs::path main = dir / kind.file;
    const fs::path bak = main.string() + ".bak";
    int fellBack = 0, readAnyway = 0;
    for (const Variant& v : Damages(good)) {
      SCOPED_TRACE(std::string(kind.name) + ": " + v.name);
      for (const auto& e : fs::directory_iterator(dir))
        fs::remove_all(e.path());
      kind.place(dir, backup);
      fs::rename(main, bak);
      if (std::string(kind.file) == "data.dat")
        fs::rename(dir / "check.dat", dir / "check.dat.bak");
      const Bytes bakBefore = ReadAll(bak);
      kind.place(dir, v.bytes);

      std::vector<std::string> log;
      SaveFileStore store(dir.string() + "/", [&](const std::string& l) { log.push_back(l); });
      SaveLoadOutcome outcome{};
      const int level = kind.load(store, &outcome);
      ASSERT_EQ(ReadAll(bak), bakBefore) << "the good backup was written";
      if (outcome == SaveLoadOutcome::LOADED && v.mayStillRead) {
        ++readAnyway;
        continue;
      }
      ASSERT_EQ(outcome, SaveLoadOutcome::RESTORED_BACKUP);
      ASSERT_EQ(level, kBackupLevel);
      ++fellBack;
      EXPECT_EQ(ReadAll(main), bakBefore) << "the backup is back under the main name";
      EXPECT_EQ(ReadAll(main.string() + ".damaged-1"), v.bytes) << "the damage is kept aside";
      bool named = false;
      for (const std::string& line : log)
        named = named || line.find(kind.file) != std::string::npos;
      EXPECT_TRUE(named) << "no line names the file";
      EXPECT_LE(log.size(), 4u) << log.front();
      // The next save keeps the good backup: the restored copy becomes it, byte for byte.
      ASSERT_TRUE(kind.save(store, 7));
      EXPECT_EQ(ReadAll(bak), bakBefore);
      if (HasFatalFailure() || HasFailure()) return;
    }
    std::printf("%s: %d damaged files fell back to the backup, %d still read as a save\n",
                kind.name, fellBack, readAnyway);
    EXPECT_GT(fellBack, 100);
  }
}

namespace {

Bytes AsBytes(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// A preferences file of a few hundred bytes, as a player's grows: skins bought, money, advice.
std::string PrefsText(int money) {
  std::map<std::string, int, std::less<>> values{{"StartMoney", money}, {"curAdvice", 3}};
  for (int i = 0; i < 24; ++i)
    values["skin_" + std::to_string(i)] = i % 2;
  return platform::Prefs::Serialize(values);
}

struct OddEntry {
  const char* name;
  // Leaves something under `main`; `outside` holds a good preferences file of 900 money.
  void (*apply)(const fs::path& main, const fs::path& outside);
};

const OddEntry kOddEntries[] = {
    {"a folder",
     [](const fs::path& main, const fs::path&) { fs::create_directories(main / "inside"); }},
    {"a link to a good file outside",
     [](const fs::path& main, const fs::path& outside) { fs::create_symlink(outside, main); }},
    {"a dangling link",
     [](const fs::path& main, const fs::path&) { fs::create_symlink("/nonexistent/prefs", main); }},
    {"a pipe", [](const fs::path& main, const fs::path&) { ::mkfifo(main.c_str(), 0600); }},
    {"a valid file of 3 MB",
     [](const fs::path& main, const fs::path&) {
       std::map<std::string, int, std::less<>> values{{"StartMoney", 900}};
       for (int i = 0; i < 150000; ++i)
         values["key_" + std::to_string(i)] = i;
       std::ofstream(main) << platform::Prefs::Serialize(values);
     }},
};

}  // namespace

// The preferences over a good backup (300 money): a damaged file, or anything but a plain file
// of a sensible size under the name, is logged in a line naming it and kept aside, the backup's
// values are used and written back as the main file, and the backup and whatever a link points
// at are never written.
TEST(HostileFiles, DamagedOrOddPreferencesFallBackToTheBackupAndAreKeptAside) {
  TempFolder temp("hostile-prefs", TempFolder::InMemory());
  const fs::path dir = temp.path() + "/data";
  const fs::path outside = temp.path() + "/outside-preferences";
  const fs::path main = dir / platform::Prefs::kFileName;
  const fs::path bak = dir / platform::Prefs::kBackupName;
  const std::string goodText = PrefsText(500);
  const Bytes backup = AsBytes(PrefsText(300));

  struct Case {
    std::string name;
    std::function<void()> apply;
    bool mayStillRead;
    std::optional<Bytes> damaged;  // what must be found aside, when it is a file
  };
  std::vector<Case> cases;
  for (const Variant& v : Damages(AsBytes(goodText))) {
    // Without its last line end the text is still whole; a misspelt key is another key.
    const bool whole = v.name == "the last byte missing" || v.name.rfind("name", 0) == 0;
    cases.push_back(
        {v.name, [&, v] { WriteAll(main, v.bytes); }, v.mayStillRead || whole, v.bytes});
  }
  cases.push_back({"a count far too large",
                   [&] {
                     std::string t = goodText;
                     t.replace(t.rfind("end "), std::string::npos, "end 99999999999999999999\n");
                     WriteAll(main, AsBytes(t));
                   },
                   false, std::nullopt});
  for (const OddEntry& odd : kOddEntries)
    cases.push_back({odd.name, [&, odd] { odd.apply(main, outside); }, false, std::nullopt});

  int fellBack = 0, readAnyway = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("preferences: " + c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    WriteAll(outside, AsBytes(PrefsText(900)));
    WriteAll(bak, backup);
    c.apply();
    std::vector<std::string> log;
    platform::Prefs prefs;
    prefs.Open(dir.string() + "/", [&](const std::string& l) { log.push_back(l); });
    ASSERT_EQ(ReadAll(bak), backup) << "the good backup was written";
    ASSERT_EQ(ReadAll(outside), AsBytes(PrefsText(900))) << "written through a link";
    const fs::path aside = main.string() + ".damaged-1";
    if (c.mayStillRead && !fs::exists(fs::symlink_status(aside))) {
      ++readAnyway;
      continue;
    }
    ++fellBack;
    ASSERT_EQ(prefs.GetInt("StartMoney"), 300) << "not the backup's values";
    ASSERT_TRUE(fs::exists(fs::symlink_status(aside))) << "nothing kept aside";
    if (c.damaged) {
      EXPECT_EQ(ReadAll(aside), *c.damaged);
    }
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(main)));
    EXPECT_EQ(ReadAll(main), backup) << "the backup is not back under the main name";
    bool named = false;
    for (const std::string& line : log)
      named = named || (line.find(main.string()) != std::string::npos &&
                        line.find("damaged") != std::string::npos);
    EXPECT_TRUE(named) << "no line names the file: " << (log.empty() ? "" : log.front());
    EXPECT_LE(log.size(), 2u);
    prefs.SetInt("StartMoney", 250);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(ReadAll(bak), backup) << "the next save wrote over the good backup";
    if (HasFailure()) return;
  }
  std::printf("preferences: %d damaged files fell back to the backup, %d still read\n", fellBack,
              readAnyway);
}

namespace {

// Records that read well but hold what no game of ours writes: numbers no float should be,
// indices and enums far out of their range, counts as large as the size cap lets through.
struct HostileRecord {
  const char* name;
  void (*player)(PlayerManagerSaveData& d);
  void (*managers)(SaveManagerSaveDataClass& m);
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

const HostileRecord kHostileRecords[] = {
    {"not-a-number and infinite floats",
     [](PlayerManagerSaveData& d) {
       d.haveSavePos = true;
       d.savePosX = kNaN;
       d.savePosY = kInf;
       d.savePosZ = -kInf;
       d.curViewDistance = kNaN;
       d.curUIScale = kInf;
       d.curSound = -kNaN;
     },
     [](SaveManagerSaveDataClass& m) {
       m.childManagerData = ChildManagerSaveDataClass{1, kNaN, kInf};
       m.seasonManagerData->curSeason_Cooldown_Mins = kNaN;
     }},
    {"numbers out of their range",
     [](PlayerManagerSaveData& d) {
       d.level = std::numeric_limits<int32_t>::max();
       d.curExp = std::numeric_limits<int32_t>::min();
       d.maxExp = 0;
       d.curHealth = -500;
       d.maxHealth = 0;
       d.curHungry = std::numeric_limits<int32_t>::max();
       d.maxHungry = -1;
       d.curLanguage = 99;
       d.curGraphic = -7;
       d.curSkinSelected = std::numeric_limits<int32_t>::max();
       d.curQuestId = 1000000000;
       d.curQuestProgress = -5;
       d.neededQuestProgress = 0;
       d.lastHouseId = -5;
       d.familyHouseId = 1000000;
       d.haveWife = true;
       d.maxGoldCorns = -1;
       d.curGoldCorns = std::numeric_limits<int32_t>::max();
       d.adPoints = std::numeric_limits<int32_t>::min();
       d.timeFromSpawnAd = -1;
       d.startPauseSystemTime = std::numeric_limits<int64_t>::min();
       d.rewardedStartTimer = std::numeric_limits<int64_t>::max();
       d.totalExp = std::numeric_limits<int64_t>::min();
       d.totalCornAmount = std::numeric_limits<int32_t>::min();
       for (PlayerManagerHouseData& h : *d.houses) {
         h.curFood = std::numeric_limits<int32_t>::max();
         h.maxFood = -1;
         h.curNest = -3;
         h.completeNest = 0;
         h.nestDurability = std::numeric_limits<int32_t>::min();
       }
     },
     [](SaveManagerSaveDataClass& m) {
       m.childManagerData = ChildManagerSaveDataClass{99, -1.0f, -1e30f};
       m.itemManagerData->curDigged = -1;
       m.seasonManagerData->curSeason_Cooldown_Mins = 1e30f;
     }},
    {"huge counts",
     [](PlayerManagerSaveData& d) {
       d.houses = std::vector<PlayerManagerHouseData>(1500, {0, 1, 100, 0, 5, false, 0, true});
       d.goldCornsState = std::vector<bool>(20000, true);
       d.productState = std::vector<bool>(20000, true);
     },
     [](SaveManagerSaveDataClass& m) {
       m.itemManagerData->isItemExists = std::vector<bool>(60000, false);
       m.itemManagerData->isIceCornPicked = std::vector<bool>(60000, true);
       m.childManagerData = ChildManagerSaveDataClass{-3, 0.0f, 0.0f};
     }},
};

std::string FloatsNotFinite(const PlayerManagerSaveData& d, const SaveManagerSaveDataClass& m) {
  std::string found;
  auto check = [&](const char* name, float v) {
    if (!std::isfinite(v)) found += std::string(" ") + name;
  };
  check("savePosX", d.savePosX);
  check("savePosY", d.savePosY);
  check("savePosZ", d.savePosZ);
  check("curViewDistance", d.curViewDistance);
  check("curUIScale", d.curUIScale);
  check("curSound", d.curSound);
  if (m.childManagerData) {
    check("curScale", m.childManagerData->curScale);
    check("curStageProgressValue", m.childManagerData->curStageProgressValue);
  }
  if (m.seasonManagerData) check("minutes", m.seasonManagerData->curSeason_Cooldown_Mins);
  return found;
}

}  // namespace

// The real game on saves that read well and hold hostile values: it starts, plays a few seconds
// in the forest, quits, and what it saves again holds only finite numbers within their ranges.
TEST(HostileFiles, HostileValuesInSavesThatReadWellAreKeptWithinTheirRanges) {
  for (const HostileRecord& hostile : kHostileRecords) {
    SCOPED_TRACE(hostile.name);
    const std::string root =
        FreshDataDir(std::string("hostile-values-") + std::to_string(&hostile - kHostileRecords));
    const fs::path data = root + "/data";
    fs::create_directories(data);
    {
      SaveFileStore store(data.string() + "/", nullptr);
      PlayerManagerSaveData d = PlayerAt(6);
      SaveManagerSaveDataClass m = ManagersAt(1);
      m.seasonManagerData->curSeason = SeasonManagerSeason::SUMMER;
      hostile.player(d);
      hostile.managers(m);
      ASSERT_TRUE(store.SavePlayer(d, true));
      ASSERT_TRUE(store.SaveManagers(m));
    }
    const std::string script = root + "/play.script";
    std::ofstream(script) << IntoForestScript(30, 60)
                          << "wait-for WindowGame.JumpButton 10\naxis Vertical 1\nwait 2\n"
                             "axis Vertical 0\nquit\n";
    ProcessResult run = RunGame({"--headless", "--data-dir", data.string(), "--script", script,
                                 "--state-json", root + "/end.json", "--seed", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string json = ReadText(root + "/end.json");
    EXPECT_EQ(json.find("\"position\": [null"), std::string::npos) << json.substr(0, 600);
    static const std::regex kLevel("\"level\": (-?[0-9]+)");
    std::smatch level;
    ASSERT_TRUE(std::regex_search(json, level, kLevel));
    EXPECT_GE(std::stoi(level[1].str()), 1);

    auto player = DecodePlayerSave(ReadAll(data / "data.dat"));
    auto managers = DecodeManagersSave(ReadAll(data / "ManagersData.dat"));
    ASSERT_TRUE(player.ok() && managers.ok()) << "the game's own save does not read";
    EXPECT_EQ(FloatsNotFinite(*player, *managers), "") << "saved again as they were";
    EXPECT_GE(player->curHealth, 0);
    EXPECT_GE(player->level, 1);
    if (managers->childManagerData) {
      EXPECT_GE(managers->childManagerData->childStage, 0);
      EXPECT_LE(managers->childManagerData->childStage, 3);
    }
  }
}

// A data folder on a file system with no room left (a tiny memory file system in a private
// mount namespace, filled to the last byte): the game starts, plays and quits, every save fails
// and says so, and the saves that were there are still whole for the next start.
TEST(HostileFiles, AFullDiskNeverCostsTheSavesThatWereThere) {
  const fs::path root = FreshDataDir("hostile-full-disk");
  const fs::path fixture = root / "fixture";
  const fs::path script = root / "play.script";
  std::ofstream(script) << "wait-for WindowMenu.BackClose 30\nexp 250\npause\nresume\n"
                           "press WindowMenu.BackClose\nwait-for WindowLoading.BackClose 60\n"
                           "press WindowLoading.BackClose\nwait 1\nquit\n";
  ProcessResult made = RunGame(
      {"--headless", "--data-dir", fixture.string(), "--script", script.string(), "--seed", "1"});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  const fs::path boot = root / "boot.script";
  std::ofstream(boot) << "wait-for WindowMenu.BackClose 30\nquit\n";
  auto levelOf = [&](const fs::path& dir, std::string* output) {
    ProcessResult r = RunGame({"--headless", "--data-dir", dir.string(), "--script", boot.string(),
                               "--state-json", dir.string() + ".json"});
    *output = r.output;
    std::smatch m;
    const std::string json = ReadText(dir.string() + ".json");
    static const std::regex kExp("\"totalExp\": (-?[0-9]+)");
    return r.exitCode == 0 && std::regex_search(json, m, kExp) ? std::stoll(m[1].str()) : -1LL;
  };
  const fs::path probe = root / "probe";
  fs::copy(fixture, probe, fs::copy_options::recursive);
  std::string output;
  const long long saved = levelOf(probe, &output);
  ASSERT_GT(saved, 0) << output;

  const fs::path mount = root / "full";
  const fs::path after = root / "after";
  fs::create_directories(mount);
  // Mount, copy the saves in, fill what is left, play, copy what is there out.
  const std::string inside =
      "mount -t tmpfs -o size=512k tmpfs \"$0\" && cp -a \"$1\"/. \"$0\"/ && "
      "{ dd if=/dev/zero of=\"$0/filler\" bs=4k 2>/dev/null; "
      "dd if=/dev/zero of=\"$0/filler2\" bs=1 2>/dev/null; true; } && "
      "\"$2\" --headless --data-dir \"$0\" --script \"$3\" --seed 1; code=$?; "
      "rm -f \"$0/filler\" \"$0/filler2\"; cp -a \"$0\"/. \"$4\"/; exit $code";
  ProcessResult probeMount = RunProgram(
      {"unshare", "-m", "sh", "-c", "mount -t tmpfs -o size=64k tmpfs \"$0\"", mount.string()});
  if (probeMount.exitCode != 0)
    GTEST_SKIP() << "no private tmpfs here (unshare -m and mount refused): " << probeMount.output;
  fs::create_directories(after);
  ProcessResult run =
      RunProgram({"unshare", "-m", "sh", "-c", inside, mount.string(), fixture.string(),
                  ACORN_GAME_EXE, script.string(), after.string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("No space left on device"), std::string::npos)
      << "the failed saves were not reported:\n"
      << run.output;
  const long long next = levelOf(after, &output);
  EXPECT_GE(next, saved) << "the next start lost the save:\n" << output;
  EXPECT_EQ(output.find("new game"), std::string::npos) << output;
}

}  // namespace acorn::testing
