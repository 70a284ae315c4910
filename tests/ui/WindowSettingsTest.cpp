/*
 * Checks that each setting reaches the part of the game it controls: the view distance the fog and
 * scenery, the graphics level the texture limit, the volume the audio listener, the language the
 * labels and the interface scale the canvas. Some tests set a field and call its Change method,
 * others press the buttons or pass a save record to ApplySave. They then read the result from the
 * renderer, canvas or audio, so a value that is stored but not applied is noticed. Language
 * detection and the command-line language are checked separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "WindowsFixture.h"
#include "core/LanguageScript.h"
#include "platform/render/RenderSystem.h"

namespace acorn::testing {

namespace {

class WindowSettingsTest : public WindowsFixture {
 protected:
  WindowSettings& settings() { return *wm().windowSettings; }
  // Gives the live settings of the current world. Restart is followed by a fresh call, so the
  // values read then are those of the restarted game.
  platform::RenderSettings& render() { return platform::RenderSystem::Of(*world).settings; }
};

TEST(WindowSettingsLocale, RussianUkrainianAndBelarusianSelectRussian) {
  struct Case {
    const char* locale;
    int language;
  };
  // The language code has to be exactly two letters, alone or before the underscore: "ru" and
  // "be_BY" give 1, while "rus_XX" and "bel" give 0 although they begin with the same letters.
  for (const Case& c :
       {Case{"uk_UA.UTF-8", 1}, Case{"ru_RU.UTF-8", 1}, Case{"be_BY", 1}, Case{"ru", 1},
        Case{"en_US.UTF-8", 0}, Case{"de_DE", 0}, Case{"zh_CN.UTF-8", 0}, Case{"C", 0}, Case{"", 0},
        Case{"rus_XX", 0}, Case{"bel", 0}}) {
    EXPECT_EQ(WindowSettings::LanguageForLocale(c.locale), c.language) << c.locale;
  }
}

TEST_F(WindowSettingsTest, DetectLanguageReadsTheSystemLanguageInItsOrder) {
  const char* saved[3];
  const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string keep[3];
  for (int i = 0; i < 3; ++i) {
    saved[i] = std::getenv(names[i]);
    // The text is copied because the pointer from getenv may stop being valid once setenv changes
    // the variable. Afterwards the pointer only tells whether the variable was set at all.
    if (saved[i]) keep[i] = saved[i];
  }
  setenv("LC_ALL", "", 1);
  // With Ukrainian here and English in LANG the result is 1, so LC_MESSAGES goes before LANG.
  // German in LC_ALL then gives 0 while LC_MESSAGES is unchanged, so LC_ALL goes before both.
  setenv("LC_MESSAGES", "uk_UA.UTF-8", 1);
  setenv("LANG", "en_US.UTF-8", 1);
  settings().DetectLanguage();
  EXPECT_EQ(settings().curLanguage, 1);
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  settings().DetectLanguage();
  EXPECT_EQ(settings().curLanguage, 0);
  // The environment belongs to the whole process, so later tests would see these values. A
  // variable that was not set before is removed, not left empty.
  for (int i = 0; i < 3; ++i) {
    if (saved[i]) {
      setenv(names[i], keep[i].c_str(), 1);
    } else {
      unsetenv(names[i]);
    }
  }
}

// The slider's place is the view: 60 m at its lowest, 150 m at its highest, the trees and rocks
// drawn exactly as far as the fog reaches, so a tree is wholly hidden where it stops being drawn.
// The view itself (the ground, houses, animals) always reaches past the farthest fog.
TEST_F(WindowSettingsTest, ViewDistanceMovesTheSceneryAndTheFogEndTogether) {
  struct Case {
    float v, reach, fogStart, detailBias;
  };
  // The reach is 60 + 90 * v metres, the fog starts at 0.3 of the reach, and the detail bias is
  // the reach divided by 150. For v = 0.3 that is 87 m, 26.1 m and 0.58.
  for (const Case& c :
       {Case{0.0f, 60, 18, 0.4f}, Case{0.1f, 69, 20.7f, 0.46f}, Case{0.3f, 87, 26.1f, 0.58f},
        Case{0.5f, 105, 31.5f, 0.7f}, Case{1.0f, 150, 45, 1.0f}}) {
    SCOPED_TRACE(c.v);
    settings().curVeiwDistance = c.v;
    settings().ChangeViewDistance();
    EXPECT_NEAR(render().sceneryDistance, c.reach, 1e-4);
    EXPECT_NEAR(render().fogEndDistance, c.reach, 1e-4);
    EXPECT_NEAR(render().fogStartDistance, c.fogStart, 1e-4);
    EXPECT_NEAR(render().lodBias, c.detailBias, 1e-5);
    EXPECT_FLOAT_EQ(canvas().SliderValue(settings().viewDistanceSlider), c.v);
  }
  EXPECT_FLOAT_EQ(WindowSettings::ViewDistanceMetres(-3.0f), 60.0f);
  EXPECT_FLOAT_EQ(WindowSettings::ViewDistanceMetres(7.0f), 150.0f);
  // NaN compares false with everything, so an ordinary clamp would let it through; here it has to
  // end at the near limit.
  EXPECT_FLOAT_EQ(WindowSettings::ViewDistanceMetres(NAN), 60.0f);
}

TEST_F(WindowSettingsTest, InterfaceScaleMovesTheReferenceResolution) {
  settings().curUIScale = 0.5f;
  settings().ChangeUIScale();
  // The slider moves the reference resolution between two ends, so 0.5 must give their midpoint.
  // With the test screen 720 pixels high and a reference height of 1080, the scale factor is 2/3.
  glm::vec2 mid = (settings().minResolution + settings().maxResolution) * 0.5f;
  Frames(1);
  // Halfway is the canvas's own landscape reference; the scale factor follows it.
  EXPECT_FLOAT_EQ(mid.x, 1920.0f);
  EXPECT_FLOAT_EQ(canvas().ScaleFactor(), 720.0f / 1080.0f);
  settings().curUIScale = 1.0f;
  settings().ChangeUIScale();
  Frames(1);
  EXPECT_FLOAT_EQ(canvas().ScaleFactor(), 720.0f / settings().maxResolution.y);
}

TEST_F(WindowSettingsTest, GraphicsLevelTintsItsButtonAndSkipsTextureLevels) {
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(1);
  ASSERT_TRUE(Press("WindowMenu.SettingsButton"));
  // Controls that share a handler are numbered from 1, the first without a suffix, so "#3" is
  // level 2.
  ASSERT_TRUE(Press("WindowSettings.ChangeGraphicButton#3"));
  EXPECT_EQ(settings().curGraphic, 2);
  EXPECT_EQ(render().masterTextureLimit, 2);
  for (int i = 0; i < WindowSettings::kGraphicLevels; ++i) {
    platform::ui::Color tint = canvas().GetColor(settings().graphicButtons[i]);
    // Holds for level 2 and fails for the others, so the button of the earlier level must have
    // lost its tint.
    EXPECT_EQ(tint == settings().pressedColor, i == 2) << i;
  }
}

TEST_F(WindowSettingsTest, VolumeSetsTheListener) {
  settings().curSound = 0.25f;
  settings().ChangeSoundStatus();
  EXPECT_FLOAT_EQ(world->audio().listenerVolume, 0.25f);
}

TEST_F(WindowSettingsTest, SavedSettingsComeBackAtTheNextStart) {
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(1);
  // The fields are set without calling their Change methods, so what is found applied after the
  // restart comes from the save.
  settings().curVeiwDistance = 0.8f;
  settings().curLanguage = 1;
  settings().curGraphic = 1;
  settings().curUIScale = 0.25f;
  settings().curSound = 0.4f;
  player().SaveGame();
  Restart();
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(2);
  EXPECT_FLOAT_EQ(settings().curVeiwDistance, 0.8f);
  EXPECT_EQ(settings().curLanguage, 1);
  EXPECT_EQ(settings().curGraphic, 1);
  EXPECT_FLOAT_EQ(settings().curUIScale, 0.25f);
  EXPECT_FLOAT_EQ(settings().curSound, 0.4f);
  // 0.8 of the way along the slider is 60 + 72 = 132 m, for both the fog and the scenery.
  EXPECT_FLOAT_EQ(render().fogEndDistance, 60.0f + 0.8f * 90.0f);
  EXPECT_FLOAT_EQ(render().sceneryDistance, 60.0f + 0.8f * 90.0f);
  EXPECT_EQ(render().masterTextureLimit, 1);
  EXPECT_FLOAT_EQ(world->audio().listenerVolume, 0.4f);
  EXPECT_EQ(canvas().Text(wm().windowsText[18]), LanguageScript::windowTexts(1, 18));
}

TEST_F(WindowSettingsTest, SavedValuesOutsideTheirRangesFallBackToTheDefaults) {
  PlayerManagerSaveData record;
  struct Case {
    float view, scale, sound;
    int language, graphic;
  };
  // A view distance that is not finite, a scale or volume outside 0 to 1, a language of 3 or below
  // 0 and a level outside 0 to 2 are each replaced by the default, not moved to the nearest limit.
  for (const Case& c : {Case{NAN, 1.5f, NAN, 3, -1}, Case{INFINITY, -1, 7, -5, 3}}) {
    record.curViewDistance = c.view;
    record.curUIScale = c.scale;
    record.curSound = c.sound;
    record.curLanguage = c.language;
    record.curGraphic = c.graphic;
    settings().ApplySave(record);
    EXPECT_FLOAT_EQ(settings().curVeiwDistance, 0.5f);
    EXPECT_FLOAT_EQ(settings().curUIScale, 0.5f);
    EXPECT_FLOAT_EQ(settings().curSound, 1.0f);
    EXPECT_EQ(settings().curLanguage, 0);
    EXPECT_EQ(settings().curGraphic, 0);
  }
  // A view distance beyond the track goes to its nearest end, so an old save's far view stays
  // far and a broken one never leaves a bare world.
  for (auto [saved, applied] :
       {std::pair{-0.1f, 0.0f}, std::pair{1.5f, 1.0f}, std::pair{-1e30f, 0.0f}}) {
    record.curViewDistance = saved;
    settings().ApplySave(record);
    EXPECT_FLOAT_EQ(settings().curVeiwDistance, applied) << saved;
  }
  // Values at the ends of their ranges must be kept. Each differs from its default, so a check
  // that wrongly refused a limit would show.
  record = {};
  record.curViewDistance = 1.0f;
  record.curUIScale = 0.0f;
  record.curSound = 0.0f;
  record.curLanguage = 1;
  record.curGraphic = 2;
  settings().ApplySave(record);
  EXPECT_FLOAT_EQ(settings().curVeiwDistance, 1.0f);
  EXPECT_FLOAT_EQ(settings().curUIScale, 0.0f);
  EXPECT_FLOAT_EQ(settings().curSound, 0.0f) << "silence is a chosen volume";
  EXPECT_EQ(settings().curLanguage, 1);
  EXPECT_EQ(settings().curGraphic, 2);
}

}  // namespace

}  // namespace acorn::testing

namespace acorn::testing {

namespace {

class WindowSettingsLook : public WindowsFixture {
 protected:
  WindowSettings& settings() { return *wm().windowSettings; }
  // A failed ASSERT leaves only this helper, not the test that called it.
  void OpenSettings() {
    ASSERT_TRUE(RunUntilScene("Menu"));
    Frames(2);
    ASSERT_TRUE(Press("WindowMenu.SettingsButton"));
  }
};

// The three language buttons share one handler; scripts press them by their listed names.
TEST_F(WindowSettingsLook, EachLanguageButtonSelectsItsLanguageAndRewritesTheLabels) {
  OpenSettings();
  // Language 0 is pressed last, when 1 is selected, so that press has to make a real change too.
  const std::pair<const char*, int> buttons[] = {{"WindowSettings.ChangeLanguageButton#3", 2},
                                                 {"WindowSettings.ChangeLanguageButton#2", 1},
                                                 {"WindowSettings.ChangeLanguageButton", 0}};
  for (auto [name, language] : buttons) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Press(name));
    EXPECT_EQ(settings().curLanguage, language);
    EXPECT_EQ(canvas().Text(wm().windowsText[19]), LanguageScript::windowTexts(language, 19));
    for (const WindowManager::LocalisedLabel& label : wm().localisedLabels)
      EXPECT_EQ(canvas().Text(label.widget), label.text(language)) << canvas().Name(label.widget);
  }
}

// A language from the command line is on the start-up screen already, long before the
// player's data (and with it the saved choice) is read in the menu.
TEST_F(WindowSettingsLook, ACommandLineLanguageShowsFromTheStartUpScreenOn) {
  // Neither value is 0, the language used when a saved one is unusable, so the labels cannot match
  // by staying at that default.
  for (int language : {2, 1}) {
    SCOPED_TRACE(language);
    // Has to be set before Boot, which starts the game that reads it.
    runLanguage = language;
    Boot();
    Frames(1);
    ASSERT_EQ(world->activeScene().name(), "Preload");
    ASSERT_TRUE(Shown(wm().startupScreen));
    EXPECT_EQ(canvas().Text(wm().windowsText[19]), LanguageScript::windowTexts(language, 19));
    for (const WindowManager::LocalisedLabel& label : wm().localisedLabels)
      EXPECT_EQ(canvas().Text(label.widget), label.text(language)) << canvas().Name(label.widget);
  }
}

}  // namespace

}  // namespace acorn::testing
