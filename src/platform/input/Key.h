#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Keys by their place on the keyboard, whatever the backend calls them.
enum class Key : uint8_t {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Space,
  Enter,
  Escape,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Back,  // the phone's back button
  Count
};

inline constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

// Game-pad buttons by their place on a standard pad (the bottom face button is A).
enum class PadButton : uint8_t {
  None,
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  Count
};

// "a", "space", "left", "f1" ...; Key::None for unknown names (for input scripts).
Key KeyFromName(std::string_view name);

}  // namespace platform
