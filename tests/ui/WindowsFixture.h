#pragma once

#include <string>

#include "GameFixture.h"
#include "platform/core/Controls.h"
#include "ui/WindowAd.h"
#include "ui/WindowGame.h"
#include "ui/WindowLoading.h"
#include "ui/WindowManager.h"
#include "ui/WindowMenu.h"
#include "ui/WindowQuestHelp.h"
#include "ui/WindowSettings.h"
#include "ui/WindowStore.h"

namespace acorn::testing {

// The real game with its windows, pressed the way the play scripts press them.
class WindowsFixture : public GameFixture {
 protected:
  WindowManager& wm() { return *Managers::windowManager; }
  platform::ui::Canvas& canvas() { return *wm().uiCanvas; }
  bool Shown(platform::ui::WidgetId w) { return wm().Shown(w); }
  float TimeScale() { return world->clock().timeScale; }

  // Presses a control by its script name if it can be pressed now; false if it cannot.
  bool Press(const std::string& name) {
    const platform::ControlRegistry::Control* c = world->controls().Find(name);
    if (!c || !c->pressable()) return false;
    c->down();
    c->up();
    Frames(1);
    return true;
  }
  bool Pressable(const std::string& name) {
    const platform::ControlRegistry::Control* c = world->controls().Find(name);
    return c && c->pressable();
  }

  // Boot to the menu, press play and wait for the loading screen's resume control.
  void PlayFromMenu() {
    ASSERT_TRUE(RunUntilScene("Menu"));
    Frames(2);
    ASSERT_TRUE(Press("WindowMenu.BackClose"));
    ASSERT_TRUE(RunUntilScene("Main"));
    Frames(2);
  }
};

}  // namespace acorn::testing
