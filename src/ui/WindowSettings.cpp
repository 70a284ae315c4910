/*
 * Holds five player choices and pushes each into the renderer, the audio or the widgets. A
 * control's handler stores the new value in its cur field and calls the matching Change method,
 * which works from that field. A load takes the same path: ApplySave fills the fields, then
 * ApplyLoaded runs the Change methods, so ApplySave has to come before ApplyLoaded(true). A
 * language given for the run covers the saved one, which is set aside for the next save record.
 */
#include "ui/WindowSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <glm/common.hpp>

#include "core/GameEvent.h"
#include "core/LanguageScript.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "services/AnalyticsScript.h"
#include "services/DG_FPS.h"
#include "ui/KeyBindings.h"
#include "ui/WindowManager.h"

namespace acorn {

void WindowSettings::Bind() {
  // Each handler captures its own copy of i, so a button's place in the list is the quality or
  // language it sets.
  for (int i = 0; i < static_cast<int>(graphicButtons.size()); ++i) {
    BindButton(graphicButtons[i], "ChangeGraphicButton", [this, i] { ChangeGraphicButton(i); });
  }
  for (int i = 0; i < static_cast<int>(languageButtons.size()); ++i) {
    BindButton(languageButtons[i], "ChangeLanguageButton", [this, i] { ChangeLanguageButton(i); });
  }
  BindButton(fpsButton, "ShowFpsButton", [this] { ChangeFpsButton(); });
  if (!canvas) return;
  canvas->SetSliderRange(viewDistanceSlider, kViewDistanceMin, kViewDistanceMax);
  canvas->SetSliderRange(uiScaleSlider, kUIScaleMin, kUIScaleMax);
  canvas->SetSliderRange(soundSlider, kSoundMin, kSoundMax);
  // The sliders take their starting values before the listeners are added, so setting them here
  // runs no Change method.
  canvas->SetSliderValue(viewDistanceSlider, curVeiwDistance, false);
  canvas->SetSliderValue(uiScaleSlider, curUIScale, false);
  canvas->SetSliderValue(soundSlider, curSound, false);
  canvas->AddValueChangedListener(viewDistanceSlider,
                                  [this](float) { ChangeViewDistanceButton(); });
  canvas->AddValueChangedListener(uiScaleSlider, [this](float) { ChangeUIScaleButton(); });
  canvas->AddValueChangedListener(soundSlider, [this](float) { ChangeSoundStatusButton(); });
  BindSlider(viewDistanceSlider, "ViewDistanceSlider");
  BindSlider(uiScaleSlider, "UIScaleSlider");
  BindSlider(soundSlider, "SoundSlider");
}

// A language given on the command line shows from the start-up screen on; the saved choice
// (read with the player's data, in the menu) is kept aside then.
void WindowSettings::Start() {
  if (runLanguage < 0 || runLanguage >= LanguageScript::kLanguageCount) return;
  curLanguage = runLanguage;
  ChangeLanguage();
}

void WindowSettings::Open(IWindow* callback_window) {
  StoreCallback(callback_window);
  ShowFpsSwitch();
  Show();
}

void WindowSettings::BackClose() {
  ClickSound();
  if (callbackWindow) callbackWindow->Open(nullptr);
  Hide();
}

void WindowSettings::ChangeGraphicButton(int quality) {
  ClickSound();
  curGraphic = quality;
  ChangeGraphic();
}

// The selected argument is an index into the list; -1 matches no button, so all of them get the
// released colours.
void WindowSettings::Tint(const std::vector<platform::ui::WidgetId>& buttons, int selected) {
  if (!canvas) return;
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    bool on = i == selected;
    canvas->SetColor(buttons[i], on ? pressedColor : releasedColor);
    // dark ink on the light selected face, light ink on the dark ones
    platform::ui::WidgetId label = canvas->Find("Text", buttons[i]);
    canvas->SetColor(label, on ? selectedLabelColor : releasedLabelColor);
  }
}

void WindowSettings::ChangeGraphic() {
  Tint(graphicButtons, curGraphic);
  platform::RenderSettings& s = platform::RenderSystem::Of(world()).settings;
  // The button's place is the limit itself: level 0 skips no texture level and is the sharpest,
  // level 2 skips two.
  s.masterTextureLimit = curGraphic;
  // The level also chooses the cost of the shadows and effects (never what a player must see).
  s.graphicsLevel = curGraphic;
}

void WindowSettings::ChangeLanguageButton(int language) {
  ClickSound();
  curLanguage = language;
  // While runLanguage stayed set, FillSave would go on writing savedLanguage_ and lose this
  // choice.
  runLanguage = -1;

  // Listeners run with curLanguage already changed, but before this window has rewritten the
  // window texts.
  world().messenger().Broadcast(GameEvent::LANGUAGE_CHANGE);
  ChangeLanguage();
}

void WindowSettings::ChangeLanguage() {
  Tint(languageButtons, curLanguage);
  WindowManager* wm = Managers::windowManager.get();
  if (!wm) return;
  int rows = LanguageScript::windowTexts.Rows();
  // Widget i takes row i of the table. The loop ends with the shorter of the two, so a widget
  // without a row keeps its text.
  for (int i = 0; i < static_cast<int>(wm->windowsText.size()) && i < rows; ++i) {
    SetText(wm->windowsText[i], LanguageScript::windowTexts(curLanguage, i));
  }
  for (const WindowManager::LocalisedLabel& label : wm->localisedLabels) {
    if (label.text) SetText(label.widget, label.text(curLanguage));
  }
  wm->ShowTitle(curLanguage);
}

int WindowSettings::LanguageForLocale(std::string_view locale) {
  // "uk_UA.UTF-8" is cut at the underscore to "uk". A name with none of these marks gives npos,
  // and substr then keeps it whole, so a bare "ru" works too. An empty name falls through to
  // Chinese.
  std::string_view lang = locale.substr(0, locale.find_first_of("_.@"));
  return lang == "ru" || lang == "uk" || lang == "be" ? LanguageScript::kRussian
                                                      : LanguageScript::kChinese;
}

std::string WindowSettings::SystemLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset, so an empty LC_ALL lets the next name
    // decide.
    if (value && *value) return value;
  }
  return {};
}

void WindowSettings::DetectLanguage() {
  curLanguage = LanguageForLocale(SystemLocale());
}

void WindowSettings::ChangeViewDistanceButton() {
  if (canvas) curVeiwDistance = canvas->SliderValue(viewDistanceSlider);
  ChangeViewDistance();
}

float WindowSettings::ViewDistanceMetres(float slider) {
  // std::clamp would let a NaN through, so finiteness is tested first; a value that is not finite
  // gives the nearest view. A slider at 0.5 gives 60 + 90 × 0.5 = 105 m.
  float t = std::isfinite(slider) ? std::clamp(slider, kViewDistanceMin, kViewDistanceMax) : 0.0f;
  return kNearestView + (kFarthestView - kNearestView) * t;
}

// The slider reaches the scenery and the fog only. The trees' finer meshes follow the same
// share, so a short view is also a light frame.
void WindowSettings::ChangeViewDistance() {
  float v = curVeiwDistance;
  if (canvas) canvas->SetSliderValue(viewDistanceSlider, v, false);
  platform::RenderSettings& s = platform::RenderSystem::Of(world()).settings;
  float reach = ViewDistanceMetres(v);
  // With the slider at 0.5 the reach is 105 m, the fog starts at 31.5 m and the bias is 105 / 150
  // = 0.7; at the far end the bias is 1.
  s.sceneryDistance = reach;
  s.fogEndDistance = reach;
  s.fogStartDistance = reach * kFogStartShare;
  s.lodBias = reach / kFarthestView;
}

void WindowSettings::ChangeUIScaleButton() {
  if (canvas) curUIScale = canvas->SliderValue(uiScaleSlider);
  ChangeUIScale();
}

void WindowSettings::ChangeUIScale() {
  if (canvas) canvas->SetSliderValue(uiScaleSlider, curUIScale, false);
  // Without a scaler only the slider moves; WaitScalerThenScale calls this again once there is
  // one.
  if (!canvasScaler) return;
  // A scale of 0.5 gives 2080 - 320 × 0.5 = 1920 by 1170 - 180 × 0.5 = 1080, the size the windows
  // are laid out on.
  glm::vec2 r = glm::mix(minResolution, maxResolution, curUIScale);
  canvasScaler->SetReferenceResolution(r.x, r.y);
}

void WindowSettings::ChangeSoundStatusButton() {
  if (canvas) curSound = canvas->SliderValue(soundSlider);
  ChangeSoundStatus();
}

void WindowSettings::ChangeSoundStatus() {
  if (canvas) canvas->SetSliderValue(soundSlider, curSound, false);
  world().audio().listenerVolume = curSound;
}

// Follows the links from the player manager to the meter and gives null when one is missing, so
// callers must test the result.
DG_FPS* WindowSettings::FrameRateMeter() const {
  PlayerManager* pm = Managers::playerManager.get();
  AnalyticsScript* stats = pm ? pm->analyticsScript.get() : nullptr;
  return stats ? stats->fpsScript.get() : nullptr;
}

void WindowSettings::ChangeFpsButton() {
  ClickSound();
  DG_FPS* fps = FrameRateMeter();
  if (!fps) return;
  fps->SetShown(!fps->debug);
  ShowFpsSwitch();
}

void WindowSettings::ShowFpsSwitch() {
  if (!canvas || !canvas->Valid(fpsButton)) return;
  DG_FPS* fps = FrameRateMeter();
  // The list has one button, so index 0 lights it and -1 leaves it dark, which is also the state
  // when there is no meter.
  Tint({fpsButton}, fps && fps->debug ? 0 : -1);
}

// The interface scale is left out because it needs the canvas scaler; ApplyLoaded starts a routine
// that waits for it.
void WindowSettings::LoadSettings() {
  ChangeLanguage();
  ChangeGraphic();
  ChangeSoundStatus();
  ChangeViewDistance();
}

namespace {

// Both ends are allowed. Anything outside them, NaN and infinity included, gives the fallback and
// not the nearest end: a volume of 1.2 or -3 becomes 1.
float InRange(float value, float min, float max, float fallback) {
  return std::isfinite(value) && value >= min && value <= max ? value : fallback;
}

int InRange(int value, int min, int max, int fallback) {
  return value >= min && value <= max ? value : fallback;
}

}  // namespace

void WindowSettings::FillSave(PlayerManagerSaveData& r) const {
  r.curViewDistance = curVeiwDistance;
  // While the run's language shows, curLanguage holds it, so the record takes the one set aside:
  // with 1 saved and 2 given for the run, 1 is written.
  r.curLanguage = runLanguage >= 0 ? savedLanguage_ : curLanguage;
  r.curGraphic = curGraphic;
  r.curUIScale = curUIScale;
  r.curSound = curSound;
}

// Only the fields change here; nothing reaches the engine or the widgets until ApplyLoaded.
void WindowSettings::ApplySave(const PlayerManagerSaveData& r) {
  // A view beyond the track's ends is taken to the nearest end: a player who chose a far view
  // keeps one, and a damaged value can never take the world away.
  curVeiwDistance = std::isfinite(r.curViewDistance)
                        ? std::clamp(r.curViewDistance, kViewDistanceMin, kViewDistanceMax)
                        : kDefaultViewDistance;
  curLanguage = InRange(r.curLanguage, 0, LanguageScript::kLanguageCount - 1, kDefaultLanguage);
  curGraphic = InRange(r.curGraphic, 0, kGraphicLevels - 1, kDefaultGraphic);
  curUIScale = InRange(r.curUIScale, kUIScaleMin, kUIScaleMax, kDefaultUIScale);
  curSound = InRange(r.curSound, kSoundMin, kSoundMax, kDefaultSound);
}

void WindowSettings::ApplyLoaded(bool fromSave) {
  // The detected language is stored before the run's language covers it, so it is the detected one
  // that a first save keeps.
  if (!fromSave) DetectLanguage();
  if (runLanguage >= 0 && runLanguage < LanguageScript::kLanguageCount) {
    // This order matters: copying after the assignment below would save the run's language. For
    // the same reason curLanguage must hold a freshly loaded or detected value here, since Start
    // may already have put the run's language in it.
    savedLanguage_ = curLanguage;
    curLanguage = runLanguage;
  }
  if (!fromSave) ChangeLanguage();
  LoadSettings();
  StartRoutine(WaitScalerThenScale());
}

platform::Routine WindowSettings::WaitScalerThenScale() {
  // Looks once a frame, as the scaler may be set after the save is applied.
  while (!canvasScaler)
    co_await platform::Wait::NextFrame();
  ChangeUIScale();
}

void WindowSettings::Update() {
  // The labels are rewritten only when the pad's state differs from what the legend shows, not on
  // each frame.
  if (padConnected != legendShowsPad_) ShowPadLegend(padConnected);
}

void WindowSettings::ShowPadLegend(bool pad) {
  legendShowsPad_ = pad;
  for (size_t i = 0; i < keyLabels.size() && i < kKeyBindings.size(); ++i) {
    const KeyBinding& b = kKeyBindings[i];
    // A binding without a pad label keeps its keyboard label even while a pad is connected.
    SetText(keyLabels[i], pad && b.padLabel ? b.padLabel : b.keyLabel);
  }
  SetText(keysText, pad ? kMovePadLabel : kMoveKeysLabel);
}

}  // namespace acorn
