#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/ISettingsRecord.h"
#include "core/SaveRecords.h"
#include "platform/core/Routine.h"
#include "ui/WindowBase.h"

namespace acorn {

class DG_FPS;

// The settings: graphics level, language, view distance, interface scale and volume, each
// pushed into the engine or the widgets when it changes and again when a save is loaded.
class WindowSettings : public WindowBase, public ISettingsRecord {
 public:
  static constexpr int kGraphicLevels = 3;

  static constexpr int kDefaultGraphic = 0, kDefaultLanguage = 0;
  static constexpr float kDefaultViewDistance = 0.5f, kDefaultUIScale = 0.5f, kDefaultSound = 1.0f;

  int curGraphic = kDefaultGraphic;  // finest texture levels skipped
  std::vector<platform::ui::WidgetId> graphicButtons;
  platform::ui::Color pressedColor{0.968f, 0.593f, 0.257f, 1.0f};
  // the face of the buttons that are not selected: dark, so their light labels read
  platform::ui::Color releasedColor{0.2f, 0.24f, 0.3f, 0.95f};
  platform::ui::Color selectedLabelColor{0.12f, 0.08f, 0.04f, 1.0f};
  platform::ui::Color releasedLabelColor{0.95f, 0.95f, 0.95f, 1.0f};
  int curLanguage = kDefaultLanguage;  // 0 Chinese, 1 Russian, 2 English
  // The language of this run from the command line (-1: none). It shows instead of the saved
  // choice and is never saved; a choice in the window ends it and is saved as usual.
  int runLanguage = -1;
  std::vector<platform::ui::WidgetId> languageButtons;
  float curVeiwDistance = kDefaultViewDistance;
  platform::ui::WidgetId viewDistanceSlider = platform::ui::kNoWidget;
  float curUIScale = kDefaultUIScale;
  platform::ui::WidgetId uiScaleSlider = platform::ui::kNoWidget;
  // reference resolutions of the canvas at interface scale 0 and 1: a larger reference makes
  // every widget smaller on the same screen. The windows are laid out on 1920 × 1080 (the
  // middle); the widest of them (the settings' panel, the menu's header) are 1720 wide, so the
  // largest interface keeps a reference of 1760 × 990 and every window on the screen.
  glm::vec2 minResolution{2080.0f, 1170.0f};
  glm::vec2 maxResolution{1760.0f, 990.0f};
  platform::ui::Canvas* canvasScaler = nullptr;
  platform::ui::WidgetId soundSlider = platform::ui::kNoWidget;
  float curSound = kDefaultSound;
  // the keyboard keys, one label per line, shown on the window
  platform::ui::WidgetId keysText = platform::ui::kNoWidget;
  // the legend's key labels, in the order of the key bindings; with a game pad connected they
  // show the pad's buttons instead
  std::vector<platform::ui::WidgetId> keyLabels;
  bool padConnected = false;
  // The switch of the frame-rate label: lit while the label shows.
  platform::ui::WidgetId fpsButton = platform::ui::kNoWidget;

  // slider ranges (also the ranges a loaded save must fall in)
  static constexpr float kViewDistanceMin = 0.0f, kViewDistanceMax = 1.0f;
  // What the view-distance slider moves: how far trees and rocks reach, from its lowest place
  // to its highest, and the fog's end with it, so the fog has hidden a tree wholly where it
  // stops being drawn and nothing pops in. 60 m still shows the houses around the first one
  // (45 m apart) through the mist; 150 m looks across most of the wood. The ground, the houses,
  // the animals and the items keep their own reach at every place of the slider.
  static constexpr float kNearestView = 60.0f, kFarthestView = 150.0f;
  // The fog starts at this share of its end: the near trees stay clear at every setting.
  static constexpr float kFogStartShare = 0.3f;
  // How far the scenery reaches at a place of the slider (clamped to the track).
  static float ViewDistanceMetres(float slider);
  static constexpr float kUIScaleMin = 0.0f, kUIScaleMax = 1.0f;
  static constexpr float kSoundMin = 0.0f, kSoundMax = 1.0f;

  void Open(IWindow* callback_window) override;
  void BackClose() override;
  void ChangeGraphicButton(int quality);
  void ChangeGraphic();
  void ChangeLanguageButton(int language);
  void ChangeLanguage();
  void DetectLanguage();
  // 1 for Russian, Ukrainian or Belarusian locale names ("uk_UA.UTF-8"), else 0.
  static int LanguageForLocale(std::string_view locale);
  // The system language as the environment names it: LC_ALL, then LC_MESSAGES, then LANG.
  static std::string SystemLocale();
  void ChangeViewDistanceButton();
  void ChangeViewDistance();
  void ChangeUIScaleButton();
  void ChangeUIScale();
  void ChangeSoundStatusButton();
  void ChangeSoundStatus();
  // Shows or hides the frame-rate label; the choice is kept in the preferences.
  void ChangeFpsButton();
  void ShowFpsSwitch();
  void LoadSettings();
  // Applies the values of a loaded save (true) or the first-start values (false).
  void ApplyLoaded(bool fromSave) override;
  // The five values into a save record, and back from one: a value outside its range (an
  // edited or damaged file) falls back to its default; the view distance goes to the nearest
  // end of its track instead.
  void FillSave(PlayerManagerSaveData& record) const override;
  void ApplySave(const PlayerManagerSaveData& record) override;

  void Bind();
  void Start() override;
  void Update() override;
  // The legend shows the pad's buttons (true) or the keyboard's keys.
  void ShowPadLegend(bool pad);

 protected:
  const char* WindowName() const override { return "WindowSettings"; }

 private:
  platform::Routine WaitScalerThenScale();
  DG_FPS* FrameRateMeter() const;
  void Tint(const std::vector<platform::ui::WidgetId>& buttons, int selected);
  int savedLanguage_ = kDefaultLanguage;  // what a save keeps while runLanguage shows
  bool legendShowsPad_ = false;
};

}  // namespace acorn
