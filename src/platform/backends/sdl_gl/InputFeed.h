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

 private:
  World& world_;
};

}  // namespace platform
