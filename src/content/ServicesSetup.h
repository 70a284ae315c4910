#pragma once

namespace platform {
class GameObject;
}

namespace acorn {

class PlayerManager;
class WindowManager;

// The outside services and what the game keeps of them: the service hub on the managers
// object, the break and statistics scripts on the player manager, and their widgets on the
// canvas.
void BuildServices(platform::GameObject& managers, platform::GameObject& canvas,
                   PlayerManager& player, WindowManager& windows);

}  // namespace acorn
