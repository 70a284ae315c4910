#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowsFixture.h"
#include "core/LanguageScript.h"
#include "platform/render/RenderSystem.h"

namespace acorn::testing {

namespace {

using platform::ui::WidgetId;

// Every window laid out at once on the screen sizes the game meets, in all three languages, with
// the longest texts each widget is given: nothing may run out of its box.
class WindowLayoutTest : public WindowsFixture {
 protected:
  void ShowEverything() {
    for (WidgetId id = 0; id < canvas().WidgetCount(); ++id)
      canvas().SetActive(id, true);
  }
  void Resolve(int width, int height) {
    platform::Screen& screen = platform::RenderSystem::Of(*world).screen;
    screen.width = width;
    screen.height = height;
    Frames(1);
    canvas().Update();
  }
  // Writes each text into the widget in turn and reports those that do not fit.
  void ExpectFits(WidgetId widget, const std::vector<std::string>& texts, const std::string& what) {
    ASSERT_TRUE(canvas().Valid(widget)) << what;
    for (size_t i = 0; i < texts.size(); ++i) {
      canvas().SetText(widget, texts[i]);
      EXPECT_TRUE(canvas().TextFits(widget)) << what << " row " << i << ": " << texts[i];
    }
  }
  template <class Table>
  std::vector<std::string> Rows(const Table& table, int language, int from = 0, int to = -1) {
    std::vector<std::string> out;
    if (to < 0) to = table.Rows() - 1;
    for (int r = from; r <= to; ++r)
      out.emplace_back(table(language, r));
    return out;
  }
};

TEST_F(WindowLayoutTest, NoTextRunsOutOfItsWidgetOnAnyScreenInAnyLanguage) {
  ASSERT_NE(canvas().GetFont(), nullptr) << "the game font must be installed for this check";
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(1);
  WindowGame& hud = *wm().windowGame;
  struct Screen {
    int w, h;
  };
  for (Screen s : {Screen{1280, 720}, Screen{2560, 1440}}) {
    for (int language = 0; language < LanguageScript::kLanguageCount; ++language) {
      SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " language " +
                   std::to_string(language));
      ShowEverything();
      wm().windowSettings->curLanguage = language;
      wm().windowSettings->ChangeLanguage();
      Resolve(s.w, s.h);
      // every static label
      for (size_t i = 0; i < wm().windowsText.size(); ++i) {
        EXPECT_TRUE(canvas().TextFits(wm().windowsText[i]))
            << "label " << i << ": " << canvas().Text(wm().windowsText[i]);
      }
      // every text as it stands, the static ones of the layout included
      for (WidgetId id = 0; id < canvas().WidgetCount(); ++id) {
        if (canvas().Text(id).empty()) continue;
        EXPECT_TRUE(canvas().TextFits(id)) << canvas().Name(id) << ": " << canvas().Text(id);
      }
      // the texts code writes, at their longest
      ExpectFits(wm().windowLoading->curAdviceText, Rows(LanguageScript::adviceTexts, language),
                 "advice");
      ExpectFits(wm().windowQuest->questHelpDescription,
                 Rows(LanguageScript::questDescriptions, language), "quest help");
      ExpectFits(wm().windowStore->skinDescription,
                 Rows(LanguageScript::skinDescriptions, language), "skin description");
      ExpectFits(hud.questName, Rows(LanguageScript::questNames, language), "quest name");
      ExpectFits(hud.blockScreenText, Rows(LanguageScript::dynamicTexts, language, 2, 5),
                 "block caption");
      ExpectFits(wm().enemyHealthName, Rows(LanguageScript::dynamicTexts, language, 6, 10),
                 "enemy name");
      ExpectFits(hud.actionProgressText,
                 {std::string(LanguageScript::dynamicTexts(language, 0)),
                  std::string(LanguageScript::dynamicTexts(language, 1)),
                  std::string(LanguageScript::dynamicTexts(language, 13))},
                 "action panel");
      ExpectFits(hud.levelUpText,
                 {LanguageScript::FormatNumber(LanguageScript::dynamicTexts(language, 11), 1000)},
                 "level-up notice");
      ExpectFits(wm().windowStore->skinSelectLabel, {"已选择", "选择"}, "select label");
      ExpectFits(hud.questProgress, {"1000/1000"}, "quest progress");
      ExpectFits(hud.levelText, {"999"}, "level");
      ExpectFits(wm().windowMenu->cornAmountText, {" x 9999999"}, "menu corns");
      // The check itself sees an overflow: the level's small box cannot hold a sentence.
      canvas().SetText(hud.levelText, LanguageScript::adviceTexts(language, 2));
      EXPECT_FALSE(canvas().TextFits(hud.levelText));
      canvas().SetText(hud.levelText, "1");
      ExpectFits(wm().windowMenu->goldCornAmountText, {" 30/30"}, "golden acorns");
      ExpectFits(wm().windowStore->cornAmountText, {" x 9999999"}, "store corns");
      // our own texts that code writes: the skins' names, the play label in both of its forms
      ExpectFits(wm().windowStore->skinNameText, Rows(LanguageScript::skinTitles, language),
                 "skin name");
      ExpectFits(wm().windowStore->buyNameText, Rows(LanguageScript::skinTitles, language),
                 "buy button's skin name");
      ExpectFits(wm().windowMenu->playLabel,
                 {std::string(LanguageScript::Ui(language, UiText::Play)),
                  std::string(LanguageScript::Ui(language, UiText::Continue))},
                 "play label");
      ExpectFits(wm().windowStore->buyCornText, {"9999"}, "corn price");
    }
  }
}

TEST_F(WindowLayoutTest, TheCanvasFollowsTheScreenTheBackendReports) {
  Resolve(1280, 720);
  EXPECT_EQ(canvas().ScreenSize(), glm::vec2(1280, 720));
  EXPECT_EQ(canvas().ScreenRect(wm().windowGameObj), (platform::ui::Rect{0, 0, 1280, 720}));
  Resolve(2560, 1440);
  EXPECT_EQ(canvas().ScreenRect(wm().windowGameObj), (platform::ui::Rect{0, 0, 2560, 1440}));
}

TEST_F(WindowLayoutTest, EveryGeneratedSpriteIsKnownToTheCanvas) {
  WindowGame& hud = *wm().windowGame;
  ASSERT_EQ(hud.specialImages.size(), 8u);
  ASSERT_EQ(hud.childSpecialImages.size(), 2u);
  ASSERT_EQ(hud.childNeedSprites.size(), 8u);
  ASSERT_EQ(wm().windowStore->skinSprites.size(), 9u);
  ASSERT_EQ(wm().windowLoading->adviceSprites.size(), 17u);
  ASSERT_EQ(wm().windowQuest->questHelpSprites1.size(), 23u);
  for (const auto* list : {&hud.specialImages, &hud.childSpecialImages, &hud.childNeedSprites,
                           &wm().windowStore->skinSprites, &wm().windowLoading->adviceSprites,
                           &wm().windowQuest->questHelpSprites1}) {
    for (const std::string& name : *list) {
      EXPECT_NE(canvas().FindSprite(name), platform::ui::kNoSprite) << name;
    }
  }
}

// The interface-size slider at either end keeps every widget of every window on the screen, on
// 16:9, on a phone's 19.5:9 and on a window resized to 4:3: at the largest size the menu's header
// and the settings' panel once ran off both sides, and off the top and the sides on other shapes.
TEST_F(WindowLayoutTest, EveryWidgetStaysOnTheScreenAtEveryInterfaceSize) {
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(1);
  struct Screen {
    int w, h;
  };
  for (Screen s : {Screen{1280, 720}, Screen{2560, 1440}, Screen{2340, 1080}, Screen{1024, 768},
                   Screen{720, 1280}, Screen{1080, 2340}}) {
    for (float size : {0.0f, 0.5f, 1.0f}) {
      SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " interface size " +
                   std::to_string(size));
      ShowEverything();
      wm().windowSettings->curUIScale = size;
      wm().windowSettings->ChangeUIScale();
      Resolve(s.w, s.h);
      const float e = 0.5f;
      for (WidgetId id = 0; id < canvas().WidgetCount(); ++id) {
        platform::ui::Rect r = canvas().ScreenRect(id);
        EXPECT_TRUE(r.x >= -e && r.y >= -e && r.x + r.w <= s.w + e && r.y + r.h <= s.h + e)
            << canvas().Name(id) << " at " << r.x << ", " << r.y << " size " << r.w << " x " << r.h;
      }
    }
  }
}

// A window held upright (a phone, a window resized narrow) gets the HUD's texts as big as the
// same width held across (found on screen: about 10 px on a 720 x 1280 window): the interface
// is sized by the screen's short side, and the windows shrink only to stay whole on it.
TEST_F(WindowLayoutTest, TextsAreSizedForTheScreensShortSide) {
  PlayFromMenu();
  Frames(2);
  WidgetId name = wm().windowGame->levelText;
  Resolve(1280, 720);
  float across = canvas().ScreenRect(name).h;
  Resolve(720, 1280);
  float upright = canvas().ScreenRect(name).h;
  EXPECT_GT(across, 25.0f);
  EXPECT_NEAR(upright, across, 0.5f) << "the same short side, the same size of text";
  EXPECT_GT(canvas().ScaleFactor() * 30.0f, 18.0f) << "a label of 30 units in pixels";
}

}  // namespace

}  // namespace acorn::testing
