#include "core/SaveFileStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/serialization/Sha1.h"

namespace acorn {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;

std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

PlayerManagerSaveData PlayerAtLevel(int32_t level) {
  PlayerManagerSaveData d;
  d.level = level;
  d.houses = {{{0, level, 100, 0, 5, false, 0, true}}};
  return d;
}

class SaveFileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    dir_ = fs::temp_directory_path() / ("acorn-save-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  SaveFileStore Store() {
    return SaveFileStore(dir_.string() + "/",
                         [this](const std::string& line) { log_.push_back(line); });
  }
  fs::path File(const std::string& name) const { return dir_ / name; }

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
    ASSERT_TRUE(Store().SavePlayer(after, true));
    fs::rename(File("check.dat"), File("check.dat.tmp"));
    const platform::Sha1Digest old = platform::Sha1(EncodePlayerSave(before));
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
  EXPECT_EQ(ReadAll(File("check.dat")), std::vector<uint8_t>(digest.begin(), digest.end()));
  EXPECT_EQ(Files(), (std::vector<std::string>{"check.dat", "data.dat"}));

  const PlayerSaveLoad load = store.LoadPlayer(true);
  EXPECT_EQ(load.outcome, SaveLoadOutcome::LOADED);
  EXPECT_EQ(load.record, PlayerAtLevel(5));
  EXPECT_THAT(log_, Contains("Check sum OKAY"));
}

TEST_F(SaveFileStoreTest, NoPlayerFileIsANewGame) {
  const PlayerSaveLoad load = Store().LoadPlayer(true);
  EXPECT_EQ(load.outcome, SaveLoadOutcome::NO_FILE);
  EXPECT_FALSE(load.record);
}

struct PairDamage {
  const char* name;
  void (*damage)(const fs::path& dir);
};

void PrintTo(const PairDamage& d, std::ostream* os) {
  *os << d.name;
}

class DamagedPair : public SaveFileStoreTest, public ::testing::WithParamInterface<PairDamage> {};

TEST_P(DamagedPair, IsMovedAsideAndANewGameStartsWithoutABackup) {
  ASSERT_TRUE(Store().SavePlayer(PlayerAtLevel(3), true));
  const auto data = ReadAll(File("data.dat"));
  GetParam().damage(dir_);

  const PlayerSaveLoad load = Store().LoadPlayer(true);
  EXPECT_EQ(load.outcome, SaveLoadOutcome::DAMAGED);
  EXPECT_FALSE(load.record);
  EXPECT_THAT(log_, Contains("Check sum BAD"));
  EXPECT_FALSE(fs::exists(File("data.dat")));
  EXPECT_FALSE(fs::exists(File("check.dat")));
  ASSERT_THAT(load.movedAside, Contains((dir_ / "data.dat.damaged-1").string()));
  EXPECT_EQ(ReadAll(File("data.dat.damaged-1")).size(), data.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedPair,
                         ::testing::Values(PairDamage{"OneByteOfTheRecordChanged",
                                                      [](const fs::path& dir) {
                                                        auto bytes = ReadAll(dir / "data.dat");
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
                                                        bytes.pop_back();
                                                        WriteAll(dir / "check.dat", bytes);
                                                      }},
                                           PairDamage{"DigestWithAByteMore",
                                                      [](const fs::path& dir) {
                                                        auto bytes = ReadAll(dir / "check.dat");
                                                        bytes.push_back(0);
                                                        WriteAll(dir / "check.dat", bytes);
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Read as UTF-8 text, every byte from 0xF8 up is one replacement character, so two digests
// that differ only there would read as the same text; the raw bytes still differ.
TEST_F(SaveFileStoreTest, DigestIsComparedAsBytesNeverAsText) {
  for (int32_t level = 1;; ++level) {
    const platform::Sha1Digest digest = platform::Sha1(EncodePlayerSave(PlayerAtLevel(level)));
    auto invalid = std::find_if(digest.begin(), digest.end(), [](uint8_t b) { return b >= 0xf8; });
    if (invalid == digest.end()) continue;
    ASSERT_TRUE(Store().SavePlayer(PlayerAtLevel(level), true));
    std::vector<uint8_t> check(digest.begin(), digest.end());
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
  EXPECT_EQ(ReadAll(File("data.dat")), ReadAll(File("data.dat.bak")));
  EXPECT_EQ(ReadAll(File("data.dat.damaged-1")), bytes);
  EXPECT_EQ(store.LoadPlayer(true).outcome, SaveLoadOutcome::LOADED);
}

TEST_F(SaveFileStoreTest, DamagedBackupIsNeverRestoredAndNeverReplacesAGoodOne) {
  SaveFileStore store = Store();
  ASSERT_TRUE(store.SavePlayer(PlayerAtLevel(4), true));
  ASSERT_TRUE(store.SavePlayer(PlayerAtLevel(5), true));
  WriteAll(File("check.dat"), std::vector<uint8_t>(20, 0));
  ASSERT_TRUE(store.SavePlayer(PlayerAtLevel(6), true));  // the damaged pair is not kept
  EXPECT_EQ(DecodePlayerSave(ReadAll(File("data.dat.bak")))->level, 4);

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
    WriteAll(File("data.dat"), EncodePlayerSave(PlayerAtLevel(round)));
    store.LoadPlayer(true);
  }
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(DecodePlayerSave(ReadAll(File("data.dat.damaged-" + std::to_string(n))))->level, n);
  }
}

TEST_F(SaveFileStoreTest, WithoutTheChecksumTheDigestIsIgnoredButTheRecordMustRead) {
  SaveFileStore store = Store();
  ASSERT_TRUE(store.SavePlayer(PlayerAtLevel(2), false));
  fs::remove(File("check.dat"));
  EXPECT_EQ(store.LoadPlayer(false).outcome, SaveLoadOutcome::LOADED);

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
  CutOffAfterFirstRename(PlayerAtLevel(7), PlayerAtLevel(8));

  const PlayerSaveLoad load = Store().LoadPlayer(true);
  EXPECT_EQ(load.outcome, SaveLoadOutcome::LOADED);
  EXPECT_EQ(load.record, PlayerAtLevel(8));
  EXPECT_FALSE(fs::exists(File("check.dat.tmp")));
}

TEST_F(SaveFileStoreTest, SaveCutOffBetweenItsRenamesWithoutItsDigestFallsBackToTheBackup) {
  ASSERT_TRUE(Store().SavePlayer(PlayerAtLevel(6), true));
  ASSERT_TRUE(Store().SavePlayer(PlayerAtLevel(7), true));
  CutOffAfterFirstRename(PlayerAtLevel(7), PlayerAtLevel(8));
  fs::remove(File("check.dat.tmp"));

  const PlayerSaveLoad load = Store().LoadPlayer(true);
  EXPECT_EQ(load.outcome, SaveLoadOutcome::RESTORED_BACKUP);
  EXPECT_EQ(load.record, PlayerAtLevel(7));
}

TEST_F(SaveFileStoreTest, ClearedGameLeavesNoFileNorBackup) {
  SaveFileStore store = Store();
  ASSERT_TRUE(store.SavePlayer(PlayerAtLevel(2), true));
  ASSERT_TRUE(store.SavePlayer(PlayerAtLevel(3), true));
  store.ClearPlayer();
  EXPECT_TRUE(Files().empty());
}

TEST_F(SaveFileStoreTest, ManagerRecordWithoutItemsLoadsBack) {
  SaveFileStore store = Store();
  EXPECT_EQ(store.LoadManagers().outcome, SaveLoadOutcome::NO_FILE);
  SaveManagerSaveDataClass record;
  record.childManagerData = ChildManagerSaveDataClass{2, 0.5f, 0.1f};
  ASSERT_TRUE(store.SaveManagers(record));
  const ManagersSaveLoad load = store.LoadManagers();
  EXPECT_EQ(load.outcome, SaveLoadOutcome::LOADED);
  EXPECT_EQ(load.record, record);
  EXPECT_FALSE(load.record->itemManagerData);
}

TEST_F(SaveFileStoreTest, UnreadableManagerFileIsMovedAsideAndItsBackupUsed) {
  SaveFileStore store = Store();
  SaveManagerSaveDataClass first;
  first.seasonManagerData =
      SeasonManagerSaveDataClass{SeasonManagerSeason::WINTER, SeasonManagerSeason::SUMMER, 3};
  ASSERT_TRUE(store.SaveManagers(first));
  ASSERT_TRUE(store.SaveManagers(SaveManagerSaveDataClass{}));
  WriteAll(File("ManagersData.dat"), {0, 1, 0, 0, 0});

  ManagersSaveLoad load = store.LoadManagers();
  EXPECT_EQ(load.outcome, SaveLoadOutcome::RESTORED_BACKUP);
  EXPECT_EQ(load.record, first);
  EXPECT_THAT(log_.front(), HasSubstr(" SaveManager LoadData()"));
  EXPECT_TRUE(fs::exists(File("ManagersData.dat.damaged-1")));

  fs::remove(File("ManagersData.dat.bak"));
  WriteAll(File("ManagersData.dat"), {0xff});
  load = store.LoadManagers();
  EXPECT_EQ(load.outcome, SaveLoadOutcome::DAMAGED);
  EXPECT_EQ(load.record, SaveManagerSaveDataClass{});  // the empty record
  EXPECT_TRUE(fs::exists(File("ManagersData.dat.damaged-2")));
}

TEST_F(SaveFileStoreTest, AnalyticsFileIsStoredReadAndDeleted) {
  SaveFileStore store = Store();
  EXPECT_EQ(store.LoadAnalytics().outcome, SaveLoadOutcome::NO_FILE);
  const AnalyticsScriptAnalyticsData stats{638400000000000000LL, 120, 2, 10, 1, 4, 0, 1};
  ASSERT_TRUE(store.SaveAnalytics(stats));
  EXPECT_EQ(store.LoadAnalytics().record, stats);

  WriteAll(File("analyticsData.dat"), {1, 2, 3});
  EXPECT_EQ(store.LoadAnalytics().outcome, SaveLoadOutcome::DAMAGED);
  store.DeleteAnalytics();
  EXPECT_TRUE(Files().empty());
}

TEST_F(SaveFileStoreTest, WriteIntoAMissingFolderFailsAndSaysSo) {
  SaveFileStore store((dir_ / "missing").string() + "/",
                      [this](const std::string& line) { log_.push_back(line); });
  EXPECT_FALSE(store.SavePlayer(PlayerAtLevel(1), true));
  EXPECT_FALSE(store.SaveManagers({}));
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_THAT(log_[0], HasSubstr(" PlayerManager SaveGame()"));
  EXPECT_THAT(log_[1], HasSubstr(" SaveManager SaveData()"));
}

}  // namespace
}  // namespace acorn
