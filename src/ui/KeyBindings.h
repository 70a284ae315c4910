#pragma once

#include <array>

#include "platform/input/Key.h"

namespace acorn {

// The keyboard keys of the touch controls, as the settings window lists them. A desktop
// backend presses the named control when its key goes down (and releases held ones when it
// comes up). Movement is on the "Horizontal" and "Vertical" axes (WASD and the arrows).
struct KeyBinding {
  const char* control;  // script name of the control
  platform::Key key;
  const char* keyLabel;  // what the settings window prints
  const char* icon;      // the sprite shown beside it
};

inline constexpr std::array<KeyBinding, 7> kKeyBindings{{
    {"WindowGame.AttackPressed", platform::Key::J, "J", "hud_attack"},
    {"WindowGame.EatButton", platform::Key::E, "E", "hud_eat"},
    {"WindowGame.PickButton", platform::Key::F, "F", "pick_pick"},
    {"WindowGame.SpecialButton", platform::Key::R, "R", "special_enter_home"},
    {"WindowGame.MenuButton", platform::Key::Escape, "Esc", "hud_menu"},
    {"WindowGame.QuestHelpOpen", platform::Key::H, "H", "hud_quest_help"},
    {"WindowGame.JumpButton", platform::Key::Space, "Space", "hud_jump"},
}};
inline constexpr const char* kMoveKeysLabel = "W A S D / ← ↑ → ↓";

}  // namespace acorn
