#pragma once

#include <array>

#include "platform/input/Key.h"

namespace acorn {

// The keyboard keys and game-pad buttons of the touch controls, as the settings window lists
// them. A desktop backend presses the named control when its key or button goes down (and
// releases held ones when it comes up). Movement is on the "Horizontal" and "Vertical" axes
// (WASD, the arrows, or the pad's left stick).
struct KeyBinding {
  const char* control;  // script name of the control
  platform::Key key;
  const char* keyLabel;  // what the settings window prints
  const char* icon;      // the sprite shown beside it
  platform::PadButton pad;
  const char* padLabel;  // what the settings window prints while a pad is connected
};

inline constexpr std::array<KeyBinding, 7> kKeyBindings{{
    {"WindowGame.AttackPressed", platform::Key::J, "J", "hud_attack", platform::PadButton::X, "X"},
    {"WindowGame.EatButton", platform::Key::E, "E", "hud_eat", platform::PadButton::Y, "Y"},
    {"WindowGame.PickButton", platform::Key::F, "F", "pick_pick", platform::PadButton::B, "B"},
    {"WindowGame.SpecialButton", platform::Key::R, "R", "special_enter_home",
     platform::PadButton::RightShoulder, "RB"},
    {"WindowGame.MenuButton", platform::Key::Escape, "Esc", "hud_menu", platform::PadButton::Start,
     "Start"},
    {"WindowGame.QuestHelpOpen", platform::Key::H, "H", "hud_quest_help", platform::PadButton::Back,
     "Back"},
    {"WindowGame.JumpButton", platform::Key::Space, "Space", "hud_jump", platform::PadButton::A,
     "A"},
}};
inline constexpr const char* kMoveKeysLabel = "W A S D / ← ↑ → ↓";
inline constexpr const char* kMovePadLabel = "L stick";

}  // namespace acorn
