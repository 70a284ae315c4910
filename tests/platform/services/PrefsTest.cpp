#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/DataFolder.h"
#include "platform/services/Files.h"
#include "platform/services/Prefs.h"

using namespace platform;

namespace {

std::string FreshFolder(const char* name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("acorn-prefs-" + std::string(name) + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string() + "/";
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(Prefs, KeepsValuesAcrossRunsWithBackupOfThePreviousFile) {
  std::string dir = FreshFolder("keep");
  std::vector<std::string> log;
  auto sink = [&](const std::string& l) { log.push_back(l); };
  {
    Prefs p;
    p.Open(dir, sink);
    p.SetInt("StartMoney", 500);
    p.SetInt("Skin with\ttab", 1);
    ASSERT_TRUE(p.Save());
    p.SetInt("StartMoney", 400);
    ASSERT_TRUE(p.Save());
  }
  Prefs p;
  p.Open(dir, sink);
  EXPECT_EQ(p.GetInt("StartMoney"), 400);
  EXPECT_EQ(p.GetInt("Skin with\ttab"), 1);
  EXPECT_EQ(p.GetInt("missing", -7), -7);
  EXPECT_TRUE(FileExists(dir + "preferences.bak"));
  EXPECT_TRUE(log.empty());
}

TEST(Prefs, DamagedFileIsKeptAsideAndTheBackupOrDefaultsUsed) {
  struct Case {
    const char* name;
    bool goodBackup;
    int expectedMoney;
  };
  for (Case c : {Case{"with-backup", true, 300}, Case{"no-backup", false, 0}}) {
    std::string dir = FreshFolder(c.name);
    std::vector<std::string> log;
    auto sink = [&](const std::string& l) { log.push_back(l); };
    if (c.goodBackup) WriteText(dir + "preferences.bak", Prefs::Serialize({{"StartMoney", 300}}));
    std::string good = Prefs::Serialize({{"StartMoney", 900}});
    WriteText(dir + "preferences", good.substr(0, good.size() - 4));  // cut off mid-write

    Prefs p;
    p.Open(dir, sink);
    EXPECT_EQ(p.GetInt("StartMoney"), c.expectedMoney) << c.name;
    EXPECT_TRUE(FileExists(dir + "preferences.damaged-1")) << c.name;
    ASSERT_FALSE(log.empty()) << c.name;
    EXPECT_NE(log[0].find("damaged"), std::string::npos) << c.name;
    EXPECT_NE(log[0].find("preferences.damaged-1"), std::string::npos) << c.name;
  }
}

TEST(Prefs, ParserRejectsGarbage) {
  for (const char* text : {"", "acorn-hollow preferences 1\n", "wrong header\nend 0\n",
                           "acorn-hollow preferences 1\nx\tkey\nend 1\n",
                           "acorn-hollow preferences 1\n5\tkey\nend 2\n",
                           "acorn-hollow preferences 1\n5\tbad\\q\nend 1\n",
                           "acorn-hollow preferences 1\n99999999999\tk\nend 1\n"}) {
    EXPECT_FALSE(Prefs::Parse(text).has_value()) << text;
  }
  EXPECT_TRUE(Prefs::Parse("acorn-hollow preferences 1\n-5\tk\nend 1\n").has_value());
}

TEST(Files, MoveAsideNeverOverwritesAndDataFolderIsPrivate) {
  std::string dir = FreshFolder("aside");
  WriteText(dir + "data.dat", "one");
  ASSERT_EQ(MoveAsideNumbered(dir + "data.dat", "damaged"), dir + "data.dat.damaged-1");
  WriteText(dir + "data.dat", "two");
  ASSERT_EQ(MoveAsideNumbered(dir + "data.dat", "damaged"), dir + "data.dat.damaged-2");
  EXPECT_FALSE(FileExists(dir + "data.dat"));

  DataFolder folder{dir + "nested/acorn-hollow/"};
  ASSERT_TRUE(folder.Ensure(nullptr));
  auto perms = std::filesystem::status(folder.path).permissions();
  EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
  EXPECT_EQ(folder.File("data.dat"), dir + "nested/acorn-hollow/data.dat");
}
