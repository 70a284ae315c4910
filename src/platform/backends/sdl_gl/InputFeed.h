#pragma once

#include "platform/backends/sdl_gl/InputSink.h"

namespace platform {

class World;

// Hands the window's keys and pointers to the game's Input object: keys by place (Input makes
// the axes and buttons from them), pointers turned to its bottom-left origin.
class InputFeed : public InputSink {
 public:
  explicit InputFeed(World& world) : world_(world) {}
  void OnKey(Key key, bool down) override;
  void OnPointer(const PointerEvent& event) override;
  // The left stick holds the two axes while it is pushed and lets them go when centred.
  void OnPadStick(float x, float y) override;

 private:
  World& world_;
};

}  // namespace platform
