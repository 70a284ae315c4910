#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "ThreadGate.h"
#include "core/SaveFileAccess.h"
#include "platform/core/World.h"

namespace acorn {
namespace {

namespace fs = std::filesystem;

PlayerManagerSaveData PlayerAt(int level) {
  PlayerManagerSaveData d;
  d.level = level;
  d.maxHungry = d.maxSleep = 100;
  return d;
}

using Hold = acorn::testing::ThreadGate;

SaveFileAccess::Write SavePlayer(int level) {
  return [level](SaveFileStore& s) {
    s.SavePlayer(PlayerAt(level), true);
    return s.PlayerSaveFailing();
  };
}

}  // namespace

// In the window nothing waits for the writer: a failed save is told (and retried) only once the
// writer has reported it, a good one clears it the same way, and a quit ends only with the
// last save on the disk.
TEST(SaveFileAccess, ASaveCountsOnceTheWriterReportsItAndAQuitWaitsForTheLastOne) {
  acorn::testing::TempFolder temp("save-file-access");
  const fs::path folder = fs::path(temp.path()) / "data";
  platform::World world;
  world.SetPersistentDataPath(folder.string() + "/");  // not made yet: saves fail
  world.fileWriter().SetMode(platform::FileWriter::Mode::Worker);
  SaveFileAccess files(world);

  Hold hold;
  world.fileWriter().Submit("ahead", [&] { hold.Wait(); });
  files.Save(kPlayerFileName, SavePlayer(3));
  world.Step(0.02f);
  EXPECT_FALSE(files.Failing()) << "told before the writer got to it";
  hold.Open();
  world.fileWriter().Flush();
  EXPECT_TRUE(files.Failing());

  fs::create_directories(folder);
  files.Save(kPlayerFileName, SavePlayer(4));
  world.fileWriter().Flush();
  EXPECT_FALSE(files.Failing());

  Hold slow;
  world.fileWriter().Submit("ahead", [&] { slow.Wait(); });
  files.Save(kPlayerFileName, SavePlayer(5));
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    slow.Open();
  });
  world.Quit();
  // Read here, not through the writer, which would wait for the save itself.
  SaveFileStore direct(folder.string() + "/", nullptr);
  const PlayerSaveLoad loaded = direct.LoadPlayer(true);
  opener.join();
  ASSERT_TRUE(loaded.record);
  EXPECT_EQ(loaded.record->level, 5) << "the quit did not wait for the last save";
}

// A load runs behind the saves still queued, so it reads the newest one.
TEST(SaveFileAccess, ALoadWaitsForTheSavesQueuedBeforeIt) {
  acorn::testing::TempFolder temp("save-file-access-load");
  platform::World world;
  world.SetPersistentDataPath(temp.dir());
  world.fileWriter().SetMode(platform::FileWriter::Mode::Worker);
  SaveFileAccess files(world);
  Hold hold;
  world.fileWriter().Submit("ahead", [&] { hold.Wait(); });
  for (int level : {6, 7, 8})
    files.Save(kPlayerFileName, SavePlayer(level));
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    hold.Open();
  });
  const PlayerSaveLoad loaded = files.Now([](SaveFileStore& s) { return s.LoadPlayer(true); });
  opener.join();
  ASSERT_TRUE(loaded.record);
  EXPECT_EQ(loaded.record->level, 8);
}

}  // namespace acorn
