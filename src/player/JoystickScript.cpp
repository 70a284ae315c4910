/*
 * Turns touches on the stick's base into a direction written to the player's movement. Each press
 * or drag is measured from the base's centre, limited to a circle, shown by the knob and then
 * scaled to the steering range. A press has to come first, since drags are ignored until it sets
 * the ready flag; release centres the knob and writes a zero direction.
 */
#include "player/JoystickScript.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "player/PlayerMove.h"

namespace acorn {

// The listeners hold a reference to this component and test it at each event. The canvas is kept
// as a plain pointer, so it must outlive the stick's use of it.
void JoystickScript::Bind(platform::ui::Canvas& canvas, platform::ui::WidgetId base,
                          platform::ui::WidgetId knob) {
  canvas_ = &canvas;
  base_ = base;
  knob_ = knob;
  bound_ = true;
  yDown_ = true;
  ReadBase();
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

// The base moves with the window's size, so its geometry is read again at every touch.
void JoystickScript::ReadBase() {
  if (!bound_ || !canvas_) return;
  platform::ui::Rect r = canvas_->ScreenRect(base_);
  // A widget without area leaves the last geometry in place, so the scales do not become zero.
  if (r.w <= 0.0f || r.h <= 0.0f) return;
  basePosition = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  R = r.w * 0.5f;
  T = r.h * 0.5f;
}

glm::vec2 JoystickScript::Offset(const platform::ui::PointerEvent& event) const {
  glm::vec2 offset = event.position - basePosition;
  if (yDown_) offset.y = -offset.y;
  float length = glm::length(offset);
  // Shortens the offset to the rim but keeps its direction: with R = 100, (120, 160) has length
  // 200 and becomes (60, 80).
  if (length > R && length > 0.0f) offset *= R / length;
  return offset;
}

glm::vec2 JoystickScript::Direction(const glm::vec2& offset) const {
  if (R <= 0.0f || T <= 0.0f) return glm::vec2(0.0f);
  // With R and T at 100 and a gain of 1.15, 90 pixels up give 103.5, clamped to 100, which is full
  // deflection.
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
  glm::vec2 onCanvas{offset.x, yDown_ ? -offset.y : offset.y};
  // Offsets are in screen pixels with y up, the canvas wants its own units with y down: at scale
  // 2, (60, 80) becomes (30, -40).
  canvas_->SetPosition(knob_, scale > 0.0f ? onCanvas / scale : onCanvas);
}

void JoystickScript::PointerDown(const platform::ui::PointerEvent& event) {
  ReadBase();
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
  // Stored only when a change counts, so a slow drift adds up until it passes the threshold.
  prevDirection = offset;
  Write(Direction(offset));
}

void JoystickScript::PointerUp(const platform::ui::PointerEvent&) {
  PlaceKnob(glm::vec2(0.0f));
  Write(glm::vec2(0.0f));
  isReadyToDrag = false;
}

}  // namespace acorn
