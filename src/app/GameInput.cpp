/*
 * Turns key events into presses of named on-screen controls, after handing each event to the base
 * feed. Pad buttons are translated to their bound keys and take the same path, so both share one
 * list of held keys.
 */
#include "app/GameInput.h"

#include <algorithm>

#include "core/Managers.h"
#include "platform/core/World.h"
#include "ui/KeyBindings.h"
#include "ui/WindowManager.h"
#include "ui/WindowSettings.h"

namespace acorn {

void GameInput::OnKey(platform::Key key, bool down) {
  platform::InputFeed::OnKey(key, down);
  for (const KeyBinding& binding : kKeyBindings) {
    if (binding.key != key) continue;
    const platform::ControlRegistry::Control* control = world_.controls().Find(binding.control);
    if (!control) continue;
    bool isHeld = std::find(held_.begin(), held_.end(), key) != held_.end();
    if (!down) {
      if (isHeld && control->up) control->up();
      std::erase(held_, key);
      continue;
    }
    if (isHeld || !control->pressable || !control->pressable()) continue;
    if (control->down) control->down();
    // A control with a held callback gets its up when the key is released; the others get down and
    // up within one press.
    if (control->held) {
      held_.push_back(key);
    } else if (control->up) {
      control->up();
    }
  }
}

void GameInput::OnPadButton(platform::PadButton button, bool down) {
  for (const KeyBinding& binding : kKeyBindings) {
    if (binding.pad == button) OnKey(binding.key, down);
  }
}

void GameInput::OnPadsConnected(int count) {
  WindowManager* wm = Managers::windowManager.get();
  if (wm && wm->windowSettings) wm->windowSettings->padConnected = count > 0;
}

}  // namespace acorn
