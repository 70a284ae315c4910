#include "ui/WindowAd.h"

#include "core/Managers.h"
#include "ui/WindowManager.h"
#include "ui/WindowMenu.h"

namespace acorn {

void WindowAd::Bind() {
  BindButton(continueButton, "BackClose", [this] { BackClose(); });
  BindButton(menuButton, "MenuButton", [this] { MenuButton(); });
}

void WindowAd::Open(IWindow* callback_window) {
  StoreCallback(callback_window);
  Show();
}

void WindowAd::BackClose() {
  if (callbackWindow) callbackWindow->Open(this);
  Hide();
}

void WindowAd::MenuButton() {
  ClickSound();
  WindowManager* wm = Managers::windowManager.get();
  if (wm && wm->windowMenu) wm->windowMenu->Open(this);
  Hide();
}

}  // namespace acorn
