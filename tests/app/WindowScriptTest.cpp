/*
 * Runs the real game as a separate headless process and steers it with small scripts that wait for
 * window controls, press them or drag them. A test writes its script into a fresh data directory,
 * runs the game to the end, and then judges it by exit code, printed output and JSON state dumps.
 * A dump inside the script catches a moment midway, while the file given to --state-json shows how
 * the run ended.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "GameProcess.h"

namespace acorn::testing {

TEST(WindowScript, TheMenusPlayControlLeadsThroughTheLoadingScreenIntoPlay) {
  std::string dir = FreshDataDir("script-windows-play");
  // The dump stands between the loading window appearing and its button being pressed, so it shows
  // the forest already loaded but time still stopped. Moving it below the press would lose that
  // moment.
  std::string script = WriteScript(dir,
                                   "wait-for WindowMenu.BackClose 10\n"
                                   "press WindowMenu.BackClose\n"
                                   "wait-for WindowLoading.BackClose 10\n"
                                   "dump " +
                                       dir +
                                       "/paused.json\n"
                                       "press WindowLoading.BackClose\n"
                                       "wait-for WindowGame.JumpButton 2\n");
  ProcessResult r = RunGame({"--headless", "--data-dir", dir + "/data", "--script", script,
                             "--state-json", dir + "/end.json", "--list-controls"});
  // Checked first and fatally, because the state files and the control list mean little if the
  // script stopped partway.
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string paused = ReadText(dir + "/paused.json");
  EXPECT_NE(paused.find("\"scene\": \"Main\""), std::string::npos) << paused;
  EXPECT_NE(paused.find("\"timeScale\": 0"), std::string::npos) << paused;
  std::string end = ReadText(dir + "/end.json");
  EXPECT_NE(end.find("\"scene\": \"Main\""), std::string::npos) << end;
  EXPECT_NE(end.find("\"timeScale\": 1"), std::string::npos) << end;
  // The newline closes each name, so a longer control name that merely begins the same way does
  // not match.
  for (const char* control :
       {"WindowGame.JumpButton\n", "WindowGame.MenuButton\n", "WindowGame.AttackPressed\n"}) {
    EXPECT_NE(r.output.find(control), std::string::npos) << control << " in " << r.output;
  }
  // Nothing to eat at the start point: the squirrel's buttons leave the eat button unusable.
  EXPECT_EQ(r.output.find("WindowGame.EatButton\n"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("WindowLoading.BackClose\n"), std::string::npos)
      << "the resume control is gone once pressed";
}

// Opens the menu from within play and goes into the settings and back before the dump, so it also
// proves that closing the settings does not start time again. Only the menu's own BackClose does
// that, and the scene stays the same throughout.
TEST(WindowScript, TheMenuOverPlayStopsTimeUntilContinue) {
  std::string dir = FreshDataDir("script-windows-menu");
  std::string script = WriteScript(dir, IntoForestScript() +
                                            "wait-for WindowGame.MenuButton 2\n"
                                            "press WindowGame.MenuButton\n"
                                            "wait-for WindowMenu.SettingsButton 2\n"
                                            "press WindowMenu.SettingsButton\n"
                                            "wait-for WindowSettings.BackClose 2\n"
                                            "press WindowSettings.BackClose\n"
                                            "wait-for WindowMenu.BackClose 2\n"
                                            "dump " +
                                            dir +
                                            "/menu.json\n"
                                            "press WindowMenu.BackClose\n"
                                            "frames 2\n");
  ProcessResult r = RunGame({"--headless", "--data-dir", dir + "/data", "--script", script,
                             "--state-json", dir + "/end.json"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(ReadText(dir + "/menu.json").find("\"timeScale\": 0"), std::string::npos);
  std::string end = ReadText(dir + "/end.json");
  EXPECT_NE(end.find("\"scene\": \"Main\""), std::string::npos) << end;
  EXPECT_NE(end.find("\"timeScale\": 1"), std::string::npos) << end;
}

// The settings' sliders are controls: --list-controls names them while the window shows, and
// `slide` drags one to a place of its track, which the window hears as a player's drag.
TEST(WindowScript, SlideDragsASettingsSliderThatTheControlListNames) {
  std::string dir = FreshDataDir("script-windows-slide");
  // The script ends with the settings window still open. That is why the control list printed by
  // this run can name the sliders, including UIScaleSlider, which is never dragged.
  std::string script = WriteScript(dir,
                                   "wait-for WindowMenu.SettingsButton 10\n"
                                   "press WindowMenu.SettingsButton\n"
                                   "wait-for WindowSettings.ViewDistanceSlider 2\n"
                                   "slide WindowSettings.ViewDistanceSlider 0.25\n"
                                   "slide WindowSettings.SoundSlider 0.5\n"
                                   "frames 2\n");
  ProcessResult r = RunGame({"--headless", "--data-dir", dir + "/data", "--script", script,
                             "--state-json", dir + "/end.json", "--list-controls"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* control : {"WindowSettings.ViewDistanceSlider\n",
                              "WindowSettings.UIScaleSlider\n", "WindowSettings.SoundSlider\n"}) {
    EXPECT_NE(r.output.find(control), std::string::npos) << control << " in " << r.output;
  }
  std::string end = ReadText(dir + "/end.json");
  EXPECT_NE(end.find("\"slider\": 0.25"), std::string::npos) << end;
  // The slider's track runs from 60 to 150 metres of view, so a quarter of the way gives 60 + 0.25
  // * 90 = 82.5. The fog's end must follow to the same distance.
  EXPECT_NE(end.find("\"sceneryDistance\": 82.5"), std::string::npos) << end;
  EXPECT_NE(end.find("\"fogEnd\": 82.5"), std::string::npos) << end;

  // A button is no slider, and a slider under a closed window can't be reached.
  struct Case {
    const char* lines;
    const char* error;
  };
  for (const Case& c :
       {Case{"press WindowMenu.SettingsButton\nwait-for WindowSettings.BackClose 2\n"
             "slide WindowSettings.BackClose 0.5\n",
             "line 4: control WindowSettings.BackClose is not a slider"},
        Case{"slide WindowSettings.ViewDistanceSlider 0.5\n",
             "line 2: control WindowSettings.ViewDistanceSlider is hidden or not interactable"}}) {
    std::string bad =
        WriteScript(dir, std::string("wait-for WindowMenu.SettingsButton 10\n") + c.lines);
    ProcessResult failed = RunGame({"--headless", "--data-dir", dir + "/data", "--script", bad});
    // A script line that can't be carried out ends the run with exit code 2, so a broken script
    // can't pass for a finished one.
    EXPECT_EQ(failed.exitCode, 2) << failed.output;
    EXPECT_NE(failed.output.find(c.error), std::string::npos) << failed.output;
  }
}

}  // namespace acorn::testing
