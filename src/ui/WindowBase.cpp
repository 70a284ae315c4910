/*
 * Gives a window its shared tools: showing and hiding its panel, naming its controls for the
 * scripts, and reading language, level and item counts from the managers. The helpers check for a
 * missing canvas or manager first and then do nothing or return a plain default, so a window can
 * call them before it is fully set up. The text helpers build on each other, from Fraction through
 * Counted to IceCornText.
 */
#include "ui/WindowBase.h"

#include "core/Managers.h"
#include "core/SoundManager.h"
#include "platform/core/World.h"
#include "platform/ui/WidgetControls.h"
#include "ui/WindowManager.h"
#include "ui/WindowSettings.h"
#include "world/ItemManager.h"

namespace acorn {

bool WindowBase::IsShown() const {
  return canvas && canvas->ActiveSelf(root);
}

void WindowBase::Show() {
  if (!canvas) return;
  canvas->SetActive(root, true);
}

void WindowBase::Hide() {
  if (canvas) canvas->SetActive(root, false);
}

std::string WindowBase::BindButton(platform::ui::WidgetId widget, const std::string& operation,
                                   std::function<void()> action) {
  // An empty name tells the caller that nothing was bound: neither the listener nor the script
  // control exists.
  if (!canvas || !canvas->Valid(widget)) return {};
  canvas->AddClickListener(widget, std::move(action));
  return platform::ui::AddWidgetControl(
      world().controls(), std::string(WindowName()) + "." + operation, *canvas, widget);
}

std::string WindowBase::BindSlider(platform::ui::WidgetId slider, const std::string& name) {
  if (!canvas || !canvas->Valid(slider)) return {};
  return platform::ui::AddSliderControl(world().controls(), std::string(WindowName()) + "." + name,
                                        *canvas, slider);
}

void WindowBase::ClickSound() const {
  if (SoundManager* sound = Managers::soundManager.get()) {
    sound->PlayAudioClip(SoundIndex::MENU_CLICK);
  }
}

bool WindowBase::ShownObject(platform::ui::WidgetId widget) const {
  return canvas && canvas->ActiveSelf(widget);
}

void WindowBase::ShowObject(platform::ui::WidgetId widget, bool shown) {
  if (canvas) canvas->SetActive(widget, shown);
}

void WindowBase::SetText(platform::ui::WidgetId widget, std::string_view text) {
  if (canvas) canvas->SetText(widget, text);
}

// Falls back to language 0 while the window manager or its settings are absent.
int WindowBase::Language() const {
  WindowManager* wm = Managers::windowManager.get();
  return wm && wm->windowSettings ? wm->windowSettings->curLanguage : 0;
}

const std::string& WindowBase::LevelName() const {
  // The function returns a reference, so the fallback must be a string that outlives the call.
  static const std::string kEmpty;
  WindowManager* wm = Managers::windowManager.get();
  return wm ? wm->levelName : kEmpty;
}

bool WindowBase::InPlayScene() const {
  const std::string& level = LevelName();
  // An empty level name, as LevelName gives without a window manager, also counts as a play scene.
  return level != "Menu" && level != "Preload";
}

std::string WindowBase::IceCornText() const {
  ItemManager* items = Managers::itemManager.get();
  int cur = items ? items->curIceCorns : 0;
  int max = items ? items->maxIceCorns : 0;
  // With 3 of 20 found the result is " 3/20"; without an item manager it is " 0/0".
  return Counted(cur, max);
}

std::string WindowBase::Fraction(int a, int b) {
  std::string text = std::to_string(a);
  text += '/';
  text += std::to_string(b);
  return text;
}

std::string WindowBase::Counted(int a, int b) {
  std::string text = " ";
  text += Fraction(a, b);
  return text;
}

std::string WindowBase::Amount(std::string_view prefix, int value) {
  std::string text(prefix);
  text += std::to_string(value);
  return text;
}

}  // namespace acorn
