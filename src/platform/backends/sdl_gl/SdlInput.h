#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/backends/sdl_gl/InputSink.h"

union SDL_Event;
struct _SDL_GameController;

namespace platform {

// The engine's key at an SDL scancode (Key::None for keys the game has no name for).
Key KeyOfScancode(int scancode);

// Turns SDL keyboard, mouse, touch and game-controller events into keys, controls, axes,
// pointers and pad buttons. Pads are opened as they are plugged in and closed as they go.
class SdlInput {
 public:
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;
  // The stick's dead zone, as a share of its travel.
  static constexpr float kStickDeadZone = 0.25f;
  int padsConnected() const { return static_cast<int>(pads_.size()); }
  // Returns whether the event was input (and so is consumed).
  bool Handle(const SDL_Event& event, int windowWidth, int windowHeight, InputSink& sink);
  // Forgets held keys and fingers (on focus loss nothing stays pressed).
  void ReleaseAll(InputSink& sink);

  float horizontal() const { return horizontal_; }
  float vertical() const { return vertical_; }

 private:
  static constexpr int kControls = static_cast<int>(Control::QuestHelp) + 1;
  static constexpr int kFingers = 10;
  struct Bound {
    int scancode;
    Control control;
  };
  void SetHeld(Control control, int scancode, bool down, InputSink& sink);
  void SetKey(Key key, bool down, InputSink& sink);
  void UpdateAxes(InputSink& sink);
  int FingerSlot(int64_t finger, bool allocate);
  bool HandlePad(const SDL_Event& event, InputSink& sink);
  void SetPadButton(PadButton button, bool down, InputSink& sink);
  void SetStick(float x, float y, InputSink& sink);

  struct Pad {
    int32_t instance;
    _SDL_GameController* controller;
  };
  std::vector<Pad> pads_;
  std::array<bool, static_cast<size_t>(PadButton::Count)> padHeld_{};
  float rawStickX_ = 0.0f, rawStickY_ = 0.0f;
  float stickX_ = 0.0f, stickY_ = 0.0f;

  std::array<Bound, sizeof(kKeyBindings) / sizeof(kKeyBindings[0])> bound_{};
  std::array<uint32_t, kControls> heldKeys_{};  // bit per binding that holds the control
  std::array<bool, kKeyCount> keys_{};
  std::array<int64_t, kFingers> fingers_{};
  std::array<bool, kFingers> fingerUsed_{};
  bool mouseDown_ = false;
  float horizontal_ = 0.0f;
  float vertical_ = 0.0f;
};

}  // namespace platform
