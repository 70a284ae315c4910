/*
 * Follows the game from its first scene to the menu and the summer scene, and checks when the
 * managers become bound to what a scene holds. The fixture has already brought up Preload when a
 * test begins; the test then runs frames or loads a scene and inspects the shared Managers
 * registry.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/DataManager.h"
#include "core/SaveManager.h"
#include "family/ChildManager.h"
#include "quests/QuestManager.h"
#include "services/GPScript.h"
#include "world/ItemManager.h"
#include "world/SeasonManager.h"

namespace acorn::testing {

using StartupTest = GameFixture;

TEST_F(StartupTest, PreloadFillsTheRegistryAndDispatchesItsOwnLoadFirst) {
  // Right after "Preload" is built and activated:
  EXPECT_TRUE(Managers::windowManager);
  EXPECT_TRUE(Managers::playerManager);
  EXPECT_TRUE(Managers::questManager);
  EXPECT_TRUE(Managers::soundManager);
  EXPECT_TRUE(Managers::dataManager);
  EXPECT_TRUE(Managers::childManager);
  EXPECT_TRUE(Managers::seasonManager);
  EXPECT_TRUE(Managers::itemManager);
  EXPECT_TRUE(Managers::saveManager);
  ASSERT_TRUE(Managers::gameObject);
  // The managers' object has to live in the persistent scene to outlast the change from Preload to
  // Menu.
  EXPECT_EQ(&Managers::gameObject->scene(), &world->persistentScene());
  EXPECT_EQ(Managers::windowManager->levelName, "Preload");
  EXPECT_EQ(Managers::windowManager->levelCount, 0);
  EXPECT_FALSE(player().squirrel);
  EXPECT_FALSE(Managers::soundManager->audioSource);
  EXPECT_TRUE(player().gpScript->authEnd);
  EXPECT_TRUE(player().gpScript->authenticated);
}

TEST_F(StartupTest, LoadingBarTakesAtLeastTwoAndAHalfSecondsThenMenu) {
  // 2.4 seconds at 60 frames a second is 144 frames, just short of the bar's minimum; the limit of
  // 2.8 below then catches a bar that lingers.
  Frames(static_cast<int>(2.4f * 60));
  EXPECT_EQ(world->activeScene().name(), "Preload");
  ASSERT_TRUE(RunUntilScene("Menu"));
  EXPECT_LT(world->clock().unscaledTime, 2.8);
  EXPECT_EQ(Managers::windowManager->levelName, "Menu");
  // The managers and the canvas survived; the loading screen did not.
  EXPECT_NE(world->Find("PlayerManager"), nullptr);
  EXPECT_NE(world->Find("Canvas"), nullptr);
  EXPECT_EQ(world->Find("LoadingScreen"), nullptr);
}

TEST_F(StartupTest, MenuWaitsForTheSignInRequestBeforeBindingItsSound) {
  // Start-up leaves authEnd true, so it is cleared to stand for a request still pending. Five
  // frames in Menu must not bind the sound, which follows once the flag is set.
  player().gpScript->authEnd = false;
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(5);
  EXPECT_FALSE(Managers::soundManager->audioSource);
  player().gpScript->authEnd = true;
  Frames(2);
  EXPECT_TRUE(Managers::soundManager->audioSource);
}

TEST_F(StartupTest, WindowManagerRecordsTheSceneBeforeThePlayerManagerBindsIt) {
  player().level = 2;
  LoadScene("Main");
  EXPECT_EQ(Managers::windowManager->levelName, "Main");
  ASSERT_TRUE(player().squirrel);
  ASSERT_TRUE(player().wifeObjs);
  // The wife shows only when the player manager already knew it was in the summer scene.
  EXPECT_TRUE(player().wifeObjs->activeSelf());
  EXPECT_EQ(player().houses.size(), 5u);
  EXPECT_FALSE(player().wingsObj->activeSelf());
  EXPECT_NE(std::find(logLines.begin(), logLines.end(), " level loaded"), logLines.end());
}

TEST_F(StartupTest, TwoEffectsInOneFrameBothPlay) {
  LoadScene("Main");
  GiveSoundsClips();
  // Counted before the two calls, so the last check sees just the new voices: the same clip played
  // twice must take two, not share one.
  size_t playing = world->audio().voices().size();  // the first quest's call may still sound
  Managers::soundManager->PlayAudioClip(SoundIndex::COLLECT_SINGLE);
  Managers::soundManager->PlayAudioClip(SoundIndex::COLLECT_SINGLE);
  EXPECT_EQ(PlayedCount(SoundIndex::COLLECT_SINGLE), 2);
  EXPECT_EQ(world->audio().voices().size(), playing + 2u);
}

}  // namespace acorn::testing
