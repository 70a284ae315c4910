#pragma once

#include <string>

#include "platform/core/Component.h"
#include "quests/QuestSpawner.h"

namespace platform::ui {
class Canvas;
}

namespace acorn {

class QuestSpawner;
class WindowManager;

// Shows the spawner's quest texts and controls on the HUD, and hands the HUD and the quest help
// what they read of the running quest. Lives beside the spawner on the quest manager's object.
class QuestHud : public platform::Component {
 public:
  // Connects the spawner and the windows; called once the window manager is initialised.
  void Bind(QuestSpawner& spawner, WindowManager& windows);
  // Writes the spawner's quest part of the HUD into its widgets.
  void Mirror();

 private:
  void MirrorHouseMarkers(platform::ui::Canvas& canvas, const WindowManager& w,
                          const QuestSpawner::Hud& hud);

  platform::Ref<QuestSpawner> spawner_;
  platform::Ref<WindowManager> windows_;
  bool animationShown_ = false;
  std::string shownProgress_, shownName_, shownReward_;
};

}  // namespace acorn
