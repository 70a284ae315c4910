#pragma once

#include <cstdint>

#include "platform/input/Key.h"

namespace platform {

// The game's controls on a keyboard. Axes come from the arrow keys and WASD.
enum class Control {
  Left,
  Right,
  Up,
  Down,
  Jump,
  Attack,
  Eat,
  Pick,
  Special,
  Menu,
  QuestHelp,
};

struct KeyBinding {
  Control control;
  const char* key;  // the key's name as SDL prints it
  const char* action;
};

// The keys the game listens to, in the order the settings and the README show them.
inline constexpr KeyBinding kKeyBindings[] = {
    {Control::Left, "Left", "move left"},
    {Control::Left, "A", "move left"},
    {Control::Right, "Right", "move right"},
    {Control::Right, "D", "move right"},
    {Control::Up, "Up", "move forward"},
    {Control::Up, "W", "move forward"},
    {Control::Down, "Down", "move back"},
    {Control::Down, "S", "move back"},
    {Control::Jump, "Space", "jump / glide"},
    {Control::Attack, "J", "attack"},
    {Control::Eat, "E", "eat"},
    {Control::Pick, "F", "pick up / drop"},
    {Control::Special, "R", "special action"},
    {Control::Menu, "Escape", "menu"},
    {Control::QuestHelp, "H", "quest help"},
};
inline constexpr const char* kFullscreenKey = "F11";
inline constexpr const char* kScreenshotKey = "F12";  // a PNG in the data folder

enum class PointerPhase { Down, Move, Up };

// A mouse button or a finger. The mouse is pointer -1; fingers are 0, 1, ... in the order they
// touched. Positions are window pixels from the top-left corner.
struct PointerEvent {
  int id = -1;
  PointerPhase phase = PointerPhase::Down;
  float x = 0.0f;
  float y = 0.0f;
  int windowWidth = 0;
  int windowHeight = 0;
};

// Where the window delivers input; the input module implements it.
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void OnControl(Control /*control*/, bool /*down*/) {}
  // Every key the engine knows by place, bound to a control or not.
  virtual void OnKey(Key /*key*/, bool /*down*/) {}
  // "Horizontal" and "Vertical", each -1, 0 or 1, sent whenever they change.
  virtual void OnAxes(float /*horizontal*/, float /*vertical*/) {}
  virtual void OnPointer(const PointerEvent& /*event*/) {}
  // Game pads: a button by its place, the left stick (-1 .. 1, y up; 0, 0 when let go, after
  // the dead zone), and the number of pads connected whenever it changes (hot-plugging).
  virtual void OnPadButton(PadButton /*button*/, bool /*down*/) {}
  virtual void OnPadStick(float /*x*/, float /*y*/) {}
  virtual void OnPadsConnected(int /*count*/) {}
};

}  // namespace platform
