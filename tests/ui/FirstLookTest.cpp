// What a new player meets first, checked window by window: the faults a first look found (a
// label bound twice, white labels on white buttons, knobs past their tracks, a store that showed
// the menu through it, white squares behind the HUD's icons, a caption left on the screen).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "WindowsFixture.h"
#include "content/sprites/SpriteLibrary.h"
#include "core/LanguageScript.h"
#include "family/NearWifeIcon.h"
#include "quests/QuestSpawner.h"

namespace acorn::testing {

namespace {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::WidgetId;

// WCAG's contrast ratio of two colours (1 .. 21), alpha ignored.
float Luminance(Color c) {
  auto lin = [](float v) {
    return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(Color a, Color b) {
  float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
bool Inside(const Rect& inner, const Rect& outer) {
  const float e = 0.01f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e &&
         inner.x + inner.w <= outer.x + outer.w + e && inner.y + inner.h <= outer.y + outer.h + e;
}

class FirstLookTest : public WindowsFixture {
 protected:
  WindowSettings& settings() { return *wm().windowSettings; }
  WindowStore& store() { return *wm().windowStore; }
  void ToMenu() {
    ASSERT_TRUE(RunUntilScene("Menu"));
    Frames(2);
  }
};

// Each window text has exactly one widget: the language change writes row i into entry i, so a
// second widget for a row never learns its language.
TEST_F(FirstLookTest, EveryWindowTextHasOneWidgetAndEveryWidgetOneRow) {
  ASSERT_EQ(static_cast<int>(wm().windowsText.size()), LanguageScript::windowTexts.Rows());
  std::set<WidgetId> seen;
  for (size_t row = 0; row < wm().windowsText.size(); ++row) {
    WidgetId w = wm().windowsText[row];
    EXPECT_TRUE(canvas().Valid(w)) << "row " << row << " has no widget";
    EXPECT_TRUE(seen.insert(w).second) << "row " << row << " shares its widget";
  }
  for (const WindowManager::LocalisedLabel& label : wm().localisedLabels)
    EXPECT_FALSE(seen.count(label.widget)) << canvas().Name(label.widget) << " is in both lists";
  // the row that was bound twice: the menu's settings button shows it, in every language
  ToMenu();
  for (int language : {2, 1, 0}) {
    settings().curLanguage = language;
    settings().ChangeLanguage();
    WidgetId label = wm().windowsText[18];
    EXPECT_EQ(canvas().Parent(label), wm().windowMenu->settingsButton);
    EXPECT_EQ(canvas().Text(label), LanguageScript::windowTexts(language, 18));
  }
}

// Selected and unselected settings buttons, in every language: the button's own face (dark when
// not selected) and a label that reads against it.
TEST_F(FirstLookTest, SettingsButtonsAreDarkUnlessSelectedAndTheirLabelsReadOnThem) {
  ToMenu();
  ASSERT_TRUE(Press("WindowMenu.SettingsButton"));
  struct Group {
    const char* name;
    const std::vector<WidgetId>* buttons;
    std::function<void(int)> select;
  };
  const Group groups[] = {
      {"language", &settings().languageButtons,
       [&](int i) {
         ASSERT_TRUE(Press(i == 0
                               ? std::string("WindowSettings.ChangeLanguageButton")
                               : "WindowSettings.ChangeLanguageButton#" + std::to_string(i + 1)));
       }},
      {"graphics", &settings().graphicButtons, [&](int i) { settings().ChangeGraphicButton(i); }},
  };
  for (const Group& g : groups) {
    ASSERT_GE(g.buttons->size(), 3u) << g.name;
    for (int selected = 0; selected < static_cast<int>(g.buttons->size()); ++selected) {
      g.select(selected);
      Frames(1);
      for (int i = 0; i < static_cast<int>(g.buttons->size()); ++i) {
        SCOPED_TRACE(std::string(g.name) + " " + std::to_string(i) + " of selected " +
                     std::to_string(selected));
        WidgetId b = (*g.buttons)[i];
        Color face = canvas().GetColor(b);
        WidgetId label = canvas().Find("Text", b);
        ASSERT_TRUE(canvas().Valid(label));
        EXPECT_FALSE(canvas().Text(label).empty()) << "a button with words";
        EXPECT_GE(Contrast(face, canvas().GetColor(label)), 4.5f);
        if (i == selected) {
          EXPECT_EQ(face, settings().pressedColor);
        } else {
          EXPECT_LT(Luminance(face), 0.1f) << "an unselected button stays dark";
        }
      }
    }
  }
  EXPECT_EQ(settings().curLanguage, 2);
  // The graphics levels have words, not tally marks.
  for (WidgetId b : settings().graphicButtons)
    EXPECT_EQ(canvas().Text(canvas().Find("Text", b)).find("II"), std::string::npos);
}

TEST_F(FirstLookTest, SliderKnobsHaveTheirOwnColourAndStayInTheirTracks) {
  ToMenu();
  ASSERT_TRUE(Press("WindowMenu.SettingsButton"));
  for (WidgetId slider :
       {settings().viewDistanceSlider, settings().uiScaleSlider, settings().soundSlider}) {
    SCOPED_TRACE(canvas().Name(slider));
    WidgetId fill = canvas().Find("Fill", slider), handle = canvas().Find("Handle", slider);
    EXPECT_NE(canvas().GetColor(handle), canvas().GetColor(fill));
    EXPECT_NE(canvas().GetColor(handle), canvas().GetColor(slider));
    EXPECT_GE(Contrast(canvas().GetColor(handle), canvas().GetColor(fill)), 2.0f);
    for (float v : {0.0f, 0.5f, 1.0f}) {
      canvas().SetSliderValue(slider, v, false);
      canvas().Update();
      EXPECT_TRUE(Inside(canvas().ScreenRect(handle), canvas().ScreenRect(slider))) << v;
    }
  }
}

// The menu in its own scene and over a game.
TEST_F(FirstLookTest, TheMenuInvitesPlayInItsSceneAndOffersToContinueOverAGame) {
  ToMenu();
  WindowMenu& menu = *wm().windowMenu;
  EXPECT_TRUE(canvas().ActiveInHierarchy(menu.backdropObj)) << "the forest behind the menu";
  EXPECT_EQ(canvas().Text(menu.playLabel), LanguageScript::Ui(0, UiText::Play));
  EXPECT_FALSE(canvas().ActiveInHierarchy(menu.offersObj)) << "offers without a service hide";
  for (WidgetId b : {menu.achievementsButton, menu.leaderboardButton}) {
    EXPECT_NE(canvas().Sprite(b), platform::ui::kNoSprite) << "its own icon";
    EXPECT_EQ(canvas().GetColor(b), Color{}) << "at full brightness";
    EXPECT_TRUE(canvas().ReachableAtCentre(b));
  }
  EXPECT_TRUE(Pressable("WindowMenu.BackClose"));
  // The menu's count is the money the store spends: the same coin, not the houses' acorns.
  for (WidgetId count : {menu.cornAmountText, store().cornAmountText}) {
    EXPECT_EQ(canvas().Sprite(canvas().Find("Icon", canvas().Parent(count))),
              canvas().FindSprite("hud_money"))
        << canvas().Name(count);
  }
  PlayFromMenu();
  ASSERT_TRUE(Press("WindowLoading.BackClose"));
  ASSERT_TRUE(Press("WindowGame.MenuButton"));
  EXPECT_FALSE(canvas().ActiveInHierarchy(menu.backdropObj)) << "over a game the forest shows";
  EXPECT_EQ(canvas().Text(menu.playLabel), LanguageScript::Ui(0, UiText::Continue));
}

// The store: opaque, with arrows, a back control, the skin's name and both prices on the buy
// button, and a panel that blocks the store while the money does not suffice.
TEST_F(FirstLookTest, TheStoreExplainsItselfAndItsNotEnoughMoneyPanelIsModal) {
  ToMenu();
  ASSERT_TRUE(Press("WindowMenu.SkinsButton"));
  EXPECT_EQ(canvas().GetColor(wm().windowStoreObj).a, 1.0f) << "the menu does not show through";
  EXPECT_EQ(canvas().Sprite(store().prevButton), canvas().FindSprite("arrow_previous"));
  EXPECT_EQ(canvas().Sprite(store().nextButton), canvas().FindSprite("arrow_next"));
  while (store().curSkinShowed != 2)
    ASSERT_TRUE(Press("WindowStore.NextSkinButton"));
  Frames(1);
  for (int language : {0, 1, 2}) {
    settings().curLanguage = language;
    store().UpdateSkinState();
    EXPECT_EQ(canvas().Text(store().buyNameText), LanguageScript::skinTitles(language, 2));
  }
  EXPECT_EQ(canvas().Text(store().buyMoneyText), "500");
  EXPECT_EQ(canvas().Text(store().buyCornText), std::to_string(store().skinCornPrices[2]));
  player().ChangeMoney(100 - player().Money);
  ASSERT_TRUE(Press("WindowStore.SkinCornBuyButton"));
  EXPECT_TRUE(Shown(store().TipPanel));
  EXPECT_FALSE(Pressable("WindowStore.SkinCornBuyButton")) << "the panel covers the buy button";
  EXPECT_FALSE(Pressable("WindowStore.NextSkinButton"));
  EXPECT_FALSE(Pressable("WindowStore.BackClose"));
  ASSERT_TRUE(Press("WindowStore.HideTipPanel"));
  EXPECT_TRUE(Pressable("WindowStore.SkinCornBuyButton"));
  EXPECT_TRUE(Pressable("WindowStore.AddMoney"));
}

// The HUD in play: round icons without a square behind them, no quest panel without a quest,
// pictures as big as they are shown.
TEST_F(FirstLookTest, HudIconsAreTheButtonsAndTheQuestPanelFollowsTheQuest) {
  PlayFromMenu();
  ASSERT_TRUE(Press("WindowLoading.BackClose"));
  WindowGame& hud = *wm().windowGame;
  for (WidgetId b : {wm().specialButton, wm().childSpecialButton}) {
    SCOPED_TRACE(canvas().Name(b));
    EXPECT_NE(canvas().Sprite(b), platform::ui::kNoSprite) << "the button draws its icon";
    EXPECT_TRUE(canvas().Children(b).empty()) << "nothing behind or over it";
  }
  wm().ShowSpecialButton(SpecialButtonState::SLEEP);
  EXPECT_EQ(canvas().Sprite(wm().specialButton), canvas().FindSprite(hud.specialImages[2]));
  wm().ShowChildSpecialButton(ChildSpecialButtonState::CHILD_DRINK);
  EXPECT_EQ(canvas().Sprite(wm().childSpecialButton),
            canvas().FindSprite(hud.childSpecialImages[1]));

  // The markers over the forest are drawn first, under the bars and the buttons, so none of
  // them ever hides a control; the quest help closes with a plain cross, not with the icon of
  // the HUD's quest-cancel button.
  const WidgetId markers = canvas().Parent(wm().homeImage);
  EXPECT_EQ(canvas().Children(hud.root).front(), markers);
  const NearWifeIcon* mateIcon = world->FindObjectOfType<NearWifeIcon>();
  ASSERT_NE(mateIcon, nullptr);
  for (WidgetId marker : {wm().homeImagesPanel, wm().foodHeapLabel, wm().wifeLabel,
                          hud.childIconBillboard, mateIcon->img}) {
    EXPECT_EQ(canvas().Parent(marker), markers) << canvas().Name(marker);
  }
  EXPECT_NE(canvas().Sprite(wm().windowQuest->backButton), canvas().Sprite(wm().questCancelButton));

  // a quest that ends with no next one takes its panel with it
  ASSERT_TRUE(hud.currentQuest && hud.currentQuest());
  EXPECT_TRUE(Shown(hud.questPanel)) << "the running quest shows";
  QuestSpawner* spawner = world->FindObjectOfType<QuestSpawner>();
  ASSERT_NE(spawner, nullptr);
  spawner->QuestCompleted(-1, false);
  Frames(2);
  ASSERT_FALSE(hud.currentQuest());
  EXPECT_FALSE(Shown(hud.questPanel)) << "no quest, no quest panel";

  // the advice and quest-help pictures are drawn as big as their widgets on a 1080p canvas
  const glm::vec2 picture(SpriteLibrary::kPictureWidth, SpriteLibrary::kPictureHeight);
  for (WidgetId image : {wm().windowLoading->curAdviceImage, wm().windowQuest->helpImage1,
                         wm().windowQuest->helpImage2}) {
    EXPECT_EQ(canvas().Transform(image).sizeDelta, picture) << canvas().Name(image);
  }
}

}  // namespace

}  // namespace acorn::testing
