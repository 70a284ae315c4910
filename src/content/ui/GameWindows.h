#pragma once

namespace platform {
class GameObject;
}

namespace acorn {

class WindowManager;

// Builds the game's canvas on the persistent "Canvas" object: the seven windows with all their
// widgets, wired into the window manager, with the generators' sprites registered by name.
void BuildGameWindows(platform::GameObject& canvasObject, WindowManager& windowManager);

}  // namespace acorn
