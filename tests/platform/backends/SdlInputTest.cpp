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
