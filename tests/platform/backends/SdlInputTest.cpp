#include <gtest/gtest.h>

#include <SDL.h>

#include <glm/vec2.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/backends/sdl_gl/SdlInput.h"

using namespace platform;

namespace {

struct Recorder : InputSink {
  std::vector<std::pair<Control, bool>> controls;
  std::vector<glm::vec2> axes;
  std::vector<PointerEvent> pointers;
  void OnControl(Control c, bool down) override { controls.emplace_back(c, down); }
  void OnAxes(float h, float v) override { axes.emplace_back(h, v); }
  void OnPointer(const PointerEvent& e) override { pointers.push_back(e); }
};

SDL_Event KeyEvent(const char* name, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = SDL_GetScancodeFromName(name);
  e.key.repeat = repeat;
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

}  // namespace

TEST(SdlInput, EveryBoundKeyIsAKeyAndNoKeyIsBoundTwice) {
  std::set<std::string> seen;
  for (const KeyBinding& b : kKeyBindings) {
    EXPECT_NE(SDL_GetScancodeFromName(b.key), SDL_SCANCODE_UNKNOWN) << b.key;
    EXPECT_TRUE(seen.insert(b.key).second) << b.key << " bound twice";
  }
  EXPECT_FALSE(seen.count(kFullscreenKey));
}

// Arrows and WASD make the two axes; two keys of one direction hold it until both let go,
// opposite keys cancel, and key repeats change nothing.
TEST(SdlInput, KeysMakeAxesAndControls) {
  SdlInput input;
  Recorder r;
  struct Step {
    const char* key;
    bool down;
    glm::vec2 axes;
  };
  for (const Step& s :
       {Step{"A", true, {-1, 0}}, Step{"Left", true, {-1, 0}}, Step{"A", false, {-1, 0}},
        Step{"D", true, {0, 0}}, Step{"Left", false, {1, 0}}, Step{"W", true, {1, 1}},
        Step{"Down", true, {1, 0}}, Step{"W", false, {1, -1}}}) {
    input.Handle(KeyEvent(s.key, s.down), 1280, 720, r);
    EXPECT_EQ(glm::vec2(input.horizontal(), input.vertical()), s.axes) << s.key << s.down;
  }
  r.controls.clear();
  input.Handle(KeyEvent("Space", true), 1280, 720, r);
  input.Handle(KeyEvent("Space", true, true), 1280, 720, r);
  input.Handle(KeyEvent("Escape", true), 1280, 720, r);
  input.Handle(KeyEvent("Space", false), 1280, 720, r);
  std::vector<std::pair<Control, bool>> expected{
      {Control::Jump, true}, {Control::Menu, true}, {Control::Jump, false}};
  EXPECT_EQ(r.controls, expected);

  r.controls.clear();
  input.ReleaseAll(r);
  EXPECT_EQ(r.controls.size(), 3u);  // right, down and the menu key
  EXPECT_EQ(glm::vec2(input.horizontal(), input.vertical()), glm::vec2(0, 0));
}

// The mouse is pointer -1 while its left button is down; fingers get small numbers in the order
// they land, in window pixels, and a number is free again once its finger lifts.
TEST(SdlInput, MouseAndFingersBecomePointers) {
  SdlInput input;
  Recorder r;
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;  // button up: no pointer
  e.motion.x = 5;
  input.Handle(e, 1000, 500, r);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 20;
  input.Handle(e, 1000, 500, r);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = SDL_TOUCH_MOUSEID;  // a touch seen again as the mouse
  input.Handle(e, 1000, 500, r);
  input.Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), 1000, 500, r);
  input.Handle(Finger(SDL_FINGERDOWN, 78, 0.1f, 0.2f), 1000, 500, r);
  input.Handle(Finger(SDL_FINGERMOTION, 77, 0.6f, 0.5f), 1000, 500, r);
  input.Handle(Finger(SDL_FINGERUP, 77, 0.6f, 0.5f), 1000, 500, r);
  input.Handle(Finger(SDL_FINGERMOTION, 99, 0.6f, 0.5f), 1000, 500, r);  // never landed
  input.Handle(Finger(SDL_FINGERDOWN, 79, 0.9f, 0.9f), 1000, 500, r);
  struct Want {
    int id;
    PointerPhase phase;
    float x, y;
  };
  std::vector<Want> want{{-1, PointerPhase::Down, 10, 20},  {0, PointerPhase::Down, 500, 250},
                         {1, PointerPhase::Down, 100, 100}, {0, PointerPhase::Move, 600, 250},
                         {0, PointerPhase::Up, 600, 250},   {0, PointerPhase::Down, 900, 450}};
  ASSERT_EQ(r.pointers.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(r.pointers[i].id, want[i].id) << i;
    EXPECT_EQ(r.pointers[i].phase, want[i].phase) << i;
    EXPECT_FLOAT_EQ(r.pointers[i].x, want[i].x) << i;
    EXPECT_FLOAT_EQ(r.pointers[i].y, want[i].y) << i;
  }
  r.pointers.clear();
  input.ReleaseAll(r);
  EXPECT_EQ(r.pointers.size(), 3u);  // the mouse and the two fingers still down
}

namespace {

struct PadRecorder : InputSink {
  std::vector<std::pair<PadButton, bool>> buttons;
  std::vector<glm::vec2> sticks;
  std::vector<int> connected;
  void OnPadButton(PadButton b, bool down) override { buttons.emplace_back(b, down); }
  void OnPadStick(float x, float y) override { sticks.emplace_back(x, y); }
  void OnPadsConnected(int count) override { connected.push_back(count); }
};

SDL_Event PadButtonEvent(SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

SDL_Event PadAxisEvent(SDL_GameControllerAxis axis, int value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = static_cast<Sint16>(value);
  return e;
}

}  // namespace

// Face buttons, shoulders, start and back by their place; the left stick with its dead zone,
// y turned up; buttons the game does not use are consumed and ignored.
TEST(SdlInput, PadButtonsAndTheLeftStick) {
  SdlInput input;
  PadRecorder r;
  const std::pair<SDL_GameControllerButton, PadButton> map[] = {
      {SDL_CONTROLLER_BUTTON_A, PadButton::A},
      {SDL_CONTROLLER_BUTTON_B, PadButton::B},
      {SDL_CONTROLLER_BUTTON_X, PadButton::X},
      {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
      {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
      {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder}};
  for (auto [sdl, pad] : map) {
    r.buttons.clear();
    EXPECT_TRUE(input.Handle(PadButtonEvent(sdl, true), 100, 100, r));
    input.Handle(PadButtonEvent(sdl, true), 100, 100, r);  // no second press while held
    input.Handle(PadButtonEvent(sdl, false), 100, 100, r);
    EXPECT_EQ(r.buttons, (std::vector<std::pair<PadButton, bool>>{{pad, true}, {pad, false}}));
  }
  r.buttons.clear();
  EXPECT_TRUE(input.Handle(PadButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_UP, true), 100, 100, r));
  EXPECT_TRUE(r.buttons.empty());

  struct Step {
    SDL_GameControllerAxis axis;
    int value;
    glm::vec2 stick;  // what the sink has last
  };
  const Step steps[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, 5000, {0, 0}},    // inside the dead zone: nothing
      {SDL_CONTROLLER_AXIS_LEFTX, 32767, {1, 0}},   // full right
      {SDL_CONTROLLER_AXIS_LEFTY, -32768, {1, 1}},  // pushed away: forward (y up)
      {SDL_CONTROLLER_AXIS_LEFTX, 0, {0, 1}},       //
      {SDL_CONTROLLER_AXIS_RIGHTX, 32767, {0, 1}},  // the right stick moves nothing
      {SDL_CONTROLLER_AXIS_LEFTY, 1000, {0, 0}},    // let go
  };
  for (const Step& s : steps) {
    input.Handle(PadAxisEvent(s.axis, s.value), 100, 100, r);
    glm::vec2 last = r.sticks.empty() ? glm::vec2(0) : r.sticks.back();
    EXPECT_NEAR(last.x, s.stick.x, 1e-4f) << s.value;
    EXPECT_NEAR(last.y, s.stick.y, 1e-4f) << s.value;
  }
  // a stick half-way out of the dead zone reads half
  input.Handle(PadAxisEvent(SDL_CONTROLLER_AXIS_LEFTX, static_cast<int>(32767 * 0.625f)), 100, 100,
               r);
  EXPECT_NEAR(r.sticks.back().x, 0.5f, 1e-3f);
  // losing focus lets go of everything
  input.Handle(PadButtonEvent(SDL_CONTROLLER_BUTTON_A, true), 100, 100, r);
  r.buttons.clear();
  input.ReleaseAll(r);
  EXPECT_EQ(r.buttons, (std::vector<std::pair<PadButton, bool>>{{PadButton::A, false}}));
  EXPECT_EQ(r.sticks.back(), glm::vec2(0, 0));
}

// A pad plugged in while the game runs is opened and counted; pulled out, it lets go of what it
// held. SDL's virtual joystick stands in for the hardware.
TEST(SdlInput, PadsArePluggedInAndOutWhileTheGameRuns) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  SdlInput input;
  PadRecorder r;
  auto pump = [&] {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      input.Handle(e, 100, 100, r);
  };
  pump();
  int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  pump();
  ASSERT_EQ(input.padsConnected(), 1);
  EXPECT_EQ(r.connected.back(), 1);
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(stick, nullptr);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickUpdate();
  pump();
  ASSERT_FALSE(r.buttons.empty());
  EXPECT_EQ(r.buttons.back(), (std::pair<PadButton, bool>{PadButton::A, true}));
  SDL_JoystickDetachVirtual(device);
  pump();
  EXPECT_EQ(input.padsConnected(), 0);
  EXPECT_EQ(r.connected.back(), 0);
  EXPECT_EQ(r.buttons.back(), (std::pair<PadButton, bool>{PadButton::A, false}))
      << "a pad that goes lets go of its buttons";
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
