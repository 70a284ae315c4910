#pragma once

#include <string>

#include "platform/core/Controls.h"
#include "platform/ui/Canvas.h"

namespace platform::ui {

// Registers a widget of `canvas` as a named control of the play scripts. Pressing it goes
// through the same routing as a finger at the widget's centre, so a covered, hidden or unusable
// control cannot be pressed. The canvas must outlive the registry entry. Returns the name given.
std::string AddWidgetControl(ControlRegistry& registry, std::string name, Canvas& canvas,
                             WidgetId widget, bool held = false);

// Registers a slider of `canvas` the same way. Its slide presses the knob where it stands,
// drags it to the share of the track asked for and lets go, so the value changes as under a
// finger and the slider's listeners hear it.
std::string AddSliderControl(ControlRegistry& registry, std::string name, Canvas& canvas,
                             WidgetId slider);

}  // namespace platform::ui
