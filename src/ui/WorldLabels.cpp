/*
 * Places canvas labels over the food heap, the mate and the nest. Each LateUpdate ties the heap's
 * and the mate's markers to their objects, projects the world points to canvas positions, and
 * hides a label whose point is behind the camera or while the HUD is hidden. The nest's label has
 * a fallback: off the screen or over a HUD panel, it goes to a fixed slot. KeepOffPanels stands
 * apart from that path and hides overlapping markers instead of moving them.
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

// Over the heap's top, over the mate's ears and over the nest's rim, in metres.
constexpr float kOverHeap = 0.45f;
constexpr float kOverMate = 0.7f;
constexpr float kOverNest = 0.7f;
// The nest counter's place on the HUD (canvas units from the top centre) while the nest is out
// of the view.
constexpr glm::vec2 kNestSlot{0.0f, 165.0f};

bool Meet(const platform::ui::Rect& a, const platform::ui::Rect& b) {
  // The comparisons are strict, so rectangles that only share an edge do not meet: one from 0 to
  // 10 and one starting at 10 stay apart.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A group that only holds markers: it fills the screen and draws nothing itself.
bool HoldsMarkers(const platform::ui::Canvas& canvas, platform::ui::WidgetId id) {
  platform::ui::Rect r = canvas.ScreenRect(id);
  glm::vec2 screen = canvas.ScreenSize();
  // One unit of slack allows for rounding: on a screen 1920 wide, a width of 1919 still counts as
  // full.
  return r.w >= screen.x - 1.0f && r.h >= screen.y - 1.0f;
}

void Hang(platform::GameObject* marker, platform::GameObject* over, float height) {
  if (!marker || !over) return;
  auto* sprite = marker->GetComponent<BillBoardSprite>();
  if (!sprite) return;
  sprite->targetObj = over;
  sprite->offset = {0.0f, height, 0.0f};
}

}  // namespace

// Runs every frame, so a change of house or of its objects is picked up without any notice.
void WorldLabels::HangMarkers() {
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
  bool hud = wm->Shown(wm->windowGameObj);
  // A null marker makes Place hide the label, which is how both labels go away with the HUD.
  Place(hud && pm ? pm->foodHeapBillboard.get() : nullptr, wm->foodHeapLabel, canvas, camera);
  Place(hud && pm ? pm->wifeBillboard.get() : nullptr, wm->wifeLabel, canvas, camera);
  PlaceNestLabel(*wm, canvas, camera, hud);
  platform::ui::WidgetId text = wm->foodHeapLabelText;
  // Compared first, so that the widget is written only when the text has changed.
  if (text != platform::ui::kNoWidget && canvas.Text(text) != ZoneLink::FoodHeapText())
    canvas.SetText(text, ZoneLink::FoodHeapText());
}

// Over the nest when the nest shows clear of the HUD; else in the HUD's own slot for it, top
// centre, so the nest's progress can always be read inside.
void WorldLabels::PlaceNestLabel(WindowManager& wm, platform::ui::Canvas& canvas,
                                 const platform::Camera* camera, bool hud) {
  PlayerManager* pm = Managers::playerManager.get();
  House* house = pm && pm->insideHouse ? pm->house.get() : nullptr;
  platform::GameObject* nest = house ? house->nestObj.get() : nullptr;
  bool wanted = hud && nest;
  glm::vec3 point =
      nest ? nest->transform().position() + glm::vec3(0.0f, kOverNest, 0.0f) : glm::vec3(0.0f);
  // PlaceAt gives false in two cases that part here: a label that is not wanted is already hidden
  // and done with, while a wanted one whose nest is behind the camera goes on to the slot.
  if (!PlaceAt(wanted, point, wm.nestLabel, canvas, camera) && !wanted) return;
  // PlaceAt has just moved the label; without a new layout the rectangle read next could belong to
  // its former place.
  canvas.ResolveLayout();
  platform::ui::Rect r = canvas.ScreenRect(wm.nestLabel);
  glm::vec2 screen = canvas.ScreenSize();
  bool onScreen = r.x >= 0 && r.y >= 0 && r.x + r.w <= screen.x && r.y + r.h <= screen.y;
  // The label is inactive here when the nest is behind the camera; its rectangle then says nothing
  // about the nest.
  if (canvas.ActiveSelf(wm.nestLabel) && onScreen &&
      !MeetsHud(canvas, wm.windowGameObj, wm.worldMarkers, r))
    return;
  // PlaceAt may have hidden the label and anchors it at the top left when it shows it, so both are
  // set again for a slot measured from the top centre.
  canvas.SetActive(wm.nestLabel, true);
  canvas.SetAnchors(wm.nestLabel, {0.5f, 0.0f}, {0.5f, 0.0f});
  canvas.SetPosition(wm.nestLabel, kNestSlot);
}

void WorldLabels::Place(platform::GameObject* marker, platform::ui::WidgetId label,
                        platform::ui::Canvas& canvas, const platform::Camera* camera) {
  bool shown = marker && marker->activeInHierarchy();
  // The zero point is only a filler: PlaceAt projects nothing when shown is false.
  PlaceAt(shown, shown ? marker->transform().position() : glm::vec3(0.0f), label, canvas, camera);
}

bool WorldLabels::PlaceAt(bool shown, glm::vec3 point, platform::ui::WidgetId label,
                          platform::ui::Canvas& canvas, const platform::Camera* camera) {
  if (label == platform::ui::kNoWidget) return false;
  shown = shown && camera;
  glm::vec3 s{0.0f};
  if (shown) {
    const platform::Screen& screen = platform::RenderSystem::Of(world()).screen;
    s = camera->WorldToScreenPoint(point, screen.width, screen.height);
    // A point behind the camera can still give x and y within the screen, so depth has to decide.
    shown = s.z > 0.0f;  // in front of the camera
  }
  canvas.SetActive(label, shown);
  if (!shown) return false;
  // The camera counts y up from the bottom, the canvas down from the top.
  glm::vec2 pixel{s.x, canvas.ScreenSize().y - s.y};
  // Positions are in canvas units, so pixels are divided by the scale: pixel 960 at scale 2
  // becomes 480. A scale of 0 leaves the pixels undivided.
  float scale = canvas.ScaleFactor();
  canvas.SetAnchors(label, {0.0f, 0.0f}, {0.0f, 0.0f});
  canvas.SetPosition(label, scale > 0.0f ? pixel / scale : pixel);
  return true;
}

std::vector<platform::ui::Rect> WorldLabels::HudRects(const platform::ui::Canvas& canvas,
                                                      platform::ui::WidgetId hud,
                                                      platform::ui::WidgetId markers) {
  std::vector<platform::ui::Rect> panels;
  if (!canvas.Valid(hud)) return panels;
  for (platform::ui::WidgetId child : canvas.Children(hud)) {
    // A group that fills the screen has to be left out, since its rectangle would meet every label
    // on the screen.
    if (child == markers || !canvas.ActiveInHierarchy(child) || HoldsMarkers(canvas, child))
      continue;
    panels.push_back(canvas.ScreenRect(child));
  }
  return panels;
}

// Reads the rectangles as they stand, so the caller has to resolve the layout first.
bool WorldLabels::MeetsHud(const platform::ui::Canvas& canvas, platform::ui::WidgetId hud,
                           platform::ui::WidgetId markers, const platform::ui::Rect& rect) {
  for (const platform::ui::Rect& panel : HudRects(canvas, hud, markers)) {
    if (Meet(rect, panel)) return true;
  }
  return false;
}

void WorldLabels::KeepOffPanels(platform::ui::Canvas& canvas, platform::ui::WidgetId hud,
                                platform::ui::WidgetId markers) {
  if (!canvas.Valid(hud) || !canvas.Valid(markers) || !canvas.ActiveInHierarchy(markers)) return;
  canvas.ResolveLayout();
  std::vector<platform::ui::Rect> panels = HudRects(canvas, hud, markers);
  auto keepOff = [&](platform::ui::WidgetId marker) {
    // This only ever hides: a marker that has come clear of the panels stays hidden until other
    // code activates it.
    if (!canvas.ActiveSelf(marker)) return;
    platform::ui::Rect r = canvas.ScreenRect(marker);
    for (const platform::ui::Rect& panel : panels) {
      if (!Meet(r, panel)) continue;
      canvas.SetActive(marker, false);
      return;
    }
  };
  // A child that fills the screen is itself a group, so its own children are tested in its place.
  // The search goes no deeper than that second level.
  for (platform::ui::WidgetId marker : canvas.Children(markers)) {
    if (!HoldsMarkers(canvas, marker)) {
      keepOff(marker);
      continue;
    }
    for (platform::ui::WidgetId inner : canvas.Children(marker))
      keepOff(inner);
  }
}

}  // namespace acorn
