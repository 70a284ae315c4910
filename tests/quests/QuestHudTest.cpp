/*
 * Follows the first quest of a new game through the real windows, by pressing controls and reading
 * the texts, sprites and visibility that the canvas holds. SetUp plays from the menu until the
 * spawner has a quest, so the tests begin with finding a home already running. Waiting is done in
 * frames, at 60 to the second.
 */
#include "core/LanguageScript.h"
#include "quests/QuestManager.h"
#include "quests/QuestSpawner.h"
#include "ui/WindowsFixture.h"

namespace acorn::testing {
namespace {

// The quest on the real HUD of a new game: the first quest, finding a home, comes by itself.
class QuestHudTest : public WindowsFixture {
 public:
  void SetUp() override {
    WindowsFixture::SetUp();
    PlayFromMenu();
    // The loading window has to be closed before the tests can use the game window's controls.
    ASSERT_TRUE(Press("WindowLoading.BackClose"));
    ASSERT_TRUE(WaitForQuest());
  }
  QuestSpawner& spawner() { return *Managers::questManager->questSpawner; }
  WindowGame& hud() { return *wm().windowGame; }
  int Language() { return wm().windowSettings->curLanguage; }
  bool WaitForQuest() {
    // At most 600 frames, or 10 s. The result tells a quest that came from a wait that ran out.
    for (int i = 0; i < 10 * 60 && !spawner().curQuest(); ++i)
      Frames(1);
    return spawner().curQuest() != nullptr;
  }
  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
  // one.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(QuestHudTest, TheRunningQuestIsShownAndItsHelpOpensWithItsDescription) {
  EXPECT_EQ(spawner().curQuestIndex, 0);
  EXPECT_EQ(canvas().Text(hud().questName), LanguageScript::questNames(Language(), 0));
  EXPECT_EQ(canvas().Text(hud().questProgress), "0/1");
  ASSERT_TRUE(Press("WindowGame.QuestHelpOpen"));
  EXPECT_EQ(canvas().Text(wm().windowQuest->questHelpDescription),
            LanguageScript::questDescriptions(Language(), 0));
  EXPECT_EQ(canvas().Sprite(wm().windowQuest->helpImage1),
            canvas().FindSprite(wm().windowQuest->questHelpSprites1.at(0)));
  ASSERT_TRUE(Press("WindowQuestHelp.BackClose"));

  // The language is 0 or 1, so this picks the other one whichever the game started with.
  int other = 1 - Language();
  wm().windowSettings->ChangeLanguageButton(other);
  // No frame runs in between: the title of a running quest must change with the language at once.
  EXPECT_EQ(canvas().Text(hud().questName), LanguageScript::questNames(other, 0));
}

TEST_F(QuestHudTest, CancelOnlyAfterTheDelayAndNotAgainUntilTheNextQuestIsShown) {
  EXPECT_FALSE(Pressable("WindowGame.QuestCancelButton"));
  // A little over the delay of about 5.1 s before cancelling is allowed.
  Seconds(5.3f);
  ASSERT_TRUE(Press("WindowGame.QuestCancelButton"));
  EXPECT_EQ(spawner().curQuest(), nullptr);
  EXPECT_EQ(canvas().Text(hud().questProgress), "");
  EXPECT_FALSE(Pressable("WindowGame.QuestCancelButton"));
  EXPECT_FALSE(Pressable("WindowGame.QuestHelpOpen"));
  ASSERT_TRUE(WaitForQuest()) << "the next quest follows as after a completion";
  EXPECT_FALSE(Pressable("WindowGame.QuestCancelButton"));
}

TEST_F(QuestHudTest, TheRewardShowsForThreeSecondsAfterACompletion) {
  spawner().SendQuestEvent(QuestEvent::HOUSE_ENTER, 0, 0);
  EXPECT_EQ(canvas().Text(hud().questReward), "+60");
  EXPECT_TRUE(canvas().ActiveSelf(hud().questReward));
  EXPECT_EQ(canvas().Text(hud().questProgress), "");
  EXPECT_FALSE(Pressable("WindowGame.QuestCancelButton"));
  // This wait and the next end at 2.9 s and 3.1 s, one on each side of the three seconds.
  Seconds(2.9f);
  EXPECT_TRUE(canvas().ActiveSelf(hud().questReward));
  Seconds(0.2f);
  EXPECT_FALSE(canvas().ActiveSelf(hud().questReward));
}

}  // namespace
}  // namespace acorn::testing
