#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace acorn {

class PlayerMove;

// The on-screen stick: a touch on its base steers the squirrel. Sideways deflection turns,
// upward deflection runs; the vertical gain lets a thumb reach full speed short of the rim.
class JoystickScript : public platform::Component {
 public:
  // The base in screen pixels: its centre and its half width (R, the knob's travel and the
  // sideways scale) and half height (T, the forward scale).
  glm::vec2 basePosition{0.0f};
  float R = 100.0f;
  float T = 100.0f;
  glm::vec2 pointerPosition{0.0f};  // the knob, relative to the base's centre
  float precious = 0.2f;
  float multiplier = 1.15f;
  bool isReadyToDrag = false;
  glm::vec2 prevDirection{0.0f};
  platform::Ref<PlayerMove> player;  // the current player's movement (else the manager's)

  // Takes the base's geometry from its widget and routes the widget's touches here.
  void Bind(platform::ui::Canvas& canvas, platform::ui::WidgetId base, platform::ui::WidgetId knob);

  void PointerDown(const platform::ui::PointerEvent& event);
  void OnDrag(const platform::ui::PointerEvent& event);
  void PointerUp(const platform::ui::PointerEvent& event);

 private:
  glm::vec2 Offset(const platform::ui::PointerEvent& event) const;
  glm::vec2 Direction(const glm::vec2& offset) const;
  void Write(const glm::vec2& direction) const;
  void PlaceKnob(const glm::vec2& offset);
  void ReadBase();

  platform::ui::Canvas* canvas_ = nullptr;
  platform::ui::WidgetId base_ = 0;
  platform::ui::WidgetId knob_ = 0;
  bool bound_ = false;
  // The canvas counts y downward; the stick's "forward" is up the screen.
  bool yDown_ = false;
};

}  // namespace acorn
