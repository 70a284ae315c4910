/*
 * Turns canvas widgets into named script controls by giving the registry callbacks that test
 * reachability and send pointer events, all under the one kScriptPointer.
 */
#include "platform/ui/WidgetControls.h"

namespace platform::ui {

std::string AddWidgetControl(ControlRegistry& registry, std::string name, Canvas& canvas,
                             WidgetId widget, bool held) {
  // The callbacks keep this pointer and ask for the widget's centre each time they run, not once
  // at registration.
  Canvas* c = &canvas;
  return registry.Add(
      std::move(name), [c, widget] { return c->ReachableAtCentre(widget); },
      [c, widget] { c->PointerDown(kScriptPointer, c->Centre(widget)); },
      [c, widget] { c->PointerUp(kScriptPointer, c->Centre(widget)); }, held);
}

std::string AddSliderControl(ControlRegistry& registry, std::string name, Canvas& canvas,
                             WidgetId slider) {
  Canvas* c = &canvas;
  auto slide = [c, slider](float share) {
    // The press uses the share the slider has at that moment: going from 0.2 to 0.7, the drag
    // starts at 0.2 and is released at 0.7.
    c->PointerDown(kScriptPointer, c->TrackPoint(slider, c->SliderShare(slider)));
    c->PointerMove(kScriptPointer, c->TrackPoint(slider, share));
    c->PointerUp(kScriptPointer, c->TrackPoint(slider, share));
  };
  return registry.AddSlider(
      std::move(name), [c, slider] { return c->ReachableAtCentre(slider); },
      [c, slider] { c->PointerDown(kScriptPointer, c->Centre(slider)); },
      [c, slider] { c->PointerUp(kScriptPointer, c->Centre(slider)); }, slide);
}

}  // namespace platform::ui
