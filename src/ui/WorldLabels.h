#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Canvas.h"

namespace platform {
class Camera;
}

namespace acorn {

class WindowManager;

// The forest's markers that carry words or a sign, shown where they hang in the view: the
// food-heap billboard's "16/20" over the current house's heap and the heart of the mate
// billboard over the mate. Each marker object is placed over its thing and faces the camera
// (BillBoardSprite); its label is drawn on the HUD at the marker's point on the screen, upright
// to the viewer and hidden while the marker is hidden or behind the camera.
class WorldLabels : public platform::Component {
 public:
  platform::Ref<WindowManager> windows;

  void LateUpdate() override;

 private:
  void HangMarkers();
  void Place(platform::GameObject* marker, platform::ui::WidgetId label,
             platform::ui::Canvas& canvas, const platform::Camera* camera);
};

}  // namespace acorn
