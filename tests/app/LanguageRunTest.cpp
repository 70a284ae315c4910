// The language of a run from the command line: shown for that run, never saved; the settings'
// choice is what the next run shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "GameProcess.h"

namespace acorn::testing {

namespace {

std::string LanguageOf(const std::string& json) {
  const std::string key = "\"language\": \"";
  size_t at = json.find(key);
  return at == std::string::npos ? "" : json.substr(at + key.size(), 2);
}

}  // namespace

TEST(LanguageRun, TheCommandLineLanguageShowsForItsRunAndIsNeverSaved) {
  // the first start detects the system's language: make it one that selects Chinese
  const char* saved = std::getenv("LC_ALL");
  std::string keep = saved ? saved : "";
  setenv("LC_ALL", "en_US.UTF-8", 1);
  std::string dir = FreshDataDir("language-run");
  std::string menu = dir + "/menu.script";
  std::ofstream(menu) << "wait-for WindowMenu.BackClose 60\nquit\n";
  std::string choose = dir + "/choose.script";
  std::ofstream(choose) << "wait-for WindowMenu.BackClose 60\npress WindowMenu.SettingsButton\n"
                           "press WindowSettings.ChangeLanguageButton#2  # Russian\nquit\n";
  struct Run {
    const char* script;
    const char* language;  // --language, or "" for none
    const char* shown;     // what the run's state names
  };
  const Run runs[] = {
      {"menu", "en", "en"},    // the first start shows English for this run...
      {"menu", "", "zh"},      // ...and saved the detected language, not English
      {"choose", "en", "ru"},  // a choice in the settings ends the override and is saved
      {"menu", "", "ru"},     {"menu", "zh", "zh"}, {"menu", "", "ru"},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(std::string(run.script) + " --language " + run.language);
    std::vector<std::string> args{"--headless",
                                  "--data-dir",
                                  dir + "/data",
                                  "--script",
                                  dir + "/" + run.script + ".script",
                                  "--state-json",
                                  dir + "/end.json"};
    if (*run.language) {
      args.push_back("--language");
      args.push_back(run.language);
    }
    ProcessResult r = RunGame(args);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(LanguageOf(ReadText(dir + "/end.json")), run.shown);
  }
  if (saved) {
    setenv("LC_ALL", keep.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  ProcessResult bad = RunGame({"--headless", "--seconds", "1", "--language", "de"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.output.find("--language: not zh, ru or en: de"), std::string::npos) << bad.output;
}

}  // namespace acorn::testing
