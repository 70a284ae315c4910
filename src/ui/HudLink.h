#pragma once

namespace acorn {

class OrbitCamera;
class PlayerMove;
class PlayerScript;
class WindowGame;

// Hands the HUD's controls to the squirrel of the season scene just loaded: its buttons, the
// held attack, the warmth it shows, its house's state after a block screen, the respawn after a
// death and the camera's return behind the player. The links hold weak references, so a scene's
// player that is gone is never reached; the next scene's load links its own.
class HudLink {
 public:
  static void Bind(WindowGame& hud, PlayerScript* player, PlayerMove* move, OrbitCamera* orbit);
  // The HUD, when the window manager has one.
  static WindowGame* Hud();
};

}  // namespace acorn
