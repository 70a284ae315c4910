/*
 * Translates SDL events into calls on an InputSink, keeping enough state to report changes rather
 * than raw events. Handle takes keyboard, mouse and touch events and passes the rest to HandlePad,
 * whose result tells the caller whether the event was input. The small setters compare with the
 * stored state first, so the sink hears of a key, button, stick or axis only when it changes.
 * ReleaseAll uses the same state to end whatever is still held.
 */
#include "platform/backends/sdl_gl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

// Letters, the digits 1 to 9 and the function keys are mapped by offset, so Key must list each of
// these runs in SDL's order without gaps: SDL_SCANCODE_C lies 2 past A and becomes Key::A + 2. SDL
// puts 0 after 9, which is why it has its own case.
Key KeyOfScancode(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + scancode - SDL_SCANCODE_A);
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Digit1) + scancode - SDL_SCANCODE_1);
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + scancode - SDL_SCANCODE_F1);
  switch (scancode) {
    case SDL_SCANCODE_0:
      return Key::Digit0;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
      return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL:
      return Key::RightCtrl;
    case SDL_SCANCODE_LALT:
      return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
      return Key::RightAlt;
    case SDL_SCANCODE_AC_BACK:
      return Key::Back;
    default:
      return Key::None;
  }
}

// Key names are resolved to scancodes once. An entry's index in kKeyBindings is also its bit in
// heldKeys_, so the table must not outgrow the 32 bits of a mask.
SdlInput::SdlInput() {
  for (size_t i = 0; i < bound_.size(); ++i)
    bound_[i] = {SDL_GetScancodeFromName(kKeyBindings[i].key), kKeyBindings[i].control};
}

// SDL's controller subsystem must still be running here, as the handles belong to it.
SdlInput::~SdlInput() {
  for (const Pad& pad : pads_)
    SDL_GameControllerClose(pad.controller);
}

namespace {

PadButton PadButtonOf(int sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    default:
      return PadButton::None;
  }
}

// From the raw axis to -1 .. 1 with the dead zone cut out and the rest stretched over it.
float StickValue(float raw) {
  // A raw 0.625 gives (0.625 - 0.25) / 0.75 = 0.5, and the value grows from 0 at the edge of the
  // dead zone without a jump. Each axis is treated by itself.
  float a = std::abs(raw);
  if (a <= SdlInput::kStickDeadZone) return 0.0f;
  float v = std::min(1.0f, (a - SdlInput::kStickDeadZone) / (1.0f - SdlInput::kStickDeadZone));
  return raw < 0 ? -v : v;
}

}  // namespace

// Returns true for the controller events listed here even if they change nothing, such as a button
// with no PadButton, and false for other events.
bool SdlInput::HandlePad(const SDL_Event& event, InputSink& sink) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // In this event, which is a device index; in the removal event it is an instance id. The id
      // is looked up here so that a removal can find its pad.
      SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which);
      if (!c) return true;
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      for (const Pad& pad : pads_) {
        if (pad.instance == id) {  // already open: SDL reports pads present at start-up twice
          // SDL counts opens of the same controller, so this close only undoes the second open and
          // the stored handle stays valid.
          SDL_GameControllerClose(c);
          return true;
        }
      }
      pads_.push_back({id, c});
      sink.OnPadsConnected(padsConnected());
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = std::find_if(pads_.begin(), pads_.end(),
                             [&](const Pad& p) { return p.instance == event.cdevice.which; });
      if (it == pads_.end()) return true;
      SDL_GameControllerClose(it->controller);
      pads_.erase(it);
      // Nothing stays pressed on a pad that has gone.
      for (size_t b = 0; b < padHeld_.size(); ++b) {
        if (padHeld_[b]) SetPadButton(static_cast<PadButton>(b), false, sink);
      }
      // The raw values must go too: an axis event recomputes both axes from them, so a leftover x
      // would return with the next movement in y.
      rawStickX_ = rawStickY_ = 0.0f;
      SetStick(0.0f, 0.0f, sink);
      sink.OnPadsConnected(padsConnected());
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      PadButton b = PadButtonOf(event.cbutton.button);
      if (b != PadButton::None) SetPadButton(b, event.type == SDL_CONTROLLERBUTTONDOWN, sink);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // SDL's axis runs from -32768 to 32767, so the lowest value would come out just under -1
      // without the max.
      float raw = std::max(-1.0f, event.caxis.value / 32767.0f);
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) rawStickX_ = raw;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) rawStickY_ = -raw;  // SDL's y is down
      // Other axes, such as the triggers, get here with both raw values unchanged, and SetStick
      // then reports nothing.
      SetStick(StickValue(rawStickX_), StickValue(rawStickY_), sink);
      return true;
    }
    default:
      return false;
  }
}

// The held state is shared by all pads: a second press of the same button on another pad is not
// reported again.
void SdlInput::SetPadButton(PadButton button, bool down, InputSink& sink) {
  bool& held = padHeld_[static_cast<size_t>(button)];
  if (held == down) return;
  held = down;
  sink.OnPadButton(button, down);
}

void SdlInput::SetStick(float x, float y, InputSink& sink) {
  // Exact comparison is enough, since equal raw values give equal results and movement inside the
  // dead zone stays at 0.
  if (x == stickX_ && y == stickY_) return;
  stickX_ = x;
  stickY_ = y;
  sink.OnPadStick(x, y);
}

bool SdlInput::Handle(const SDL_Event& event, int width, int height, InputSink& sink) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is consumed but not passed on.
      if (event.key.repeat) return true;
      bool down = event.type == SDL_KEYDOWN;
      Key key = KeyOfScancode(event.key.keysym.scancode);
      if (key != Key::None) SetKey(key, down, sink);
      // The loop runs to the end because one key may serve several bindings, besides being
      // reported as a Key.
      for (size_t i = 0; i < bound_.size(); ++i) {
        if (bound_[i].scancode == event.key.keysym.scancode)
          SetHeld(bound_[i].control, static_cast<int>(i), down, sink);
      }
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive again as mouse events; the finger events already carry them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return true;
      mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
      // The mouse is pointer -1, which keeps it apart from the finger slots 0 to 9.
      sink.OnPointer({-1, mouseDown_ ? PointerPhase::Down : PointerPhase::Up,
                      static_cast<float>(event.button.x), static_cast<float>(event.button.y), width,
                      height});
      return true;
    }
    case SDL_MOUSEMOTION:
      // Movement counts only during a press, so hovering sends nothing.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
      sink.OnPointer({-1, PointerPhase::Move, static_cast<float>(event.motion.x),
                      static_cast<float>(event.motion.y), width, height});
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      bool down = event.type == SDL_FINGERDOWN;
      // Only a landing finger may claim a slot; moves and lifts must match one already claimed.
      int slot = FingerSlot(event.tfinger.fingerId, down);
      if (slot < 0) return true;  // more fingers than we follow, or one we never saw land
      PointerPhase phase =
          down ? PointerPhase::Down
               : (event.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move);
      // The slot is free for the next finger from here on, while this Up still carries its number.
      // SDL gives touch positions as shares of the window, so x = 0.5 at a width of 1280 becomes
      // 640.
      if (phase == PointerPhase::Up) fingerUsed_[slot] = false;
      sink.OnPointer(
          {slot, phase, event.tfinger.x * width, event.tfinger.y * height, width, height});
      return true;
    }
    default:
      return HandlePad(event, sink);
  }
}

void SdlInput::SetKey(Key key, bool down, InputSink& sink) {
  bool& held = keys_[static_cast<size_t>(key)];
  if (held == down) return;
  held = down;
  sink.OnKey(key, down);
}

// A key-up that arrives after this finds its state already cleared and is not reported twice.
void SdlInput::ReleaseAll(InputSink& sink) {
  for (size_t k = 0; k < keys_.size(); ++k) {
    if (keys_[k]) SetKey(static_cast<Key>(k), false, sink);
  }
  for (int c = 0; c < kControls; ++c) {
    if (heldKeys_[c] == 0) continue;
    // Clears all bindings of the control at once, so it sends one release however many keys held
    // it.
    heldKeys_[c] = 0;
    sink.OnControl(static_cast<Control>(c), false);
  }
  // Runs after every control is cleared, so the sink gets at most one axis change and no steps
  // between.
  UpdateAxes(sink);
  for (size_t b = 0; b < padHeld_.size(); ++b) {
    if (padHeld_[b]) SetPadButton(static_cast<PadButton>(b), false, sink);
  }
  SetStick(0.0f, 0.0f, sink);
  // The last position is not stored, so these Up events carry 0, 0; receivers should take them as
  // an end of the press, not as a place.
  if (mouseDown_) sink.OnPointer({-1, PointerPhase::Up, 0.0f, 0.0f});
  mouseDown_ = false;
  for (int i = 0; i < kFingers; ++i) {
    if (!fingerUsed_[i]) continue;
    fingerUsed_[i] = false;
    sink.OnPointer({i, PointerPhase::Up, 0.0f, 0.0f});
  }
}

// If bindings 2 and 5 share a control, pressing both makes the mask 4 and then 36. Letting go of 2
// leaves 32, still held; letting go of 5 gives 0 and sends the release.
void SdlInput::SetHeld(Control control, int binding, bool down, InputSink& sink) {
  uint32_t& held = heldKeys_[static_cast<int>(control)];
  bool wasHeld = held != 0;
  if (down)
    held |= 1u << binding;
  else
    held &= ~(1u << binding);
  bool isHeld = held != 0;
  if (wasHeld == isHeld) return;  // the other key of the same control still holds it
  sink.OnControl(control, isHeld);
  UpdateAxes(sink);
}

// Opposite controls cancel out: Left and Right together give 1 - 1 = 0. Each axis is thus -1, 0 or
// 1.
void SdlInput::UpdateAxes(InputSink& sink) {
  auto held = [&](Control c) { return heldKeys_[static_cast<int>(c)] != 0 ? 1.0f : 0.0f; };
  float h = held(Control::Right) - held(Control::Left);
  float v = held(Control::Up) - held(Control::Down);
  if (h == horizontal_ && v == vertical_) return;
  horizontal_ = h;
  vertical_ = v;
  sink.OnAxes(h, v);
}

// Finds the slot that follows a finger, or -1. Known fingers are searched before a free slot is
// taken, so a finger cannot occupy two. An unused slot keeps its old id, hence the test of
// fingerUsed_ first.
int SdlInput::FingerSlot(int64_t finger, bool allocate) {
  for (int i = 0; i < kFingers; ++i) {
    if (fingerUsed_[i] && fingers_[i] == finger) return i;
  }
  if (!allocate) return -1;
  for (int i = 0; i < kFingers; ++i) {
    if (fingerUsed_[i]) continue;
    fingerUsed_[i] = true;
    fingers_[i] = finger;
    return i;
  }
  return -1;
}

}  // namespace platform
