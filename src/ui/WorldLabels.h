#pragma once

#include <vector>

#include <glm/vec3.hpp>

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
//
// The nest's counter hangs over the nest of the house the player is in. No marker ever covers
// the HUD: one that would lie over a HUD panel or control is hidden for that frame
// (KeepOffPanels, run by the canvas just before it is drawn).
class WorldLabels : public platform::Component {
 public:
  platform::Ref<WindowManager> windows;

  void LateUpdate() override;
  // Hides every marker under `markers` (and under the bare full-screen groups among them) whose
  // rect meets the rect of a shown child of `hud` other than `markers` itself.
  static void KeepOffPanels(platform::ui::Canvas& canvas, platform::ui::WidgetId hud,
                            platform::ui::WidgetId markers);
  // Whether a screen rect meets a shown part of the HUD (its panels and controls).
  static bool MeetsHud(const platform::ui::Canvas& canvas, platform::ui::WidgetId hud,
                       platform::ui::WidgetId markers, const platform::ui::Rect& rect);

 private:
  static std::vector<platform::ui::Rect> HudRects(const platform::ui::Canvas& canvas,
                                                  platform::ui::WidgetId hud,
                                                  platform::ui::WidgetId markers);
  void HangMarkers();
  void Place(platform::GameObject* marker, platform::ui::WidgetId label,
             platform::ui::Canvas& canvas, const platform::Camera* camera);
  bool PlaceAt(bool shown, glm::vec3 point, platform::ui::WidgetId label,
               platform::ui::Canvas& canvas, const platform::Camera* camera);
  void PlaceNestLabel(WindowManager& wm, platform::ui::Canvas& canvas,
                      const platform::Camera* camera, bool hud);
};

}  // namespace acorn
