/*
 * Plays the game through pause, quit and restart, and checks what its save files bring back.
 * Pausing or quitting writes the records into dataDir; Restart or Boot brings the game up again,
 * and the restored values are then read from the live managers. Some tests skip playing and write
 * a record through SaveFileStore, which lets them feed in values that play would not produce.
 * Either way the files must be in place before the boot that should read them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameFixture.h"
#include "core/SaveFileStore.h"
#include "core/SaveManager.h"
#include "platform/services/Files.h"
#include "ui/WindowStore.h"
#include "world/House.h"
#include "world/SeasonManager.h"

namespace acorn::testing {

namespace {

// XOR with a non-zero mask changes the byte whatever it held, and the file keeps its length. If
// the offset lies past the end, get fails and the stream ignores the write, leaving the file as it
// was.
void FlipByte(const std::string& path, size_t offset) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekg(static_cast<std::streamoff>(offset));
  char c = 0;
  f.get(c);
  // The read moved the position on by one, and a file stream needs a seek between reading and
  // writing, so this returns to the same byte.
  f.seekp(static_cast<std::streamoff>(offset));
  f.put(static_cast<char>(c ^ 0x5a));
}

}  // namespace

using SaveGameTest = GameFixture;

TEST_F(SaveGameTest, APauseBeforeTheFirstLoadWritesNothing) {
  world->SetApplicationPaused(true);
  EXPECT_FALSE(platform::FileExists(dataDir + "data.dat"));
  EXPECT_FALSE(player().dataLoadComplete);
}

TEST_F(SaveGameTest, LevelFiveLoadedTwiceKeepsItsDerivedValues) {
  LoadScene("Main");
  // One call carries the player over four levels, costing 100, 115, 130 and 145, so the next step
  // of 15 gives maxExp 160. Health grows by 10 a level, from 110 at level 2 to 140 at level 5.
  player().ExpGain(100 + 115 + 130 + 145);  // to level 5
  ASSERT_EQ(player().level, 5);
  world->SetApplicationPaused(true);
  Restart();
  // Menu and Main are entered in one run with no restart between them, so a level bonus added
  // again on the second load would show up in Main.
  for (const char* scene : {"Menu", "Main"}) {
    if (std::string(scene) == "Main")
      LoadScene("Main");
    else
      ASSERT_TRUE(RunUntilScene("Menu"));
    EXPECT_EQ(player().level, 5) << scene;
    EXPECT_EQ(player().maxExp, 160) << scene;
    EXPECT_EQ(player().maxHealth, 140) << scene;
    EXPECT_EQ(player().attackDamage, 11) << scene;
  }
}

TEST_F(SaveGameTest, HealthIsSavedAsAPercentageAndRestoredAtTheSameLevel) {
  LoadScene("Main");
  player().ExpGain(100);  // level 2: maxHealth 110
  player().curHealth = 55;
  world->SetApplicationPaused(true);
  ASSERT_TRUE(player().loadedData);
  // 55 of 110 is stored as 50 percent; after the restart, 50 percent of the level-2 maximum gives
  // 55 again.
  EXPECT_EQ(player().loadedData->curHealth, 50);
  Restart();
  LoadScene("Main");
  EXPECT_EQ(player().maxHealth, 110);
  EXPECT_EQ(player().curHealth, 55);
}

TEST_F(SaveGameTest, ARecordWrittenInTheMenuHasNoHousesAndNoQuest) {
  ASSERT_TRUE(RunUntilScene("Menu"));
  world->SetApplicationPaused(true);
  SaveFileStore files(dataDir, nullptr);
  PlayerSaveLoad read = files.LoadPlayer(true);
  ASSERT_TRUE(read.record);
  EXPECT_FALSE(read.record->houses.has_value() && !read.record->houses->empty());
  EXPECT_FALSE(read.record->goldCornsState.has_value());
  EXPECT_EQ(read.record->lastHouseId, 0);
  EXPECT_EQ(read.record->curQuestId, -1);
  Restart();
  LoadScene("Main");
  EXPECT_FALSE(player().house);
}

TEST_F(SaveGameTest, HousesAndTheCurrentHouseComeBackInTheSeasonScene) {
  LoadScene("Main");
  player().houses[1]->curFood = 17;
  player().houses[1]->playerVisited = true;
  player().houses[3]->haveNest = true;
  player().house = player().houses[1];
  world->SetApplicationPaused(true);
  Restart();
  LoadScene("Main");
  ASSERT_EQ(player().houses.size(), 5u);
  EXPECT_EQ(player().houses[1]->curFood, 17);
  EXPECT_TRUE(player().houses[1]->playerVisited);
  EXPECT_TRUE(player().houses[3]->haveNest);
  ASSERT_TRUE(player().house);
  EXPECT_EQ(player().house->houseId, player().houses[1]->houseId);
}

TEST_F(SaveGameTest, OneChangedByteRestoresTheBackupOrStartsANewGame) {
  struct Case {
    bool damageBackupToo;
    int expectedLevel;
  };
  for (Case c : {Case{false, 3}, Case{true, 1}}) {
    // The first case leaves its damaged-1 files behind, and they would satisfy the last checks of
    // the second case, so each case begins with an empty folder.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Boot();
    LoadScene("Main");
    player().ExpGain(100);
    world->SetApplicationPaused(true);  // level 2
    player().ExpGain(115);
    world->SetApplicationPaused(true);  // level 3; the level-2 pair is kept as the backup
    player().ExpGain(130);
    world->Quit();  // level 4; the level-3 pair is kept as the backup
    // Damages the level-4 file. The backup holds level 3, which the first case expects; with the
    // backup damaged as well, no readable record is left and the player starts at level 1.
    FlipByte(dataDir + "data.dat", 40);
    if (c.damageBackupToo) FlipByte(dataDir + "data.dat.bak", 40);
    Boot();
    ASSERT_TRUE(RunUntilScene("Menu"));
    EXPECT_TRUE(Logged("Check sum BAD"));
    EXPECT_EQ(player().level, c.expectedLevel) << c.damageBackupToo;
    EXPECT_TRUE(platform::FileExists(dataDir + "data.dat.damaged-1"));
    EXPECT_TRUE(platform::FileExists(dataDir + "check.dat.damaged-1"));
  }
}

TEST_F(SaveGameTest, EditedValuesAreCheckedWhereTheyAreApplied) {
  SaveFileStore files(dataDir, nullptr);
  PlayerManagerSaveData edited;
  edited.level = 2000000000;
  // Health is a percentage, so 700 must come out as full health. Hunger -40 rises to 0, sleep
  // 100000 drops to its maximum of 100, a NaN position becomes 0 and skin 99 becomes 7.
  edited.curHealth = 700;
  edited.maxHungry = 100;
  edited.curHungry = -40;
  edited.maxSleep = 100;
  edited.curSleep = 100000;
  edited.haveSavePos = true;
  edited.savePosX = std::numeric_limits<float>::quiet_NaN();
  edited.curSkinSelected = 99;
  ASSERT_TRUE(files.SavePlayer(edited, true));
  Boot();
  ASSERT_TRUE(RunUntilScene("Menu"));
  EXPECT_EQ(player().level, PlayerManager::kMaxSavedLevel);
  EXPECT_EQ(player().curHealth, player().maxHealth);
  EXPECT_EQ(player().curHungry, 0);
  EXPECT_EQ(player().curSleep, 100);
  EXPECT_EQ(player().savePos.x, 0.0f);
  EXPECT_EQ(Managers::windowManager->windowStore->curSkinSelected, 7);
}

TEST_F(SaveGameTest, TheManagersRecordKeepsTheSeasonAndANullItemRecordOutsideWinter) {
  LoadScene("Main");
  Managers::seasonManager->curSeason_Cooldown_Mins = 12.5f;
  world->SetApplicationPaused(true);
  SaveFileStore files(dataDir, nullptr);
  ManagersSaveLoad read = files.LoadManagers();
  ASSERT_TRUE(read.record);
  EXPECT_FALSE(read.record->itemManagerData);
  ASSERT_TRUE(read.record->seasonManagerData);
  EXPECT_FLOAT_EQ(read.record->seasonManagerData->curSeason_Cooldown_Mins, 12.5f);
  Restart();
  EXPECT_FLOAT_EQ(Managers::seasonManager->curSeason_Cooldown_Mins, 12.5f);
  EXPECT_TRUE(Managers::seasonManager->haveData);
}

TEST_F(SaveGameTest, SeasonValuesOutOfRangeFallBackSafely) {
  struct Case {
    int32_t season;
    float minutes;
    Season expectedSeason;
    float expectedMinutes;
  };
  // An unknown season, 7 or -1, falls back to summer and loses its 3 minutes too. A known season
  // is kept while its time is corrected: infinity and -4 become 0, and 99 is cut to 30.
  for (Case c : {Case{7, 3.0f, Season::SUMMER, 0.0f}, Case{-1, 3.0f, Season::SUMMER, 0.0f},
                 Case{1, std::numeric_limits<float>::infinity(), Season::WINTER, 0.0f},
                 Case{1, -4.0f, Season::WINTER, 0.0f}, Case{0, 99.0f, Season::SUMMER, 30.0f}}) {
    SaveFileStore files(dataDir, nullptr);
    SaveManagerSaveDataClass record;
    record.seasonManagerData = SeasonManagerSaveDataClass{
        static_cast<SeasonManagerSeason>(c.season), SeasonManagerSeason::SUMMER, c.minutes};
    record.seasonManagerData->nextSeason = static_cast<SeasonManagerSeason>(c.season == 1 ? 0 : 1);
    ASSERT_TRUE(files.SaveManagers(record));
    Boot();
    EXPECT_EQ(Managers::seasonManager->curSeason, c.expectedSeason) << c.season;
    EXPECT_FLOAT_EQ(Managers::seasonManager->curSeason_Cooldown_Mins, c.expectedMinutes)
        << c.minutes;
  }
}

// No managers record is written here, so the season has no saved progress and its time comes from
// the player's level: level 16 gives 12 minutes.
TEST_F(SaveGameTest, AnOldPlayerWithoutSeasonProgressGetsAHeadStartByLevel) {
  SaveFileStore files(dataDir, nullptr);
  PlayerManagerSaveData record;
  record.level = 16;
  record.maxHungry = record.maxSleep = 100;
  ASSERT_TRUE(files.SavePlayer(record, true));
  Boot();
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(2);
  EXPECT_FLOAT_EQ(Managers::seasonManager->curSeason_Cooldown_Mins, 12.0f);
}

}  // namespace acorn::testing
