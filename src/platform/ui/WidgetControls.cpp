/*
 * Wraps a canvas widget in callbacks for the control registry; reachability and centre are asked
 * at each call, so a widget that has moved is pressed where it now stands.
 */
#include "platform/ui/WidgetControls.h"

namespace platform::ui {

std::string AddWidgetControl(ControlRegistry& registry, std::string name, Canvas& canvas,
                             WidgetId widget, bool held) {
  Canvas* c = &canvas;
  return registry.Add(
      std::move(name), [c, widget] { return c->ReachableAtCentre(widget); },
      [c, widget] { c->PointerDown(kScriptPointer, c->Centre(widget)); },
      [c, widget] { c->PointerUp(kScriptPointer, c->Centre(widget)); }, held);
}

}  // namespace platform::ui
