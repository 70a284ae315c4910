#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Canvas.h"

namespace acorn {

// Hangs a HUD widget over a point of the forest: every frame the widget moves to where its
// object shows on screen, and out of sight while the object is behind the camera. The child's
// bar over the nest and its wish bubble use it.
class HudAnchor : public platform::Component {
 public:
  platform::ui::WidgetId widget = platform::ui::kNoWidget;

  void LateUpdate() override;
  // The screen point of the object in canvas units (top-left origin); false when it is
  // behind the camera.
  bool CanvasPoint(glm::vec2& out) const;
};

}  // namespace acorn
