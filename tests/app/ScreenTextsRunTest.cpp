#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameProcess.h"
#include "ScreenTexts.h"

namespace acorn::testing {

namespace {

const char* kIntoPlay =
    "wait-for WindowMenu.BackClose 10\n"
    "press WindowMenu.BackClose\n"
    "wait-for WindowLoading.BackClose 10\n"
    "press WindowLoading.BackClose\n"
    "wait 3\n";

// Ten minutes of play, fed every minute, then a sleep in a house: the break that came due is
// served, under its sponsor screen at first.
std::string PlayUntilTheBreak() {
  std::string s;
  for (int minute = 0; minute < 10; ++minute) {
    s += "goto-item BERRY\nwait 0.5\npress WindowGame.EatButton\nwait 2\n"
         "goto-item MUSHROOM\nwait 0.5\npress WindowGame.EatButton\nwait 54.5\n";
  }
  s += "wait 35\ngoto-house 2\nwait 1\npress WindowGame.SpecialButton\nwait 2\n"
       "axis Vertical -1\nwait 0.7\naxis Vertical 0\nwait 0.8\n"
       "press WindowGame.SpecialButton\nwait-for WindowAd.MenuButton 10\n";
  return s;
}

struct GameRun {
  std::string dir;
  ProcessResult result;
  std::vector<ScreenText> Dump(const std::string& name) const {
    return ScreenTextsOf(ReadText(dir + "/" + name + ".json"));
  }
  std::string State(const std::string& name) const { return ReadText(dir + "/" + name + ".json"); }
};

GameRun Play(const std::string& name, const std::string& script, const std::string& language,
             const std::string& dataName = "data") {
  GameRun run{FreshDataDir(name), {}};
  std::string path = run.dir + "/play.script";
  std::string text = script;
  for (size_t at = text.find("@/"); at != std::string::npos; at = text.find("@/", at))
    text.replace(at, 2, run.dir + "/");
  std::ofstream(path) << text;
  run.result = RunGame({"--headless", "--data-dir", run.dir + "/" + dataName, "--language",
                        language, "--script", path});
  return run;
}

std::string Names(const std::vector<ScreenText>& texts) {
  std::string all;
  for (const ScreenText& t : texts)
    all += "  " + t.control + ": " + t.text + "\n";
  return all;
}

}  // namespace

// Everything a Russian or an English player reads in the store (every skin, worn or not), on
// the loading screen, the HUD and the break window is in that language: no Chinese button.
TEST(ScreenTextsRun, RussianAndEnglishScreensHoldNoChinese) {
  struct Case {
    const char* language;
    const char* select;
    const char* selected;
  };
  for (const Case& c : {Case{"ru", "Выбрать", "Выбрано"}, Case{"en", "Select", "Selected"}}) {
    SCOPED_TRACE(c.language);
    std::string script =
        "wait-for WindowMenu.SkinsButton 10\ndump @/menu.json\n"
        "press WindowMenu.SkinsButton\nwait 0.5\n";
    for (int skin = 0; skin < 9; ++skin) {
      script += "dump @/store" + std::to_string(skin) +
                ".json\n"
                "press WindowStore.NextSkinButton\nwait 0.2\n";
    }
    script += "press WindowStore.BackClose\nwait 0.3\n";
    script += std::string(kIntoPlay) + "dump @/hud.json\n" + PlayUntilTheBreak() +
              "dump @/sponsor.json\nwait 6\ndump @/break.json\nquit\n";
    GameRun run = Play(std::string("screen-texts-") + c.language, script, c.language);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    std::vector<std::string> dumps = {"menu", "hud", "sponsor", "break"};
    for (int skin = 0; skin < 9; ++skin)
      dumps.push_back("store" + std::to_string(skin));
    for (const std::string& dump : dumps) {
      std::vector<ScreenText> texts = run.Dump(dump);
      ASSERT_FALSE(texts.empty()) << dump << ": nothing on screen";
      for (const ScreenText& t : texts)
        EXPECT_FALSE(HoldsChinese(t.text)) << dump << ": " << t.control << " shows " << t.text;
    }
    // skin 0 is owned, skin 7 the one worn
    EXPECT_EQ(TextOf(run.Dump("store0"), "SelectButton/Text"), c.select)
        << Names(run.Dump("store0"));
    EXPECT_EQ(TextOf(run.Dump("store7"), "SelectButton/Text"), c.selected)
        << Names(run.Dump("store7"));
  }
}

// The window's title and the title screens name the game in the language shown.
TEST(ScreenTextsRun, TheTitleNamesTheGameInTheChosenLanguage) {
  struct Case {
    const char* language;
    const char* name;
  };
  for (const Case& c :
       {Case{"zh", "橡果谷"}, Case{"ru", "Жёлудевая лощина"}, Case{"en", "Acorn Hollow"}}) {
    SCOPED_TRACE(c.language);
    GameRun run =
        Play(std::string("screen-title-") + c.language,
             "wait-for WindowMenu.BackClose 10\nwait 0.3\ndump @/menu.json\nquit\n", c.language);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    std::string state = run.State("menu");
    EXPECT_NE(state.find(std::string("\"title\": \"") + c.name + "\""), std::string::npos)
        << state.substr(0, 400);
    EXPECT_EQ(TextOf(run.Dump("menu"), "WindowMenu/Backdrop/Ui20"), c.name)
        << Names(run.Dump("menu"));
  }
}

// The break window: the full-viewing advert is a real way out (the video watched to its end ends
// the break), and the control that quits says so.
TEST(ScreenTextsRun, TheBreaksVideoEndsTheBreakAndTheQuitButtonSaysWhatItDoes) {
  std::string script = std::string(kIntoPlay) + PlayUntilTheBreak() +
                       "wait 6\ndump @/break.json\n"
                       "press WindowAd.WatchAdButton\nwait 1\ndump @/watching.json\n"
                       "wait 6\ndump @/after.json\nquit\n";
  GameRun run = Play("screen-break-video", script, "ru");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  std::vector<ScreenText> window = run.Dump("break");
  EXPECT_EQ(TextOf(window, "WindowAd/Panel/QuitButton/Ui21"), "Выйти из игры") << Names(window);
  EXPECT_EQ(TextOf(window, "WatchButton/Text"), "Реклама (полный просмотр)") << Names(window);
  EXPECT_EQ(TextOf(window, "Watch/Label26"), "") << "no note that the video can't be had";
  std::string watching = run.State("watching");
  EXPECT_NE(watching.find("\"kind\": \"rewarded\""), std::string::npos) << watching;
  EXPECT_NE(watching.find("\"adPause\": true"), std::string::npos) << "not over before the end";
  std::string after = run.State("after");
  EXPECT_NE(after.find("\"adPause\": false"), std::string::npos) << after;
  EXPECT_NE(after.find("\"windowShown\": false"), std::string::npos) << after;
}

// A game closed during a break starts again with the loading screen alone; the break (and its
// sponsor screen) come once the player leaves it.
TEST(ScreenTextsRun, ARestartDuringABreakShowsTheLoadingScreenFirst) {
  GameRun first = Play("screen-break-restart",
                       std::string(kIntoPlay) + PlayUntilTheBreak() + "wait 6\nquit\n", "ru");
  ASSERT_EQ(first.result.exitCode, 0) << first.result.output;
  std::string script = first.dir + "/again.script";
  std::ofstream(script) << "wait-for WindowMenu.BackClose 10\npress WindowMenu.BackClose\n"
                        << "wait-for WindowLoading.BackClose 10\nwait 2\n"
                        << "dump " << first.dir << "/loading.json\n"
                        << "press WindowLoading.BackClose\nwait 0.2\n"
                        << "dump " << first.dir << "/resumed.json\nquit\n";
  ProcessResult again =
      RunGame({"--headless", "--data-dir", first.dir + "/data", "--script", script});
  ASSERT_EQ(again.exitCode, 0) << again.output;
  std::string loading = first.State("loading");
  EXPECT_NE(loading.find("\"sponsor\": null"), std::string::npos) << loading;
  EXPECT_NE(loading.find("\"windowShown\": false"), std::string::npos) << loading;
  std::vector<ScreenText> seen = ScreenTextsOf(loading);
  EXPECT_FALSE(TextOf(seen, "WindowLoading/ResumeButton/Ui16").empty()) << Names(seen);
  for (const ScreenText& t : seen) {
    EXPECT_NE(t.control.rfind("SponsorScreen/", 0), 0u) << t.control << ": " << t.text;
    EXPECT_NE(t.control.rfind("WindowAd/", 0), 0u) << t.control << ": " << t.text;
  }
  std::string resumed = first.State("resumed");
  EXPECT_NE(resumed.find("\"windowShown\": true"), std::string::npos) << resumed;
}

// The child's road as a player meets it: born by the HUD's progress in the family house, it is
// seen there at once; grown up, the closing screen says how to leave it.
TEST(ScreenTextsRun, TheChildIsSeenAtOnceAndItsGrownUpScreenSaysHowToCloseIt) {
  std::string script = std::string(kIntoPlay) +
                       "goto-house 0\nwait 0.5\npress WindowGame.SpecialButton\nwait 1.5\n"
                       "press WindowGame.SpecialButton\nwait 1.5\n"
                       "exp 3000\nwait 1\ngoto-mate\nwait 1\npress WindowGame.SpecialButton\n"
                       "wait 5\nchild-progress 0\nwait 0.5\ndump @/born.json\n"
                       "child-progress 100\nwait 1\nchild-progress 200\nwait 3\n"
                       "dump @/grown.json\n"
                       "wait-for WindowGame.ChildReleaseEnd 5\npress WindowGame.ChildReleaseEnd\n"
                       "wait 1\ndump @/closed.json\nquit\n";
  GameRun run = Play("screen-child", script, "ru");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  std::string born = run.State("born");
  EXPECT_NE(born.find("\"state\": \"NEST_SITTING\""), std::string::npos) << born;
  EXPECT_NE(born.find("\"shown\": true"), std::string::npos) << born;
  EXPECT_EQ(born.find("\"position\": [0, 0, 0]"), std::string::npos) << born;
  std::vector<ScreenText> grown = run.Dump("grown");
  EXPECT_EQ(TextOf(grown, "ChildGrowScreen/CloseButton/Ui15"), "Закрыть") << Names(grown);
  EXPECT_EQ(TextOf(run.Dump("closed"), "ChildGrowScreen/CloseButton/Ui15"), "");
}

}  // namespace acorn::testing
