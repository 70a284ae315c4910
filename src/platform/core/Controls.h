#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The pressable controls of the windows, by their script names ("WindowMenu.BackClose"). A
// window registers each of its buttons once; scripts and tests press them by name, and the
// list of pressable ones (sliders among them) is what --list-controls prints.
class ControlRegistry {
 public:
  struct Control {
    std::string name;
    std::function<bool()> pressable;  // shown and interactable right now
    std::function<void()> down;       // pointer goes down on it
    std::function<void()> up;         // pointer comes up on it (a click when it was down)
    bool held = false;                // read while held (attack), not clicked
    // A slider: moves its knob to a share of the track (0 its left end, 1 its right) as a drag
    // would. Null for buttons.
    std::function<void(float)> slide;
  };

  // A second control calling the same operation gets "#2", a third "#3", in the order added.
  std::string Add(std::string baseName, std::function<bool()> pressable, std::function<void()> down,
                  std::function<void()> up, bool held = false);
  // A slider's control: a press taps its track's middle, a slide drags its knob.
  std::string AddSlider(std::string baseName, std::function<bool()> pressable,
                        std::function<void()> down, std::function<void()> up,
                        std::function<void(float)> slide);
  const Control* Find(std::string_view name) const;
  std::vector<std::string> PressableNames() const;
  void Clear() { controls_.clear(); }

 private:
  std::vector<Control> controls_;
};

}  // namespace platform
