#pragma once

namespace acorn {

// Every window: opened with the window to return to, left through its back control.
class IWindow {
 public:
  virtual ~IWindow() = default;
  // Shows the window. A non-null callback replaces the stored one; null keeps it.
  virtual void Open(IWindow* callback_window) = 0;
  // Hides the window and opens the stored callback window, if any.
  virtual void BackClose() = 0;
};

}  // namespace acorn
