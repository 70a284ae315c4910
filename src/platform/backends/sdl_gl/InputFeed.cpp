/*
 * Passes window input on to the world's Input object, looking it up again at each event. Keys go
 * through unchanged, the stick becomes two held axes, and pointers are flipped to y up.
 */
#include "platform/backends/sdl_gl/InputFeed.h"

#include "platform/input/Input.h"

namespace platform {

void InputFeed::OnKey(Key key, bool down) {
  Input::Of(world_).SetKey(key, down);
}

void InputFeed::OnPadStick(float x, float y) {
  Input& input = Input::Of(world_);
  if (x == 0.0f && y == 0.0f) {
    input.ReleaseAxis("Horizontal");
    input.ReleaseAxis("Vertical");
    return;
  }
  input.HoldAxis("Horizontal", x);
  input.HoldAxis("Vertical", y);
}

void InputFeed::OnPointer(const PointerEvent& e) {
  // In a window 720 high, y 100 from the top becomes 620.
  glm::vec2 at(e.x, static_cast<float>(e.windowHeight) - e.y);
  Input& input = Input::Of(world_);
  switch (e.phase) {
    case PointerPhase::Down:
      input.PointerDown(e.id, at);
      break;
    case PointerPhase::Move:
      input.PointerMove(e.id, at);
      break;
    case PointerPhase::Up:
      input.PointerUp(e.id, at);
      break;
  }
}

}  // namespace platform
