#include "player/JoystickScript.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "player/PlayerMove.h"

namespace acorn {

void JoystickScript::Bind(platform::ui::Canvas& canvas, platform::ui::WidgetId base,
                          platform::ui::WidgetId knob) {
  platform::ui::Rect r = canvas.ScreenRect(base);
  basePosition = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  R = r.w * 0.5f;
  T = r.h * 0.5f;
  canvas_ = &canvas;
  knob_ = knob;
  bound_ = true;
  platform::Ref<JoystickScript> self(this);
  canvas.SetPointerListeners(
      base,
      [self](const platform::ui::PointerEvent& e) {
        if (self) self->PointerDown(e);
      },
      [self](const platform::ui::PointerEvent& e) {
        if (self) self->OnDrag(e);
      },
      [self](const platform::ui::PointerEvent& e) {
        if (self) self->PointerUp(e);
      });
}

glm::vec2 JoystickScript::Offset(const platform::ui::PointerEvent& event) const {
  glm::vec2 offset = event.position - basePosition;
  float length = glm::length(offset);
  if (length > R && length > 0.0f) offset *= R / length;
  return offset;
}

glm::vec2 JoystickScript::Direction(const glm::vec2& offset) const {
  if (R <= 0.0f || T <= 0.0f) return glm::vec2(0.0f);
  float vertical = std::clamp(offset.y * multiplier, -R, R);
  return {offset.x / R, vertical / T};
}

void JoystickScript::Write(const glm::vec2& direction) const {
  PlayerMove* move = player.get();
  if (!move) {
    PlayerManager* pm = Managers::playerManager.get();
    move = pm ? pm->playerMove.get() : nullptr;
  }
  if (move) move->joystickDir = direction;
}

void JoystickScript::PlaceKnob(const glm::vec2& offset) {
  pointerPosition = offset;
  if (!bound_ || !canvas_) return;
  float scale = canvas_->ScaleFactor();
  canvas_->SetPosition(knob_, scale > 0.0f ? offset / scale : offset);
}

void JoystickScript::PointerDown(const platform::ui::PointerEvent& event) {
  glm::vec2 offset = Offset(event);
  PlaceKnob(offset);
  Write(Direction(offset));
  isReadyToDrag = true;
}

void JoystickScript::OnDrag(const platform::ui::PointerEvent& event) {
  if (!isReadyToDrag) return;
  glm::vec2 offset = Offset(event);
  PlaceKnob(offset);
  // Finger tremor below the threshold leaves the steering as it was.
  glm::vec2 change = glm::abs(offset - prevDirection);
  if (change.x <= precious && change.y <= precious) return;
  prevDirection = offset;
  Write(Direction(offset));
}

void JoystickScript::PointerUp(const platform::ui::PointerEvent&) {
  PlaceKnob(glm::vec2(0.0f));
  Write(glm::vec2(0.0f));
  isReadyToDrag = false;
}

}  // namespace acorn
