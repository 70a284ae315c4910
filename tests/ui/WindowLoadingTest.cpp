/*
 * Checks which advice the loading screen shows and whether it stops time. The curAdvice preference
 * carries the position from one Open to the next: Open shows the advice at that place in the queue
 * and stores the place after it. The advice tests first run to the menu scene, where time keeps
 * running.
 */
#include <gtest/gtest.h>

#include "WindowsFixture.h"
#include "core/LanguageScript.h"

namespace acorn::testing {

namespace {

class WindowLoadingTest : public WindowsFixture {
 protected:
  WindowLoading& loading() { return *wm().windowLoading; }
  std::string AdviceShown() { return canvas().Text(loading().curAdviceText); }
  // Takes a place in the queue, not a row of the advice table: the entry at that place gives the
  // row, read in the current language.
  std::string Advice(int queuePosition) {
    int a = ToInt(loading().adviceQueue[static_cast<size_t>(queuePosition)]);
    return std::string(LanguageScript::adviceTexts(wm().windowSettings->curLanguage, a));
  }
};

TEST_F(WindowLoadingTest, TheAdviceRotatesThroughTheQueueAndWrapsAtItsEnd) {
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(1);
  ASSERT_FALSE(world->prefs().HasKey("curAdvice"));
  size_t n = loading().adviceQueue.size();
  ASSERT_EQ(n, 17u);
  // One load more than the queue holds: load 16 stores 17, which is past the end, so load 17 shows
  // place 0 and stores 1.
  for (size_t load = 0; load < n + 1; ++load) {
    loading().Open(nullptr);
    EXPECT_EQ(AdviceShown(), Advice(static_cast<int>(load % n))) << "load " << load;
    EXPECT_EQ(world->prefs().GetInt("curAdvice"), static_cast<int>(load % n) + 1);
    loading().Hide();
  }
}

TEST_F(WindowLoadingTest, AStoredPositionOutsideTheQueueRestartsAtTheFirstAdvice) {
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(1);
  // 17 is what the rotation itself leaves behind after the last advice.
  for (int stored : {17, 40, -3}) {
    world->prefs().SetInt("curAdvice", stored);
    loading().Open(nullptr);
    EXPECT_EQ(AdviceShown(), Advice(0)) << stored;
    EXPECT_EQ(world->prefs().GetInt("curAdvice"), 1);
  }
  world->prefs().SetInt("curAdvice", 2);  // the winter change points at the third advice
  loading().Open(nullptr);
  EXPECT_EQ(AdviceShown(), Advice(2));
}

TEST_F(WindowLoadingTest, ResumeInTheMenuClosesAtOnceWithoutStoppingTime) {
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(1);
  loading().Open(nullptr);
  loading().ResumeEnable();
  EXPECT_FALSE(loading().IsShown());
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(WindowLoadingTest, APlaySceneLoadedWithoutTheLoadingScreenIsNotLeftFrozen) {
  LoadScene("Main");
  Frames(2);
  EXPECT_TRUE(Shown(wm().windowGameObj));
  EXPECT_FALSE(loading().IsShown());
  EXPECT_EQ(TimeScale(), 1.0f);
}

}  // namespace

}  // namespace acorn::testing
