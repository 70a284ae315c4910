/*
 * Keeps controls in the order they were added and gives each a name by counting the earlier ones
 * with the same base name. Lookups scan that list, and whether a control is pressable is asked
 * afresh on every listing.
 */
#include "platform/core/Controls.h"

namespace platform {

std::string ControlRegistry::Add(std::string baseName, std::function<bool()> pressable,
                                 std::function<void()> down, std::function<void()> up, bool held) {
  int same = 0;
  for (const Control& c : controls_) {
    // Compares only the part before '#': with "A.B" and "A.B#2" present, adding "A.B" counts two
    // and yields "A.B#3".
    auto hash = c.name.find('#');
    if (c.name.compare(0, hash, baseName) == 0 &&
        (hash == std::string::npos ? c.name.size() : hash) == baseName.size()) {
      ++same;
    }
  }
  std::string name = same == 0 ? baseName : baseName + "#" + std::to_string(same + 1);
  controls_.push_back({name, std::move(pressable), std::move(down), std::move(up), held, {}});
  return name;
}

std::string ControlRegistry::AddSlider(std::string baseName, std::function<bool()> pressable,
                                       std::function<void()> down, std::function<void()> up,
                                       std::function<void(float)> slide) {
  std::string name = Add(std::move(baseName), std::move(pressable), std::move(down), std::move(up));
  // Add has just appended this control, so back() is the slider.
  controls_.back().slide = std::move(slide);
  return name;
}

const ControlRegistry::Control* ControlRegistry::Find(std::string_view name) const {
  for (const Control& c : controls_) {
    // Points into the vector, so a later Add or Clear can invalidate it.
    if (c.name == name) return &c;
  }
  return nullptr;
}

std::vector<std::string> ControlRegistry::PressableNames() const {
  std::vector<std::string> names;
  for (const Control& c : controls_) {
    if (c.pressable && c.pressable()) names.push_back(c.name);
  }
  return names;
}

}  // namespace platform
