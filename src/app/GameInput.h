#pragma once

#include <vector>

#include "platform/backends/sdl_gl/InputFeed.h"

namespace platform {
class World;
}

namespace acorn {

// The keyboard and the game pad as the HUD's touch controls: a bound key presses its control when
// the control is shown and usable (and holds the attack control while the key is down); everything
// else goes to the engine's input as it is (axes, the "Jump" button, pointers).
class GameInput : public platform::InputFeed {
 public:
  explicit GameInput(platform::World& world) : platform::InputFeed(world), world_(world) {}

  void OnKey(platform::Key key, bool down) override;
  // A pad button acts as the key bound with it; the settings' legend follows the pads.
  void OnPadButton(platform::PadButton button, bool down) override;
  void OnPadsConnected(int count) override;

 private:
  platform::World& world_;
  std::vector<platform::Key> held_;
};

}  // namespace acorn
