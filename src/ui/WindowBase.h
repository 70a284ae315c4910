#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Canvas.h"
#include "ui/IWindow.h"

namespace acorn {

// What every window shares: its panel on the game canvas, the window it returns to, the click
// sound of its controls and the registration of those controls for the play scripts.
class WindowBase : public platform::Component, public IWindow {
 public:
  IWindow* callbackWindow = nullptr;
  platform::ui::Canvas* canvas = nullptr;
  platform::ui::WidgetId root = platform::ui::kNoWidget;  // the window's own panel

  bool IsShown() const;
  void Show();
  void Hide();

  // Binds a click on `widget` to `action` and names it "<Window>.<operation>" for the scripts;
  // a second control of the same operation becomes "#2".
  std::string BindButton(platform::ui::WidgetId widget, const std::string& operation,
                         std::function<void()> action);
  // Names a slider "<Window>.<name>" for the scripts (its listeners are the window's own).
  std::string BindSlider(platform::ui::WidgetId slider, const std::string& name);

 protected:
  // The class name the controls are registered under ("WindowMenu").
  virtual const char* WindowName() const = 0;
  void StoreCallback(IWindow* callback_window) {
    if (callback_window) callbackWindow = callback_window;
  }
  void ClickSound() const;
  bool ShownObject(platform::ui::WidgetId widget) const;
  void ShowObject(platform::ui::WidgetId widget, bool shown);
  void SetText(platform::ui::WidgetId widget, std::string_view text);
  int Language() const;
  const std::string& LevelName() const;
  bool InPlayScene() const;
  // "{a}/{b}": progress of a quest; Counted puts a space before it, as the totals show it.
  static std::string Fraction(int a, int b);
  static std::string Counted(int a, int b);
  // The prefix followed by the number (" x 1000").
  static std::string Amount(std::string_view prefix, int value);
  // " {found}/{all}" of the ice acorns, as the item manager counts them.
  std::string IceCornText() const;
};

}  // namespace acorn
