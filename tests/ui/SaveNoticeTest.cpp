/*
 * Boots the game on a prepared data folder and checks that the menu's error text holds the save
 * notice exactly when progress can't be saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameFixture.h"
#include "core/SaveFileStore.h"
#include "ui/SaveNotice.h"
#include "ui/WindowManager.h"
#include "ui/WindowMenu.h"

namespace acorn::testing {

namespace {

// Gives an empty string while the menu or its canvas doesn't exist, so the test reports missing
// text instead of crashing.
std::string MenuErrorText() {
  WindowMenu* menu = Managers::windowManager->windowMenu.get();
  return menu && menu->canvas ? menu->canvas->Text(menu->errorText) : std::string();
}

}  // namespace

using SaveNoticeTest = GameFixture;

TEST_F(SaveNoticeTest, TheMenuSaysSoWhenProgressCannotBeSaved) {
  struct Case {
    const char* name;
    void (*files)(const std::string& dataDir);
    bool readOnly;
    bool notice;
  };
  auto none = [](const std::string&) {};
  // A damaged save over a good backup, with a folder where the restore must write.
  auto blockedRestore = [](const std::string& dir) {
    SaveFileStore store(dir, nullptr);
    PlayerManagerSaveData record;
    record.level = 3;
    ASSERT_TRUE(store.SavePlayer(record, true));
    ASSERT_TRUE(store.SavePlayer(record, true));
    std::ofstream(dir + "data.dat", std::ios::trunc) << "damaged";
    // A directory that isn't empty can neither be opened as a file nor be deleted by a plain
    // remove. The file names are appended to dir directly, so dir must end with a separator.
    std::filesystem::create_directories(dir + "data.dat.tmp/blocked");
  };
  for (const Case& c : {Case{"a folder that can be written", none, false, false},
                        Case{"a read-only folder", none, true, true},
                        Case{"a restore that can't write", blockedRestore, false, true}}) {
    // Clears what the case before left behind, such as the blocking folder.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    c.files(dataDir);
    Boot();
    if (c.readOnly) world->SetPersistentDataWritable(false);
    ASSERT_TRUE(RunUntilScene("Menu")) << c.name;
    Frames(3);
    EXPECT_EQ(SaveNotice::ProgressCanBeSaved(*world), !c.notice) << c.name;
    const std::string text = MenuErrorText();
    EXPECT_EQ(text.find(SaveNotice::Text(0)) != std::string::npos, c.notice)
        << c.name << ": " << text;
  }
}

}  // namespace acorn::testing
