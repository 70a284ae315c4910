/*
 * Runs the booted game and presses its controls to check which windows are open, which can be
 * pressed and whether time runs. Most tests start from the menu scene or from PlayFromMenu, which
 * ends in the play scene with the loading screen still up and time stopped, so its BackClose has
 * to be pressed before the HUD can be used. Where a test needs a quest, a player action or an
 * online service, it puts its own function or object into the window or player and reads back what
 * arrives there.
 */
#include <gtest/gtest.h>

#include "WindowsFixture.h"
#include "core/GameEvent.h"
#include "core/LanguageScript.h"
#include "services/GPScript.h"
#include "world/ItemManager.h"

namespace acorn::testing {

namespace {

class WindowManagerTest : public WindowsFixture {
 protected:
  // The list is written by hand, so a new window is checked only once it is added here. The
  // start-up screen is left out because it is shown during Preload.
  std::vector<platform::ui::WidgetId> AllWindows() {
    return {wm().windowMenuObj,    wm().windowGameObj,  wm().windowAdObj,      wm().windowStoreObj,
            wm().windowLoadingObj, wm().windowQuestObj, wm().windowSettingsObj};
  }
};

TEST_F(WindowManagerTest, PreloadOpensNoWindow) {
  ASSERT_EQ(world->activeScene().name(), "Preload");
  Frames(1);
  for (platform::ui::WidgetId w : AllWindows())
    EXPECT_FALSE(Shown(w)) << canvas().Name(w);
}

TEST_F(WindowManagerTest, TheMenuOpensOnlyOnceTheSignInHasBeenAskedFor) {
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(1);
  EXPECT_TRUE(Shown(wm().windowMenuObj));
  // The same load again, this time before any sign-in request.
  wm().windowMenu->Hide();
  // The menu is already open from the normal start, so it is hidden and the flag cleared before
  // the scene is loaded again. Load does not give up when authEnd is false: the menu stays closed
  // for 30 frames and opens within two frames of the flag being set.
  player().gpScript->authEnd = false;
  wm().Load(world->activeScene());
  Frames(30);
  EXPECT_FALSE(Shown(wm().windowMenuObj));
  player().gpScript->authEnd = true;
  Frames(2);
  EXPECT_TRUE(Shown(wm().windowMenuObj));
  EXPECT_EQ(TimeScale(), 1.0f) << "the menu scene never stops time";
}

// The HUD is open from the start but lies beneath the loading screen, so Shown is true for it
// while Pressable is false for its buttons. Closing the loading screen sets the time scale from 0
// back to 1 and frees the HUD without opening it again.
TEST_F(WindowManagerTest, APlaySceneOpensTheHudUnderThePausedLoadingScreen) {
  PlayFromMenu();
  EXPECT_TRUE(Shown(wm().windowGameObj));
  EXPECT_TRUE(Shown(wm().windowLoadingObj));
  EXPECT_FALSE(Shown(wm().windowMenuObj));
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_TRUE(Pressable("WindowLoading.BackClose"));
  EXPECT_FALSE(Pressable("WindowGame.JumpButton")) << "the loading screen covers the HUD";
  ASSERT_TRUE(Press("WindowLoading.BackClose"));
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(Shown(wm().windowLoadingObj));
  EXPECT_TRUE(Shown(wm().windowGameObj));
  EXPECT_TRUE(Pressable("WindowGame.JumpButton"));
}

TEST_F(WindowManagerTest, TheStoreOverTheMenuLeavesTheMenuAsItWas) {
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(1);
  ASSERT_TRUE(Press("WindowMenu.SkinsButton"));
  EXPECT_TRUE(Shown(wm().windowStoreObj));
  EXPECT_TRUE(Shown(wm().windowMenuObj));
  EXPECT_FALSE(Pressable("WindowMenu.BackClose")) << "the store lies over the menu";
  ASSERT_TRUE(Press("WindowStore.BackClose"));
  EXPECT_FALSE(Shown(wm().windowStoreObj));
  EXPECT_TRUE(Shown(wm().windowMenuObj));
  EXPECT_TRUE(Pressable("WindowMenu.BackClose"));
}

TEST_F(WindowManagerTest, SettingsHideAndRestoreTheMenuWithoutChangingItsCallback) {
  PlayFromMenu();
  ASSERT_TRUE(Press("WindowLoading.BackClose"));
  // Opened from the HUD, the menu takes the HUD's place and stops time. Its BackClose then returns
  // to the running scene, whereas in the menu scene the same control starts Main.
  ASSERT_TRUE(Press("WindowGame.MenuButton"));
  EXPECT_EQ(TimeScale(), 0.0f) << "the menu over a play scene stops time";
  EXPECT_FALSE(Shown(wm().windowGameObj));
  ASSERT_TRUE(Press("WindowMenu.SettingsButton"));
  EXPECT_FALSE(Shown(wm().windowMenuObj));
  EXPECT_TRUE(Shown(wm().windowSettingsObj));
  ASSERT_TRUE(Press("WindowSettings.BackClose"));
  EXPECT_TRUE(Shown(wm().windowMenuObj));
  EXPECT_EQ(TimeScale(), 0.0f) << "leaving the settings does not resume time";
  // The menu goes back to the window held in callbackWindow. The trip through the settings must
  // leave the HUD there, or closing the menu would not bring the HUD back. The cast gives both
  // sides of the comparison the same pointer type.
  EXPECT_EQ(wm().windowMenu->callbackWindow, static_cast<IWindow*>(wm().windowGame.get()));
  ASSERT_TRUE(Press("WindowMenu.BackClose"));
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_TRUE(Shown(wm().windowGameObj));
  EXPECT_EQ(world->activeScene().name(), "Main") << "continue does not load a scene";
}

TEST_F(WindowManagerTest, QuestHelpStopsTimeOverTheHud) {
  PlayFromMenu();
  ASSERT_TRUE(Press("WindowLoading.BackClose"));
  // The help window asks this function which quest to explain; 8 is also the row of the
  // description compared below, in language 0.
  wm().windowQuest->currentHelpImageId = [] { return 8; };
  // Usable only while a quest runs, as the quest framework makes it: the quest panel that holds
  // the button shows while a quest runs.
  wm().windowGame->currentQuest = [] {
    return std::optional<WindowGame::QuestView>(WindowGame::QuestView{8, 0, 1});
  };
  // The frame lets the HUD notice the quest and show the panel around the button. Only then can
  // making the button interactable by hand be enough for Press to succeed.
  Frames(1);
  canvas().SetInteractable(wm().windowGame->questHelpOpen, true);
  ASSERT_TRUE(Press("WindowGame.QuestHelpOpen"));
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_TRUE(Shown(wm().windowGameObj));
  EXPECT_EQ(canvas().Text(wm().windowQuest->questHelpDescription),
            LanguageScript::questDescriptions(0, 8));
  ASSERT_TRUE(Press("WindowQuestHelp.BackClose"));
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(Shown(wm().windowQuestObj));
}

TEST_F(WindowManagerTest, ALanguageChangeRetextsEveryLabelAndTheHudQuest) {
  PlayFromMenu();
  ASSERT_TRUE(Press("WindowLoading.BackClose"));
  WindowGame& hud = *wm().windowGame;
  // Quest 13 at 3 of 10: the first number picks the row of the name, the other two make up the
  // text "3/10".
  hud.currentQuest = [] { return WindowGame::QuestView{13, 3, 10}; };
  // Label i is compared with row i of the window texts, so the order of windowsText has to match
  // the table. Adding or removing a label means changing this count and the table together.
  ASSERT_EQ(wm().windowsText.size(), 29u);
  // Goes to language 1, back to 0 and to 1 again, so both directions are covered. The last check
  // of the test relies on ending in language 1.
  for (int language : {1, 0, 1}) {
    wm().windowSettings->ChangeLanguageButton(language);
    for (size_t i = 0; i < wm().windowsText.size(); ++i) {
      EXPECT_EQ(canvas().Text(wm().windowsText[i]),
                LanguageScript::windowTexts(language, static_cast<int>(i)))
          << "row " << i << " language " << language;
    }
    EXPECT_EQ(canvas().Text(hud.questName), LanguageScript::questNames(language, 13));
    EXPECT_EQ(canvas().Text(hud.questProgress), "3/10");
  }
  // Without a current quest the texts stay as they are.
  hud.currentQuest = nullptr;
  world->messenger().Broadcast(GameEvent::LANGUAGE_CHANGE);
  EXPECT_EQ(canvas().Text(hud.questName), LanguageScript::questNames(1, 13));
}

TEST_F(WindowManagerTest, TheSpecialButtonShowsTheIconOfItsStateAndDispatchesOnIt) {
  PlayFromMenu();
  ASSERT_TRUE(Press("WindowLoading.BackClose"));
  std::vector<std::string> calls;
  // Replaces the HUD's way of acting on the player with a recorder, so a press only leaves the
  // action's name in calls.
  wm().windowGame->playerAction = [&calls](const std::string& a) { calls.push_back(a); };
  int childEat = 0;
  world->messenger().AddListener(GameEvent::CHILD_EAT_BUTTON, [&childEat] { ++childEat; });
  struct Case {
    SpecialButtonState state;
    const char* action;
  };
  for (const Case& c : {Case{SpecialButtonState::ENTER_HOME, "EnterHouseButton"},
                        Case{SpecialButtonState::EXIT_HOME, "ExitHouseButton"},
                        Case{SpecialButtonState::SLEEP, "SleepButton"},
                        Case{SpecialButtonState::FAMILY_CREATE, "FamilyCreateButton"},
                        Case{SpecialButtonState::DRINK, "DrinkingButton"},
                        Case{SpecialButtonState::CHILD_CREATE, "ChildCreateButton"},
                        Case{SpecialButtonState::SNOW_HEAP, "SnowHeapButton"}}) {
    // Emptied for each state, so the comparison below also fails if one press sends two actions.
    calls.clear();
    wm().ShowSpecialButton(c.state);
    // The state's numeric value is the index into specialImages, so the enum and that array must
    // keep the same order.
    EXPECT_EQ(canvas().SpriteName(canvas().Sprite(wm().windowGame->curSpecialImage)),
              wm().windowGame->specialImages[static_cast<size_t>(c.state)]);
    ASSERT_TRUE(Press("WindowGame.SpecialButton"));
    EXPECT_EQ(calls, std::vector<std::string>{c.action});
  }
  // Feeding the child goes out as a broadcast event instead of a named player action, and the
  // press also switches the button off by setting its state to DISABLE.
  wm().ShowSpecialButton(SpecialButtonState::CHILD_EAT);
  ASSERT_TRUE(Press("WindowGame.SpecialButton"));
  EXPECT_EQ(childEat, 1);
  EXPECT_EQ(wm().specialButtonState, SpecialButtonState::DISABLE);
  EXPECT_FALSE(Pressable("WindowGame.SpecialButton")) << "a hidden button cannot be pressed";
}

TEST_F(WindowManagerTest, TheMenuShowsItsTotalsWithTheGoldenAcornsKeptWithinTheirMaximum) {
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(1);
  player().level = 12;
  player().maxGoldCorns = 30;
  // Four over the maximum of 30: UpdateState writes the limited value back to the player as well
  // as showing it, so 34 becomes 30 in both places.
  player().curGoldCorns = 34;
  Managers::itemManager->curIceCorns = 3;
  WindowMenu& menu = *wm().windowMenu;
  menu.UpdateState();
  EXPECT_EQ(player().curGoldCorns, 30);
  EXPECT_EQ(canvas().Text(menu.goldCornAmountText), " 30/30");
  EXPECT_EQ(canvas().Text(menu.iceCornAmountText), " 3/20");
  EXPECT_EQ(canvas().Text(menu.levelText), "12");
  player().ChangeMoney(250);
  Frames(1);
  EXPECT_EQ(canvas().Text(menu.cornAmountText), " x " + std::to_string(player().Money))
      << "the corn total follows the money every frame";
  EXPECT_FALSE(Shown(menu.rewardedAdsPanelObj));
}

// A service whose score reports fail as told, one answer per report in order.
class ScriptedBoards : public platform::LocalAchievementsService {
 public:
  // Records the report before answering it, so failed reports are counted too. Answers are taken
  // from the front; once they run out, further reports succeed. The callback may be empty and is
  // called before this method returns.
  void ReportScore(int64_t score, const std::string& board,
                   std::function<void(bool)> done) override {
    scores.push_back({score, board});
    bool ok = answers.empty() ? true : answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    if (done) done(ok);
  }
  std::vector<bool> answers;
};

TEST_F(WindowManagerTest, OnlyASuccessfulExperienceReportOpensTheLeaderboards) {
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(1);
  struct Case {
    std::vector<bool> answers;
    int screens;
  };
  // The first answer is for the corn total and the second for the experience. With false then true
  // the screen still opens; with true then false it does not, so only the second answer decides.
  for (const Case& c : {Case{{false, true}, 1}, Case{{true, false}, 0}, Case{{true, true}, 1}}) {
    auto boards = std::make_shared<ScriptedBoards>();
    boards->answers = c.answers;
    // A new service for each case starts its lists and counters from nothing. Being marked as
    // authenticated lets the press go straight to the reports.
    player().gpScript->service = boards;
    player().gpScript->authenticated = true;
    player().totalCornForGame = 77;
    player().totalExp = 1234;
    ASSERT_TRUE(Press("WindowMenu.LeaderbordButton"));
    ASSERT_EQ(boards->scores.size(), 2u) << "the first report failing does not stop the second";
    EXPECT_EQ(boards->scores[0].score, 77);
    EXPECT_EQ(boards->scores[1].score, 1234);
    EXPECT_EQ(boards->leaderboardScreens, c.screens);
  }
  // Signed out: the press only starts the sign-in.
  auto boards = std::make_shared<ScriptedBoards>();
  // The sign-in is made to fail, so no score or screen may follow it. Each of the two presses asks
  // for a sign-in again, which gives the counts 1 and 2.
  boards->signInSucceeds = false;
  player().gpScript->service = boards;
  player().gpScript->authenticated = false;
  ASSERT_TRUE(Press("WindowMenu.LeaderbordButton"));
  EXPECT_EQ(boards->signIns, 1);
  EXPECT_TRUE(boards->scores.empty());
  ASSERT_TRUE(Press("WindowMenu.AchievementsButton"));
  EXPECT_EQ(boards->signIns, 2);
  EXPECT_EQ(boards->achievementScreens, 0);
}

}  // namespace

}  // namespace acorn::testing
