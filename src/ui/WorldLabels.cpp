/*
 * Ties the food-heap and mate markers to the current house and draws a label for them on the HUD.
 * In a frame where the window manager and its canvas exist, LateUpdate first aims the markers at
 * the house held by PlayerManager, then places both labels, then refreshes the heap text. The
 * house is read anew each time, so the markers follow when the player changes house.
 */
#include "ui/WorldLabels.h"

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "player/BillBoardSprite.h"
#include "ui/WindowManager.h"
#include "world/House.h"
#include "world/ZoneLink.h"

namespace acorn {

namespace {

// Over the heap's top and over the mate's ears, in metres.
constexpr float kOverHeap = 0.9f;
constexpr float kOverMate = 0.7f;

void Hang(platform::GameObject* marker, platform::GameObject* over, float height) {
  if (!marker || !over) return;
  auto* sprite = marker->GetComponent<BillBoardSprite>();
  if (!sprite) return;
  sprite->targetObj = over;
  sprite->offset = {0.0f, height, 0.0f};
}

}  // namespace

void WorldLabels::HangMarkers() {
  // With no current house the markers keep their last target.
  PlayerManager* pm = Managers::playerManager.get();
  House* house = pm ? pm->house.get() : nullptr;
  if (!house) return;
  Hang(pm->foodHeapBillboard.get(), house->foodHeapObj.get(), kOverHeap);
  Hang(pm->wifeBillboard.get(), house->wifeObj.get(), kOverMate);
}

void WorldLabels::LateUpdate() {
  WindowManager* wm = windows.get();
  if (!wm || !wm->uiCanvas) return;
  platform::ui::Canvas& canvas = *wm->uiCanvas;
  HangMarkers();
  PlayerManager* pm = Managers::playerManager.get();
  const platform::Camera* camera = platform::Camera::main(world());
  // While the HUD window is not shown, Place gets a null marker, which hides the label.
  bool hud = wm->Shown(wm->windowGameObj);
  Place(hud && pm ? pm->foodHeapBillboard.get() : nullptr, wm->foodHeapLabel, canvas, camera);
  Place(hud && pm ? pm->wifeBillboard.get() : nullptr, wm->wifeLabel, canvas, camera);
  platform::ui::WidgetId text = wm->foodHeapLabelText;
  // The text is set only when it differs, so an unchanged count does not touch the canvas.
  if (text != platform::ui::kNoWidget && canvas.Text(text) != ZoneLink::FoodHeapText())
    canvas.SetText(text, ZoneLink::FoodHeapText());
}

void WorldLabels::Place(platform::GameObject* marker, platform::ui::WidgetId label,
                        platform::ui::Canvas& canvas, const platform::Camera* camera) {
  if (label == platform::ui::kNoWidget) return;
  // The camera is tested here because the projection below dereferences it.
  bool shown = marker && marker->activeInHierarchy() && camera;
  glm::vec3 s{0.0f};
  if (shown) {
    const platform::Screen& screen = platform::RenderSystem::Of(world()).screen;
    s = camera->WorldToScreenPoint(marker->transform().position(), screen.width, screen.height);
    shown = s.z > 0.0f;  // in front of the camera
  }
  // Set before the return, so a label that has just gone out of view is switched off too.
  canvas.SetActive(label, shown);
  if (!shown) return;
  // The camera counts y up from the bottom, the canvas down from the top.
  glm::vec2 pixel{s.x, canvas.ScreenSize().y - s.y};
  float scale = canvas.ScaleFactor();
  canvas.SetAnchors(label, {0.0f, 0.0f}, {0.0f, 0.0f});
  // Screen pixels become canvas units: on a screen 1080 high, a point at y 800 lies 280 from the
  // top, and a scale of 2 makes that 140. A scale of zero would divide by zero, so the pixel is
  // used as it is.
  canvas.SetPosition(label, scale > 0.0f ? pixel / scale : pixel);
}

}  // namespace acorn
