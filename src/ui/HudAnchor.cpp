#include "ui/HudAnchor.h"

#include <glm/common.hpp>

#include "core/Managers.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "ui/WindowManager.h"

namespace acorn {

namespace {

platform::ui::Canvas* TheCanvas() {
  WindowManager* wm = Managers::windowManager.get();
  return wm ? wm->uiCanvas : nullptr;
}

}  // namespace

bool HudAnchor::CanvasPoint(glm::vec2& out) const {
  platform::ui::Canvas* c = TheCanvas();
  platform::Camera* camera = platform::Camera::main(world());
  if (!c || !camera) return false;
  glm::vec3 p = camera->WorldToScreenPoint(transform().position());
  if (p.z <= 0.0f) return false;
  // The camera counts y up from the bottom, the canvas down from the top.
  glm::vec2 pixel{p.x, c->ScreenSize().y - p.y};
  float scale = c->ScaleFactor();
  out = scale > 0.0f ? pixel / scale : pixel;
  return true;
}

void HudAnchor::LateUpdate() {
  platform::ui::Canvas* c = TheCanvas();
  if (!c || !c->Valid(widget) || !c->ActiveSelf(widget)) return;
  glm::vec2 at;
  if (!CanvasPoint(at)) {
    at = glm::vec2(-10000.0f);
  } else {
    // A widget that would show only in part (its figure at or just past the edge of the view)
    // is moved whole onto the screen; one that would not show at all stays out of sight.
    glm::vec2 room = c->CanvasSize();
    const platform::ui::RectTransform& rt = c->Transform(widget);
    glm::vec2 half = 0.5f * rt.sizeDelta * rt.scale;
    bool partly =
        at.x > -half.x && at.y > -half.y && at.x < room.x + half.x && at.y < room.y + half.y;
    if (partly && room.x > 2.0f * half.x && room.y > 2.0f * half.y)
      at = glm::clamp(at, half, room - half);
  }
  c->SetAnchors(widget, {0.0f, 0.0f}, {0.0f, 0.0f});
  c->SetPivot(widget, {0.5f, 0.5f});  // centred over the point
  c->SetPosition(widget, at);
}

}  // namespace acorn
