/*
 * Checks that saves survive damage: records are written through a SaveFileStore into a temporary
 * folder, the files are broken by hand, and a load has to recover. The player's "data.dat" has its
 * SHA-1 in "check.dat"; the managers' and statistics files have a ".check" beside them. A save
 * keeps the previous good file as ".bak"; a load falls back on that and moves what does not pass
 * aside as ".damaged-N". The first tests work mostly on the player pair, the parameterised ones
 * take all three kinds through SaveKind. A new store on the same folder plays the part of a new
 * start of the game.
 */
#include "core/SaveFileStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <tuple>

#include <sys/stat.h>

#include "platform/serialization/Sha1.h"

namespace acorn {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;

// A file that is missing gives an empty vector, not an error, so two missing files compare as
// equal.
std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the bytes can be read back on the next line.
void WriteAll(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The level also goes into the one house, so records of two levels differ inside the nested list
// too, and comparing whole records covers it.
PlayerManagerSaveData PlayerAtLevel(int32_t level) {
  PlayerManagerSaveData d;
  d.level = level;
  d.houses = {{{0, level, 100, 0, 5, false, 0, true}}};
  return d;
}

// Gives each test a folder of its own and gathers the store's log lines, so that tests can compare
// the exact set of files and messages left behind.
class SaveFileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Parameterised tests have a slash in their name, which would otherwise make a folder within a
    // folder.
    std::replace(name.begin(), name.end(), '/', '-');
    // The process id keeps test programs running side by side out of each other's folders.
    dir_ = fs::temp_directory_path() / ("acorn-save-" + std::to_string(::getpid()) + "-" + name);
    // An earlier run that was killed may have left a folder under the same process id.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Each call makes a fresh store on the same folder. State kept in a store, such as the hold on
  // saves after a failed restore, is gone with the next one, while the files and `log_` carry on.
  SaveFileStore Store() {
    return SaveFileStore(dir_.string() + "/",
                         [this](const std::string& line) { log_.push_back(line); });
  }
  fs::path File(const std::string& name) const { return dir_ / name; }

  // Sorted, because a directory iterator promises no order and the tests compare with fixed lists.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_))
      names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The pair as a save cut off between its two renames leaves it: the new "data.dat" beside
  // the old "check.dat", the new digest still in its temporary file.
  void CutOffAfterFirstRename(const PlayerManagerSaveData& before,
                              const PlayerManagerSaveData& after) {
    // A complete save runs first, so the pair that was there also becomes the backup, as in a real
    // save; then its last rename is undone by hand.
    ASSERT_TRUE(Store().SavePlayer(after, true));
    fs::rename(File("check.dat"), File("check.dat.tmp"));
    const platform::Sha1Digest old = platform::Sha1(EncodePlayerSave(before));
    // Puts back the digest of the record before, so "data.dat" and "check.dat" belong to two
    // different saves.
    WriteAll(File("check.dat"), {old.begin(), old.end()});
  }

  fs::path dir_;
  std::vector<std::string> log_;
};

TEST_F(SaveFileStoreTest, SavedPlayerLoadsBackWithItsDigestBeside) {
  SaveFileStore store = Store();
  ASSERT_TRUE(store.SavePlayer(PlayerAtLevel(5), true));
  const auto data = ReadAll(File("data.dat"));
  const platform::Sha1Digest digest = platform::Sha1(data);
  // The digest is stored as its raw bytes, not as hexadecimal text.
  EXPECT_EQ(ReadAll(File("check.dat")), std::vector<uint8_t>(digest.begin(), digest.end()));
  // A first save has nothing to back up, and its temporary files are gone once it ends.
  EXPECT_EQ(Files(), (std::vector<std::string>{"check.dat", "data.dat"}));

  const PlayerSaveLoad load = store.LoadPlayer(true);
  EXPECT_EQ(load.outcome, SaveLoadOutcome::LOADED);
  EXPECT_EQ(load.record, PlayerAtLevel(5));
  EXPECT_THAT(log_, Contains("Check sum OKAY"));
}

TEST_F(SaveFileStoreTest, NoPlayerFileIsANewGame) {
  const PlayerSaveLoad load = Store().LoadPlayer(true);
  // Having no file is an outcome of its own, apart from DAMAGED: nothing was lost.
  EXPECT_EQ(load.outcome, SaveLoadOutcome::NO_FILE);
  EXPECT_FALSE(load.record);
}

// One way to break a saved pair. The function is a plain pointer, so the lambdas given for it
// cannot capture anything and get the folder as their argument.
struct PairDamage {
  const char* name;
  void (*damage)(const fs::path& dir);
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const PairDamage& d, std::ostream* os) {
  *os << d.name;
}

class DamagedPair : public SaveFileStoreTest, public ::testing::WithParamInterface<PairDamage> {};

TEST_P(DamagedPair, IsMovedAsideAndANewGameStartsWithoutABackup) {
  // Saved once, so no backup exists and the damage has to end in a new game.
  ASSERT_TRUE(Store().SavePlayer(PlayerAtLevel(3), true));
  // Read before the damage, to have the length that the copy moved aside must have.
  const auto data = ReadAll(File("data.dat"));
  GetParam().damage(dir_);

  const PlayerSaveLoad load = Store().LoadPlayer(true);
  EXPECT_EQ(load.outcome, SaveLoadOutcome::DAMAGED);
  EXPECT_FALSE(load.record);
  EXPECT_THAT(log_, Contains("Check sum BAD"));
  // Both halves leave their places even when only one was bad; the new game must not find half of
  // an old pair.
  EXPECT_FALSE(fs::exists(File("data.dat")));
  EXPECT_FALSE(fs::exists(File("check.dat")));
  ASSERT_THAT(load.movedAside, Contains((dir_ / "data.dat.damaged-1").string()));
  // Only the length is compared, since one of the cases changes a byte of the record.
  EXPECT_EQ(ReadAll(File("data.dat.damaged-1")).size(), data.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedPair,
                         ::testing::Values(PairDamage{"OneByteOfTheRecordChanged",
                                                      [](const fs::path& dir) {
                                                        auto bytes = ReadAll(dir / "data.dat");
                                                        // Changes one bit and keeps the length, so the size
                                                        // of the file gives nothing away.
                                                        bytes[bytes.size() / 2] ^= 0x01;
                                                        WriteAll(dir / "data.dat", bytes);
                                                      }},
                                           PairDamage{"DigestMissing",
                                                      [](const fs::path& dir) {
                                                        fs::remove(dir / "check.dat");
                                                      }},
                                           PairDamage{"DigestCutShort",
                                                      [](const fs::path& dir) {
                                                        auto bytes = ReadAll(dir / "check.dat");
                                                        // Leaves 19 of the 20 bytes, all of them right: a
                                                        // match on what is there must not be enough.
                                                        bytes.pop_back();
                                                        WriteAll(dir / "check.dat", bytes);
                                                      }},
                                           PairDamage{"DigestWithAByteMore",
                                                      [](const fs::path& dir) {
                                                        auto bytes = ReadAll(dir / "check.dat");
                                                        // The first 20 bytes still match, so the length of
                                                        // the digest file has to count as well.
                                                        bytes.push_back(0);
                                                        WriteAll(dir / "check.dat", bytes);
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Read as UTF-8 text, every byte from 0xF8 up is one replacement character, so two digests
// that differ only there would read as the same text; the raw bytes still differ.
TEST_F(SaveFileStoreTest, DigestIsComparedAsBytesNeverAsText) {
  // Tries levels until one has a digest with a byte from 0xF8 up. With 20 bytes and 8 such values
  // out of 256, nearly every second level has one, so the loop ends soon.
  for (int32_t level = 1;; ++level) {
    const platform::Sha1Digest digest = platform::Sha1(EncodePlayerSave(PlayerAtLevel(level)));
    auto invalid = std::find_if(digest.begin(), digest.end(), [](uint8_t b) { return b >= 0xf8; });
    if (invalid == digest.end()) continue;
    ASSERT_TRUE(Store().SavePlayer(PlayerAtLevel(level), true));
    std::vector<uint8_t> check(digest.begin(), digest.end());
    // The new byte differs from the old one but stays in the same range: 0xFF becomes 0xFE,
    // anything else becomes 0xFF.
    check[invalid - digest.begin()] = *invalid == 0xff ? 0xfe : 0xff;
    WriteAll(File("check.dat"), check);
    break;
  }
  EXPECT_EQ(Store().LoadPlayer(true).outcome, SaveLoadOutcome::DAMAGED);
  EXPECT_THAT(log_, Contains("Check sum BAD"));
}

TEST_F(SaveFileStoreTest, DamagedPairIsReplacedByItsGoodBackup) {
  SaveFileStore store = Store();
  ASSERT_TRUE(store.SavePlayer(PlayerAtLevel(4), true));
  ASSERT_TRUE(store.SavePlayer(PlayerAtLevel(5), true));  // keeps level 4 as the backup
  auto bytes = ReadAll(File("data.dat"));
  bytes[bytes.size() / 2] ^= 0x10;
  WriteAll(File("data.dat"), bytes);

  const PlayerSaveLoad load = store.LoadPlayer(true);
  EXPECT_EQ(load.outcome, SaveLoadOutcome::RESTORED_BACKUP);
  EXPECT_EQ(load.record, PlayerAtLevel(4));
  // The restore copies the backup and leaves it in place, so both names hold the level 4 record.
  EXPECT_EQ(ReadAll(File("data.dat")), ReadAll(File("data.dat.bak")));
  // The damaged bytes are kept as they were found.
  EXPECT_EQ(ReadAll(File("data.dat.damaged-1")), bytes);
  // A second load passes the check, which shows that the digest was restored together with the
  // record.
  EXPECT_EQ(store.LoadPlayer(true).outcome, SaveLoadOutcome::LOADED);
}

TEST_F(SaveFileStoreTest, DamagedBackupIsNeverRestoredAndNeverReplacesAGoodOne) {
  SaveFileStore store = Store();
  ASSERT_TRUE(store.SavePlayer(PlayerAtLevel(4), true));
  ASSERT_TRUE(store.SavePlayer(PlayerAtLevel(5), true));
  // A digest of the right length with the wrong content: the level 5 record no longer matches it.
  WriteAll(File("check.dat"), std::vector<uint8_t>(20, 0));
  ASSERT_TRUE(store.SavePlayer(PlayerAtLevel(6), true));  // the damaged pair is not kept
  // Had the save of level 6 backed up the pair it found, level 5 would be here with a digest that
  // does not fit it, and the good level 4 would be lost.
  EXPECT_EQ(DecodePlayerSave(ReadAll(File("data.dat.bak")))->level, 4);

  // Now neither pair passes, although both records would still decode; the outcome must not depend
  // on decoding alone.
  WriteAll(File("check.dat.bak"), std::vector<uint8_t>(20, 0));
  WriteAll(File("check.dat"), std::vector<uint8_t>(20, 0));
  const PlayerSaveLoad load = store.LoadPlayer(true);
  EXPECT_EQ(load.outcome, SaveLoadOutcome::DAMAGED);
  EXPECT_FALSE(load.record);
}

TEST_F(SaveFileStoreTest, MovingAsideNeverOverwritesEarlierDamagedFiles) {
  SaveFileStore store = Store();
  for (int round = 1; round <= 3; ++round) {
    ASSERT_TRUE(store.SavePlayer(PlayerAtLevel(round), true));
    WriteAll(File("check.dat"), std::vector<uint8_t>(20, static_cast<uint8_t>(round)));
    store.ClearPlayer();  // no backup: each round starts a new game
    // A record without its digest counts as damaged, so the load moves it aside. Clearing the game
    // leaves the numbered copies alone: round 2 finds "damaged-1" taken and uses 2.
    WriteAll(File("data.dat"), EncodePlayerSave(PlayerAtLevel(round)));
    store.LoadPlayer(true);
  }
  for (int n = 1; n <= 3; ++n) {
    // Each number still holds the level of its own round, so no copy was replaced.
    EXPECT_EQ(DecodePlayerSave(ReadAll(File("data.dat.damaged-" + std::to_string(n))))->level, n);
  }
}

TEST_F(SaveFileStoreTest, WithoutTheChecksumTheDigestIsIgnoredButTheRecordMustRead) {
  SaveFileStore store = Store();
  ASSERT_TRUE(store.SavePlayer(PlayerAtLevel(2), false));
  fs::remove(File("check.dat"));
  // With the check switched off, a missing digest is no damage, and decoding is the only test
  // left.
  EXPECT_EQ(store.LoadPlayer(false).outcome, SaveLoadOutcome::LOADED);

  // Three bytes that do not decode: this is damage with or without the check.
  WriteAll(File("data.dat"), {0, 1, 2});
  const PlayerSaveLoad load = store.LoadPlayer(false);
  EXPECT_EQ(load.outcome, SaveLoadOutcome::DAMAGED);
  EXPECT_THAT(log_.back(), HasSubstr("new game"));
  bool logged = false;
  for (const auto& line : log_)
    logged |= line.find(" PlayerManager LoadData()") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(SaveFileStoreTest, SaveCutOffBetweenItsRenamesIsFinishedByItsPendingDigest) {
  ASSERT_TRUE(Store().SavePlayer(PlayerAtLevel(7), true));
  // Now "data.dat" holds level 8, "check.dat" the digest of level 7 and "check.dat.tmp" that of
  // level 8.
  CutOffAfterFirstRename(PlayerAtLevel(7), PlayerAtLevel(8));

  const PlayerSaveLoad load = Store().LoadPlayer(true);
  // LOADED, not RESTORED_BACKUP: the pending digest matches the record, so the load completes the
  // rename and the newest save is not lost.
  EXPECT_EQ(load.outcome, SaveLoadOutcome::LOADED);
  EXPECT_EQ(load.record, PlayerAtLevel(8));
  EXPECT_FALSE(fs::exists(File("check.dat.tmp")));
}

// The backup pair is renewed the same way: cut off between its renames (the new
// "data.dat.bak" beside the old "check.dat.bak"), it is finished, not kept aside as damaged, and
// a damaged main pair still has it to fall back on.
TEST_F(SaveFileStoreTest, BackupCutOffBetweenItsRenamesIsFinishedByItsPendingDigest) {
  ASSERT_TRUE(Store().SavePlayer(PlayerAtLevel(6), true));
  ASSERT_TRUE(Store().SavePlayer(PlayerAtLevel(7), true));  // backup 6, main 7
  const auto oldDigest = ReadAll(File("check.dat.bak"));
  const auto newData = ReadAll(File("data.dat"));
  const platform::Sha1Digest newDigest = platform::Sha1(newData);
  // The main file's level 7 bytes become the new backup record; the digest beside it is still that
  // of level 6, and the one that fits waits in the temporary file.
  WriteAll(File("data.dat.bak"), newData);
  WriteAll(File("check.dat.bak.tmp"), {newDigest.begin(), newDigest.end()});
  // Makes sure that the set-up really leaves the old digest in place; otherwise there would be
  // nothing to finish.
  ASSERT_EQ(ReadAll(File("check.dat.bak")), oldDigest);
  auto bytes = ReadAll(File("data.dat"));
  // With the main pair broken, the load has to use the backup, and so has to finish it first.
  bytes[bytes.size() / 2] ^= 0x01;
  WriteAll(File("data.dat"), bytes);

  const PlayerSaveLoad load = Store().LoadPlayer(true);
  EXPECT_EQ(load.outcome, SaveLoadOutcome::RESTORED_BACKUP);
  // Level 7 is the renewed backup.
  EXPECT_EQ(load.record, PlayerAtLevel(7));
  EXPECT_FALSE(fs::exists(File("check.dat.bak.tmp")));
  EXPECT_FALSE(fs::exists(File("data.dat.bak.damaged-1")));
}

TEST_F(SaveFileStoreTest, SaveCutOffBetweenItsRenamesWithoutItsDigestFallsBackToTheBackup) {
  ASSERT_TRUE(Store().SavePlayer(PlayerAtLevel(6), true));
  ASSERT_TRUE(Store().SavePlayer(PlayerAtLevel(7), true));
  CutOffAfterFirstRename(PlayerAtLevel(7), PlayerAtLevel(8));
  // Without the pending digest nothing vouches for the level 8 record, so it cannot be accepted
  // even though it is whole.
  fs::remove(File("check.dat.tmp"));

  const PlayerSaveLoad load = Store().LoadPlayer(true);
  EXPECT_EQ(load.outcome, SaveLoadOutcome::RESTORED_BACKUP);
  // Level 7, not 6: saving level 8 had already renewed the backup from the pair before it.
  EXPECT_EQ(load.record, PlayerAtLevel(7));
}

TEST_F(SaveFileStoreTest, ClearedGameLeavesNoFileNorBackup) {
  SaveFileStore store = Store();
  ASSERT_TRUE(store.SavePlayer(PlayerAtLevel(2), true));
  ASSERT_TRUE(store.SavePlayer(PlayerAtLevel(3), true));
  store.ClearPlayer();
  // Two saves left a main pair and a backup pair. Had the backup stayed, the next load could bring
  // the cleared game back.
  EXPECT_TRUE(Files().empty());
}

TEST_F(SaveFileStoreTest, ManagerRecordWithoutItemsLoadsBack) {
  SaveFileStore store = Store();
  EXPECT_EQ(store.LoadManagers().outcome, SaveLoadOutcome::NO_FILE);
  SaveManagerSaveDataClass record;
  // Only one part of the record is filled in; the others stay without a value.
  record.childManagerData = ChildManagerSaveDataClass{2, 0.5f, 0.1f};
  ASSERT_TRUE(store.SaveManagers(record));
  const ManagersSaveLoad load = store.LoadManagers();
  EXPECT_EQ(load.outcome, SaveLoadOutcome::LOADED);
  EXPECT_EQ(load.record, record);
  // A part that was absent comes back absent, not as a part with default values.
  EXPECT_FALSE(load.record->itemManagerData);
}

TEST_F(SaveFileStoreTest, UnreadableManagerFileIsMovedAsideAndItsBackupUsed) {
  SaveFileStore store = Store();
  SaveManagerSaveDataClass first;
  first.seasonManagerData =
      SeasonManagerSaveDataClass{SeasonManagerSeason::WINTER, SeasonManagerSeason::SUMMER, 3};
  ASSERT_TRUE(store.SaveManagers(first));
  // The newer save is empty and the older one has a season, so the comparison below can tell which
  // of them was loaded.
  ASSERT_TRUE(store.SaveManagers(SaveManagerSaveDataClass{}));
  WriteAll(File("ManagersData.dat"), {0, 1, 0, 0, 0});

  ManagersSaveLoad load = store.LoadManagers();
  EXPECT_EQ(load.outcome, SaveLoadOutcome::RESTORED_BACKUP);
  EXPECT_EQ(load.record, first);
  EXPECT_THAT(log_.front(), HasSubstr(" SaveManager LoadData()"));
  EXPECT_TRUE(fs::exists(File("ManagersData.dat.damaged-1")));

  // Takes the backup away, so the second bad file has nothing to fall back on.
  fs::remove(File("ManagersData.dat.bak"));
  WriteAll(File("ManagersData.dat"), {0xff});
  load = store.LoadManagers();
  EXPECT_EQ(load.outcome, SaveLoadOutcome::DAMAGED);
  // Unlike the player's load, which gives no record on damage, this one hands out a record with no
  // parts filled in. Callers must look at the outcome to tell it from a real save.
  EXPECT_EQ(load.record, SaveManagerSaveDataClass{});  // the empty record
  // The number moves on to 2, because the copy from the first round is still there.
  EXPECT_TRUE(fs::exists(File("ManagersData.dat.damaged-2")));
}

TEST_F(SaveFileStoreTest, AnalyticsFileIsStoredReadAndDeleted) {
  SaveFileStore store = Store();
  EXPECT_EQ(store.LoadAnalytics().outcome, SaveLoadOutcome::NO_FILE);
  const AnalyticsScriptAnalyticsData stats{638400000000000000LL, 120, 2, 10, 1, 4, 0, 1};
  ASSERT_TRUE(store.SaveAnalytics(stats));
  EXPECT_EQ(store.LoadAnalytics().record, stats);

  // A file that does not read is kept aside under a number, in a line that names it.
  WriteAll(File("analyticsData.dat"), {1, 2, 3});
  log_.clear();
  AnalyticsSaveLoad damaged = store.LoadAnalytics();
  EXPECT_EQ(damaged.outcome, SaveLoadOutcome::DAMAGED);
  // With its check, which no longer matches it.
  ASSERT_EQ(damaged.movedAside,
            (std::vector<std::string>{File("analyticsData.dat.damaged-1").string(),
                                      File("analyticsData.dat.check.damaged-1").string()}));
  EXPECT_EQ(ReadAll(File("analyticsData.dat.damaged-1")), (std::vector<uint8_t>{1, 2, 3}));
  ASSERT_FALSE(log_.empty());
  EXPECT_NE(log_.front().find(File("analyticsData.dat").string()), std::string::npos)
      << log_.front();
  store.DeleteAnalytics();
  // Deleting the statistics leaves the numbered copies alone.
  EXPECT_EQ(Files(), (std::vector<std::string>{"analyticsData.dat.check.damaged-1",
                                               "analyticsData.dat.damaged-1"}));
}

TEST_F(SaveFileStoreTest, WriteIntoAMissingFolderFailsAndSaysSo) {
  SaveFileStore store((dir_ / "missing").string() + "/",
                      [this](const std::string& line) { log_.push_back(line); });
  // The store does not create a missing folder: the save returns false.
  EXPECT_FALSE(store.SavePlayer(PlayerAtLevel(1), true));
  EXPECT_FALSE(store.SaveManagers({}));
  // One line for each failed save, naming the part of the game whose save it was.
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_THAT(log_[0], HasSubstr(" PlayerManager SaveGame()"));
  EXPECT_THAT(log_[1], HasSubstr(" SaveManager SaveData()"));
}

// --- restoring from the backup ---

// The player pair, the manager file and the statistics go through the same recovery; each case
// below runs on each. A "level" tells the saves apart: the player's level, the managers' snow
// heaps dug, the statistics' deaths.
struct SaveKind {
  // First half of the generated test names.
  const char* name;
  // Also tells the kinds apart: the damages and tests compare it with "data.dat" and the other
  // names where a kind needs its own handling.
  const char* mainFile;
  // Saves a record that carries `level` in the field chosen for that kind.
  bool (*save)(SaveFileStore&, int level);
  // Loads and returns the level found, or nothing when there is no record to take it from; the
  // outcome is handed back through the pointer.
  std::optional<int> (*loadLevel)(SaveFileStore&, SaveLoadOutcome*);
  // The bytes that the main file holds after saving that level.
  std::vector<uint8_t> (*encode)(int level);
};

// Fills in both the items and the season, because the damages below change a field in one or the
// other and reach into it without asking whether it is there.
SaveManagerSaveDataClass ManagersAt(int dug) {
  SaveManagerSaveDataClass r;
  r.itemManagerData = ItemManagerSaveDataClass{std::vector<bool>{true}, std::nullopt, dug};
  r.seasonManagerData =
      SeasonManagerSaveDataClass{SeasonManagerSeason::WINTER, SeasonManagerSeason::SUMMER, 2};
  return r;
}

// Saves and loads with the check switched on, so the digest file takes part in each case.
const SaveKind kPlayerKind{
    "Player", "data.dat",
    [](SaveFileStore& s, int level) { return s.SavePlayer(PlayerAtLevel(level), true); },
    [](SaveFileStore& s, SaveLoadOutcome* outcome) -> std::optional<int> {
      PlayerSaveLoad load = s.LoadPlayer(true);
      *outcome = load.outcome;
      if (!load.record) return std::nullopt;
      return load.record->level;
    },
    [](int level) { return EncodePlayerSave(PlayerAtLevel(level)); }};

const SaveKind kManagersKind{
    "Managers", "ManagersData.dat",
    [](SaveFileStore& s, int dug) { return s.SaveManagers(ManagersAt(dug)); },
    [](SaveFileStore& s, SaveLoadOutcome* outcome) -> std::optional<int> {
      ManagersSaveLoad load = s.LoadManagers();
      *outcome = load.outcome;
      // A damaged managers' file gives an empty record instead of none. Treating missing items as
      // no level lets the tests expect the same answer from all three kinds.
      if (!load.record || !load.record->itemManagerData) return std::nullopt;
      return load.record->itemManagerData->curDigged;
    },
    [](int dug) { return EncodeManagersSave(ManagersAt(dug)); }};

// The varying number is the fifth field, read back as `deaths`; the rest is fixed, so two records
// differ in that alone.
AnalyticsScriptAnalyticsData StatsAt(int deaths) {
  return {638400000000000000LL, 120, 2, 10, deaths, 4, 0, 1};
}

const SaveKind kAnalyticsKind{
    "Analytics", "analyticsData.dat",
    [](SaveFileStore& s, int deaths) { return s.SaveAnalytics(StatsAt(deaths)); },
    [](SaveFileStore& s, SaveLoadOutcome* outcome) -> std::optional<int> {
      AnalyticsSaveLoad load = s.LoadAnalytics();
      *outcome = load.outcome;
      if (!load.record) return std::nullopt;
      return load.record->deaths;
    },
    [](int deaths) { return EncodeAnalyticsSave(StatsAt(deaths)); }};

// What is found under the main name when the game starts.
struct MainDamage {
  // Second half of the generated test name. The tests also compare it with "Missing" and
  // "AFolder", so renaming a case can change what is expected of it.
  const char* name;
  // Leaves something odd under `main`; `outside` is a folder outside the data folder.
  void (*apply)(const SaveKind& kind, const fs::path& main, const fs::path& outside);
};

// Prints a failing case by its name instead of as raw bytes.
void PrintTo(const MainDamage& d, std::ostream* os) {
  *os << d.name;
}

// A save the game would load at level 9 if it followed a link out of its folder.
void GoodSaveOutside(const SaveKind& kind, const fs::path& outside) {
  // Level 9 is used nowhere else among the saves of these tests: if it turns up in a load, the
  // link was followed.
  SaveFileStore store(outside.string() + "/", nullptr);
  ASSERT_TRUE(kind.save(store, 9));
}

// Each entry spoils the main file after two saves and leaves the backup alone, so the expected
// answer is the same throughout: level 4, from the backup.
const MainDamage kMainDamages[] = {
    {"Missing", [](const SaveKind&, const fs::path& main, const fs::path&) { fs::remove(main); }},
    {"AFolder",
     [](const SaveKind&, const fs::path& main, const fs::path&) {
       fs::remove(main);
       // The folder is not empty, so a plain remove or a rename of a file onto it fails; it has to
       // be moved out of the way whole.
       fs::create_directories(main / "inside");
     }},
    {"ALinkToAGoodSaveOutside",
     [](const SaveKind& kind, const fs::path& main, const fs::path& outside) {
       GoodSaveOutside(kind, outside);
       fs::remove(main);
       fs::create_symlink(outside / kind.mainFile, main);
       // The player's digest becomes a link as well. Otherwise the outside record would meet the
       // old digest and be refused for that, whether or not the link was followed.
       if (std::string(kind.mainFile) == "data.dat") {
         fs::remove(main.parent_path() / "check.dat");
         fs::create_symlink(outside / "check.dat", main.parent_path() / "check.dat");
       }
     }},
    {"ADanglingLink",
     [](const SaveKind&, const fs::path& main, const fs::path&) {
       fs::remove(main);
       // A link without a target looks absent to a test that follows links, yet it still occupies
       // the name.
       fs::create_symlink("/nonexistent/save", main);
     }},
    {"APipe",  // opening it for reading must not wait for a writer
     [](const SaveKind&, const fs::path& main, const fs::path&) {
       fs::remove(main);
       ASSERT_EQ(::mkfifo(main.c_str(), 0600), 0);
     }},
    {"AValidFileOf63MB",
     [](const SaveKind& kind, const fs::path& main, const fs::path&) {
       // A record that decodes: a bool array long enough to make the file 63 MB.
       std::vector<uint8_t> bytes;
       if (std::string(kind.mainFile) == "data.dat") {
         PlayerManagerSaveData big = PlayerAtLevel(9);
         big.goldCornsState = std::vector<bool>(size_t{63} << 20, true);
         bytes = EncodePlayerSave(big);
         const platform::Sha1Digest digest = platform::Sha1(bytes);
         // The digest fits the big record, so the check alone gives no reason to refuse it.
         WriteAll(main.parent_path() / "check.dat", {digest.begin(), digest.end()});
       } else if (std::string(kind.mainFile) == "analyticsData.dat") {
         // The statistics have no array to grow: their record followed by 63 MB.
         bytes = kind.encode(9);
         // One byte over 63 MB, because the assertion below asks for more than that, not for at
         // least that.
         bytes.resize((size_t{63} << 20) + 1, 0);
       } else {
         SaveManagerSaveDataClass big = ManagersAt(9);
         big.itemManagerData->isItemExists = std::vector<bool>(size_t{63} << 20, true);
         bytes = EncodeManagersSave(big);
       }
       // Guards the case itself: if the encoding became more compact, the file would no longer be
       // a big one.
       ASSERT_GT(bytes.size(), size_t{63} << 20);
       WriteAll(main, bytes);
     }},
    {"ASeasonOutOfRange",
     [](const SaveKind& kind, const fs::path& main, const fs::path&) {
       // The player and the statistics have no season: flip a byte.
       if (std::string(kind.mainFile) != "ManagersData.dat") {
         // The length stays the same, so the mismatch with the stored check is what gives this
         // file away.
         auto bytes = ReadAll(main);
         bytes[bytes.size() / 2] ^= 0x01;
         WriteAll(main, bytes);
         return;
       }
       SaveManagerSaveDataClass bad = ManagersAt(9);
       // The cast puts a number into the field that is none of the seasons; the rest of the record
       // stays as a normal save has it.
       bad.seasonManagerData->curSeason = static_cast<SeasonManagerSeason>(7);
       WriteAll(main, EncodeManagersSave(bad));
     }},
};

// Runs each damage on each kind of save: three kinds and seven damages make 21 cases. The kind is
// passed as a pointer to one of the constants above, which live as long as the program.
class RestoreFromBackup
    : public SaveFileStoreTest,
      public ::testing::WithParamInterface<std::tuple<const SaveKind*, MainDamage>> {
 protected:
  const SaveKind& kind() const { return *std::get<0>(GetParam()); }
  const MainDamage& damage() const { return std::get<1>(GetParam()); }
  fs::path Main() const { return File(kind().mainFile); }
  // Beside the test's folder, not in it, so a link to it really leaves the folder the store works
  // in.
  fs::path Outside() const { return dir_.string() + "-outside"; }
  // The base class removes only its own folder, so the outside one has to be removed here.
  void TearDown() override {
    fs::remove_all(Outside());
    SaveFileStoreTest::TearDown();
  }
  // Level 4 in the backup, level 5 in the main file, then the damage.
  void SaveTwiceThenDamage() {
    // Must exist before the damage is applied, since the store does not create folders and one of
    // the damages saves there.
    fs::create_directories(Outside());
    SaveFileStore store = Store();
    ASSERT_TRUE(kind().save(store, 4));
    ASSERT_TRUE(kind().save(store, 5));
    // Read before the damage, because the tests later compare the backup with what it held at this
    // point.
    backup_ = ReadAll(Main().string() + ".bak");
    damage().apply(kind(), Main(), Outside());
  }
  // Bytes of the level 4 backup; the main file must equal them after a restore, and the backup
  // itself must not change.
  std::vector<uint8_t> backup_;
};

TEST_P(RestoreFromBackup, TheBackupIsLoadedAndPutBackWhileWhatWasThereIsKeptAside) {
  SaveTwiceThenDamage();
  // Empty for the damages that put nothing outside; the comparison further down then only shows
  // that nothing was written there.
  const auto outsideBefore = ReadAll(Outside() / kind().mainFile);
  SaveFileStore store = Store();
  SaveLoadOutcome outcome{};
  EXPECT_EQ(kind().loadLevel(store, &outcome), 4);
  EXPECT_EQ(outcome, SaveLoadOutcome::RESTORED_BACKUP);
  // Looks at the name itself without following it: a link still in place would otherwise pass for
  // the file it points to.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Main())));
  EXPECT_EQ(ReadAll(Main()), backup_);
  EXPECT_EQ(ReadAll(Main().string() + ".bak"), backup_);  // only read
  const fs::path aside = Main().string() + ".damaged-1";
  // When the file was missing there is nothing to keep aside. The status is taken without
  // following links, so a dangling link that was moved aside still counts as present.
  EXPECT_EQ(fs::exists(fs::symlink_status(aside)), std::string(damage().name) != "Missing");
  EXPECT_EQ(ReadAll(Outside() / kind().mainFile), outsideBefore);  // never written through

  // The restore left a whole main file with a check that fits, so this load needs no backup.
  EXPECT_EQ(kind().loadLevel(store, &outcome), 4);  // the next start loads it as it is
  EXPECT_EQ(outcome, SaveLoadOutcome::LOADED);
  ASSERT_TRUE(kind().save(store, 6));
  // The save of level 6 backs up the main file it finds. That is the restored level 4, so the
  // backup has the same bytes as before.
  EXPECT_EQ(ReadAll(Main().string() + ".bak"), backup_);
}

// The restore cannot write (here a folder sits under its temporary name): the backup stays as
// it was and this run saves nothing over it; the next start, with the way clear, restores it.
TEST_P(RestoreFromBackup, AFailedRestoreKeepsTheBackupAndHoldsTheSavesOfThatRun) {
  if (std::string(damage().name) == "AFolder") GTEST_SKIP() << "the obstacle is a folder too";
  SaveTwiceThenDamage();
  // A folder with something in it can be neither opened for writing nor deleted as a single file,
  // so the temporary file of the restore cannot be made.
  fs::create_directories(Main().string() + ".tmp/blocked");
  SaveFileStore store = Store();
  SaveLoadOutcome outcome{};
  // The backup's record is still handed out, so the game goes on at level 4 although the disk
  // could not be brought in order.
  EXPECT_EQ(kind().loadLevel(store, &outcome), 4);
  EXPECT_EQ(outcome, SaveLoadOutcome::RESTORE_FAILED);
  EXPECT_FALSE(kind().save(store, 1));
  // The hold does not end with the first refusal.
  EXPECT_FALSE(kind().save(store, 1));
  EXPECT_EQ(ReadAll(Main().string() + ".bak"), backup_);

  fs::remove_all(Main().string() + ".tmp");
  // A new store stands for the next start and does not carry the hold of the one before.
  SaveFileStore next = Store();
  EXPECT_EQ(kind().loadLevel(next, &outcome), 4);
  EXPECT_EQ(outcome, SaveLoadOutcome::RESTORED_BACKUP);
}

// Joins the two names into one such as "PlayerMissing", as GoogleTest accepts only letters, digits
// and underscores here and needs each name to be unique.
INSTANTIATE_TEST_SUITE_P(Cases, RestoreFromBackup,
                         ::testing::Combine(::testing::Values(&kPlayerKind, &kManagersKind,
                                                              &kAnalyticsKind),
                                            ::testing::ValuesIn(kMainDamages)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)->name) +
                                  std::get<1>(info.param).name;
                         });

// Runs on the three kinds of save without the list of damages; these tests break the files
// themselves.
class BackupKeeping : public SaveFileStoreTest,
                      public ::testing::WithParamInterface<const SaveKind*> {
 protected:
  const SaveKind& kind() const { return *GetParam(); }
  fs::path Main() const { return File(kind().mainFile); }
  fs::path Bak() const { return Main().string() + ".bak"; }
};

// A backup that does not pass its check (for the player: it decodes, only its digest is stale)
// is never written over: it is kept aside first, whether the main file is good or not.
TEST_P(BackupKeeping, ABackupThatIsNotGoodIsKeptAsideNeverOverwritten) {
  SaveFileStore store = Store();
  ASSERT_TRUE(kind().save(store, 4));
  ASSERT_TRUE(kind().save(store, 5));
  // The player's backup is spoiled through its digest file, the others' by cutting off their last
  // byte.
  const bool player = std::string(kind().mainFile) == "data.dat";
  // Spoils the current backup and returns its bytes as they then are, to compare with the copy
  // that is kept aside.
  auto staleBackup = [&] {
    if (player) {
      WriteAll(File("check.dat.bak"), std::vector<uint8_t>(20, 7));
    } else {
      auto bytes = ReadAll(Bak());
      bytes.resize(bytes.size() - 1);
      WriteAll(Bak(), bytes);
    }
    return ReadAll(Bak());
  };
  // The main file is good: the next save keeps the stale backup aside, then backs up.
  const auto first = staleBackup();
  ASSERT_TRUE(kind().save(store, 6));
  EXPECT_EQ(ReadAll(Bak().string() + ".damaged-1"), first);
  // Level 5 was the good main file when level 6 was saved, so it becomes the backup once the stale
  // one is out of the way.
  EXPECT_EQ(ReadAll(Bak()), kind().encode(5));

  // No good pair at all: both are kept aside, the new game's saves touch neither.
  const auto second = staleBackup();
  WriteAll(Main(), {1, 2, 3});
  SaveLoadOutcome outcome{};
  // Neither file passes, so the load gives no level and moves both aside.
  EXPECT_EQ(kind().loadLevel(store, &outcome), std::nullopt);
  EXPECT_EQ(outcome, SaveLoadOutcome::DAMAGED);
  ASSERT_TRUE(kind().save(store, 1));
  // Saved twice, because the second save is the one that writes a backup and could replace what
  // was there.
  ASSERT_TRUE(kind().save(store, 2));
  EXPECT_EQ(ReadAll(Bak().string() + ".damaged-2"), second);
  // Numbers are counted for each file name: this is the first damaged main file, while the backup
  // is at its second.
  EXPECT_EQ(ReadAll(Main().string() + ".damaged-1"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(ReadAll(Bak().string() + ".damaged-1"), first);
}

// Damaged copies are numbered past the newest and only the newest few stay.
TEST_P(BackupKeeping, OnlyTheNewestDamagedCopiesAreKept) {
  SaveFileStore store = Store();
  // Two rounds more than are kept, so that the two oldest copies have to go.
  for (int round = 1; round <= kKeptDamagedCopies + 2; ++round) {
    ASSERT_TRUE(kind().save(store, round));
    // Without a backup each load must end in DAMAGED; otherwise it would restore and the round
    // would not be a new game. Removing a file that is not there does no harm.
    fs::remove(Bak());
    WriteAll(Main(), {static_cast<uint8_t>(round)});
    SaveLoadOutcome outcome{};
    kind().loadLevel(store, &outcome);
    ASSERT_EQ(outcome, SaveLoadOutcome::DAMAGED);
  }
  std::vector<std::string> aside;
  for (const std::string& name : Files()) {
    // The number has to follow the main name directly, which leaves out the copies of the check
    // and of the backup.
    if (name.starts_with(std::string(kind().mainFile) + ".damaged-")) aside.push_back(name);
  }
  std::vector<std::string> expected;
  // Copies 1 and 2 are gone: if three are kept, rounds 1 to 5 leave 3, 4 and 5. The names are
  // sorted as text, so this order holds only while the numbers have one digit.
  for (int n = 3; n <= kKeptDamagedCopies + 2; ++n)
    expected.push_back(std::string(kind().mainFile) + ".damaged-" + std::to_string(n));
  EXPECT_EQ(aside, expected);
  EXPECT_EQ(ReadAll(Main().string() + ".damaged-5"), (std::vector<uint8_t>{5}));
}

INSTANTIATE_TEST_SUITE_P(Cases, BackupKeeping,
                         ::testing::Values(&kPlayerKind, &kManagersKind, &kAnalyticsKind),
                         [](const auto& info) { return std::string(info.param->name); });

// A kill or a full disk leaves temporaries no later step finishes; the loads at start clear them.
TEST_F(SaveFileStoreTest, StrayTemporariesAreRemovedAtStart) {
  // There is no main file and no backup beside these, so no load can use them to finish anything.
  for (const char* name : {"data.dat.bak.tmp", "check.dat.bak.tmp", "ManagersData.dat.tmp",
                           "ManagersData.dat.bak.tmp", "analyticsData.dat.tmp", "data.dat.tmp"}) {
    WriteAll(File(name), {1, 2});
  }
  // A name the store does not use; clearing must go by its own names, not by the ending.
  WriteAll(File("notes.tmp"), {1});  // not ours
  SaveFileStore store = Store();
  // All three loads are needed, as the list has temporaries of all three kinds.
  store.LoadManagers();
  store.LoadPlayer(true);
  store.LoadAnalytics();
  EXPECT_EQ(Files(), (std::vector<std::string>{"notes.tmp"}));
}
}  // namespace
}  // namespace acorn

namespace acorn {
namespace {

// Records from here differ only in the number dug, which lets the test below find that number in
// the encoded bytes.
SaveManagerSaveDataClass ManagersWithDug(int dug) {
  SaveManagerSaveDataClass r;
  r.itemManagerData = ItemManagerSaveDataClass{std::vector<bool>(4, true), {}, dug};
  return r;
}

}  // namespace

// A flipped bit in a value leaves a managers' file or a statistics file that reads as well as
// the true one: the check beside it catches it, the file is kept aside with its check under a
// number, and the managers' backup is used.
TEST_F(SaveFileStoreTest, ADamageThatStillReadsIsCaughtByTheCheckBesideTheFile) {
  SaveFileStore store = Store();
  ASSERT_TRUE(store.SaveManagers(ManagersWithDug(7)));
  // Leaves 9 in the main file and 7 in the backup, each with its check.
  ASSERT_TRUE(store.SaveManagers(ManagersWithDug(9)));
  ASSERT_TRUE(fs::exists(File("ManagersData.dat.check")));
  ASSERT_TRUE(fs::exists(File("ManagersData.dat.check.bak")));
  // The byte where 9 and 7 differ: 9 read as 13 still decodes.
  std::vector<uint8_t> bytes = ReadAll(File("ManagersData.dat"));
  const std::vector<uint8_t> seven = EncodeManagersSave(ManagersWithDug(7));
  // Equal lengths allow the two files to be compared byte by byte.
  ASSERT_EQ(bytes.size(), seven.size());
  size_t at = 0;
  // Stops at the first byte that differs, which is where the number is stored.
  while (at < bytes.size() && bytes[at] == seven[at])
    ++at;
  ASSERT_LT(at, bytes.size());
  // 9 is 1001 in binary; flipping the bit worth 4 gives 1101, which is 13.
  bytes[at] ^= 0x04;
  ASSERT_TRUE(DecodeManagersSave(bytes).ok()) << "the flip must leave a file that reads";
  WriteAll(File("ManagersData.dat"), bytes);
  log_.clear();
  ManagersSaveLoad load = Store().LoadManagers();
  EXPECT_EQ(load.outcome, SaveLoadOutcome::RESTORED_BACKUP);
  ASSERT_TRUE(load.record && load.record->itemManagerData);
  // 7 comes from the backup; 13 would mean that the changed file had been accepted.
  EXPECT_EQ(load.record->itemManagerData->curDigged, 7);
  EXPECT_EQ(ReadAll(File("ManagersData.dat.damaged-1")), bytes);
  bool named = false;
  // Some log line must name the check file, so that the log shows what the file was measured
  // against.
  for (const std::string& line : log_)
    named = named || line.find("ManagersData.dat.check") != std::string::npos;
  EXPECT_TRUE(named);
  // The restored file carries a matching check again.
  log_.clear();
  // LOADED shows that the restore also put back a check that fits; otherwise each start would
  // restore again.
  EXPECT_EQ(Store().LoadManagers().outcome, SaveLoadOutcome::LOADED);

  const AnalyticsScriptAnalyticsData stats{638400000000000000LL, 120, 2, 10, 1, 4, 0, 1};
  ASSERT_TRUE(store.SaveAnalytics(stats));
  std::vector<uint8_t> statsBytes = ReadAll(File("analyticsData.dat"));
  statsBytes[statsBytes.size() - 2] ^= 0x01;
  WriteAll(File("analyticsData.dat"), statsBytes);
  // The statistics were saved only once, so there is no backup and the same kind of damage ends in
  // DAMAGED.
  EXPECT_EQ(Store().LoadAnalytics().outcome, SaveLoadOutcome::DAMAGED);
  EXPECT_EQ(ReadAll(File("analyticsData.dat.damaged-1")), statsBytes);
}

}  // namespace acorn
