#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Files.h"
#include "platform/services/Prefs.h"

using namespace platform;
using acorn::testing::TempFolder;

namespace {

// Binary mode keeps newlines as given. The temporary stream closes at the end of the statement, so
// the file is complete before a test goes on to open it.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(Prefs, KeepsValuesAcrossRunsWithBackupOfThePreviousFile) {
  TempFolder temp("prefs-keep");
  std::string dir = temp.dir();
  std::vector<std::string> log;
  auto sink = [&](const std::string& l) { log.push_back(l); };
  {
    Prefs p;
    p.Open(dir, sink);
    p.SetInt("StartMoney", 500);
    // A tab separates value from key in the file, so this key loads correctly only if it is
    // escaped.
    p.SetInt("Skin with\ttab", 1);
    ASSERT_TRUE(p.Save());
    // The backup appears with a second save, because the first has no earlier file to keep.
    p.SetInt("StartMoney", 400);
    ASSERT_TRUE(p.Save());
  }
  Prefs p;
  p.Open(dir, sink);
  EXPECT_EQ(p.GetInt("StartMoney"), 400);
  EXPECT_EQ(p.GetInt("Skin with\ttab"), 1);
  EXPECT_EQ(p.GetInt("missing", -7), -7);
  EXPECT_TRUE(FileExists(dir + "preferences.bak"));
  // Opening a folder that has no preferences yet is normal and must not be logged.
  EXPECT_TRUE(log.empty());
}

TEST(Prefs, DamagedFileIsKeptAsideAndTheBackupOrDefaultsUsed) {
  struct Case {
    const char* name;
    bool goodBackup;
    int expectedMoney;
  };
  for (Case c : {Case{"with-backup", true, 300}, Case{"no-backup", false, 0}}) {
    TempFolder temp(std::string("prefs-") + c.name);
    std::string dir = temp.dir();
    std::vector<std::string> log;
    auto sink = [&](const std::string& l) { log.push_back(l); };
    if (c.goodBackup) WriteText(dir + "preferences.bak", Prefs::Serialize({{"StartMoney", 300}}));
    std::string good = Prefs::Serialize({{"StartMoney", 900}});
    // The last four characters belong to the closing "end" line, which is how the loader can tell
    // that the file is incomplete.
    WriteText(dir + "preferences", good.substr(0, good.size() - 4));  // cut off mid-write

    Prefs p;
    p.Open(dir, sink);
    // The damaged file's 900 must not show up in either case: the value is the backup's 300, or 0
    // when there is none.
    EXPECT_EQ(p.GetInt("StartMoney"), c.expectedMoney) << c.name;
    EXPECT_TRUE(FileExists(dir + "preferences.damaged-1")) << c.name;
    ASSERT_FALSE(log.empty()) << c.name;
    EXPECT_NE(log[0].find("damaged"), std::string::npos) << c.name;
    EXPECT_NE(log[0].find("preferences.damaged-1"), std::string::npos) << c.name;
  }
}

TEST(Prefs, ParserRejectsGarbage) {
  // In order: empty text, no end line, a wrong header, a value that is no number, a count of 2 for
  // one entry, an unknown escape, and a value beyond the 32-bit maximum of 2147483647.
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
  TempFolder temp("prefs-aside");
  std::string dir = temp.dir();
  WriteText(dir + "data.dat", "one");
  ASSERT_EQ(MoveAsideNumbered(dir + "data.dat", "damaged"), dir + "data.dat.damaged-1");
  WriteText(dir + "data.dat", "two");
  // Number 1 is taken by the first copy, so the second must get 2 instead of replacing it.
  ASSERT_EQ(MoveAsideNumbered(dir + "data.dat", "damaged"), dir + "data.dat.damaged-2");
  EXPECT_FALSE(FileExists(dir + "data.dat"));

  DataFolder folder{dir + "nested/acorn-hollow/"};
  ASSERT_TRUE(folder.Ensure(nullptr));
  auto perms = std::filesystem::status(folder.path).permissions();
  // Masking with all leaves the nine read, write and execute bits, which must be exactly 0700:
  // nothing for group or others.
  EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
  EXPECT_EQ(folder.File("data.dat"), dir + "nested/acorn-hollow/data.dat");
}

// The store retries every second while it has changes; a path it can't write must not fill
// the log: each kind of failure once, and again only after a save went through.
TEST(Prefs, AnUnwritablePathIsLoggedOncePerKindOfFailure) {
  TempFolder temp("prefs-unwritable");
  std::string dir = temp.dir();
  std::vector<std::string> log;
  Prefs p;
  p.Open(dir, [&](const std::string& l) { log.push_back(l); });
  // A file can't be renamed onto a directory, so writing the temporary file succeeds and the last
  // step fails.
  std::filesystem::create_directories(dir + "preferences/blocked");  // rename over it fails
  for (int second = 0; second < 5; ++second) {
    p.SetInt("StartMoney", second);
    EXPECT_FALSE(p.Save());
  }
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Preferences not saved"), std::string::npos) << log[0];
  std::filesystem::remove_all(dir);  // now the temporary file can't be made: another kind
  // No new SetInt is needed: the failed saves left the change pending, so Save tries again and
  // fails.
  for (int second = 0; second < 5; ++second)
    EXPECT_FALSE(p.Save());
  EXPECT_EQ(log.size(), 2u);
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(p.Save());
  // Gives the next Save something to write after the good one stored everything.
  p.SetInt("StartMoney", 9);
  std::filesystem::remove(dir + "preferences");
  std::filesystem::create_directories(dir + "preferences/blocked");
  EXPECT_FALSE(p.Save());
  EXPECT_EQ(log.size(), 3u);  // the first kind again, news after the good save
}

// What an interrupted write left, and old damaged copies past the newest few, go at start.
TEST(Prefs, StrayTemporariesAndOldDamagedCopiesAreRemoved) {
  TempFolder temp("prefs-stray");
  std::string dir = temp.dir();
  WriteText(dir + "preferences.tmp-a1B2c3", "x");
  WriteText(dir + "preferences.bak.tmp-Zz9Yy8", "x");
  WriteText(dir + "preferences.tmp-notmine", "x");  // not mkstemp's six characters
  // Each round opens one unreadable file and so adds one damaged copy. Five rounds number them 1
  // to 5, and the newest three stay.
  for (int run = 1; run <= 5; ++run) {
    WriteText(dir + "preferences", "garbage " + std::to_string(run));
    Prefs p;
    p.Open(dir, nullptr);
  }
  // Comparing the whole listing also shows that the garbage was moved away from "preferences"
  // itself, not copied.
  std::vector<std::string> names = ListFiles(dir);
  EXPECT_EQ(names, (std::vector<std::string>{"preferences.damaged-3", "preferences.damaged-4",
                                             "preferences.damaged-5", "preferences.tmp-notmine"}));
}

namespace {

std::string ReadBack(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// A flipped bit that leaves a valid file (money 4321 read as 4121, a skin's 1 as 0, a key with a
// NUL in it) is caught by the check beside the file: the file is kept aside with its check, the
// backup's values are used, and a line names the file.
TEST(Prefs, ADamageThatStillParsesIsCaughtByTheCheckAndTheBackupIsUsed) {
  struct Flip {
    const char* name;
    std::string from, to;
  } flips[] = {{"money 4321 as 4121", "4321\tStartMoney", "4121\tStartMoney"},
               {"an owned skin as not owned", "1\tskin_fox", "0\tskin_fox"},
               {"a NUL in a key", "skin_fox", std::string("skin\0fox", 8)}};
  for (const Flip& flip : flips) {
    SCOPED_TRACE(flip.name);
    TempFolder temp("prefs-check");
    const std::string dir = temp.dir();
    {
      Prefs p;
      p.Open(dir, nullptr);
      p.SetInt("StartMoney", 1000);
      p.SetInt("skin_fox", 1);
      ASSERT_TRUE(p.Save());
      p.SetInt("StartMoney", 4321);
      ASSERT_TRUE(p.Save());
    }
    ASSERT_TRUE(FileExists(dir + "preferences.check"));
    std::string text = ReadBack(dir + "preferences");
    ASSERT_NE(text.find(flip.from), std::string::npos);
    text.replace(text.find(flip.from), flip.from.size(), flip.to);
    ASSERT_TRUE(Prefs::Parse(text) || std::string(flip.name) == "a NUL in a key");
    WriteText(dir + "preferences", text);
    std::vector<std::string> log;
    Prefs p;
    p.Open(dir, [&](const std::string& l) { log.push_back(l); });
    EXPECT_EQ(p.GetInt("StartMoney"), 1000) << "not the backup's values";
    EXPECT_EQ(p.GetInt("skin_fox"), 1);
    EXPECT_EQ(ReadBack(dir + "preferences.damaged-1"), text) << "the damage is not kept aside";
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().find(dir + "preferences"), std::string::npos) << log.front();
    // The file put back from the backup carries its own check again.
    Prefs again;
    std::vector<std::string> second;
    again.Open(dir, [&](const std::string& l) { second.push_back(l); });
    EXPECT_EQ(again.GetInt("StartMoney"), 1000);
    EXPECT_TRUE(second.empty()) << second.front();
  }
}

// Files of an older game have no check: they are read as they parse, and get one when written.
TEST(Prefs, AFileWithoutACheckIsReadAndGetsOneAtItsNextWrite) {
  TempFolder temp("prefs-legacy");
  const std::string dir = temp.dir();
  WriteText(dir + "preferences", Prefs::Serialize({{"StartMoney", 777}}));
  Prefs p;
  p.Open(dir, nullptr);
  EXPECT_EQ(p.GetInt("StartMoney"), 777);
  p.SetInt("StartMoney", 778);
  ASSERT_TRUE(p.Save());
  EXPECT_TRUE(FileExists(dir + "preferences.check"));
  EXPECT_TRUE(FileExists(dir + "preferences.bak.check"));
}
