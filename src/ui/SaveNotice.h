#pragma once

#include <string_view>

namespace platform {
class World;
}

namespace acorn {

// The menu's line telling the player that this run's progress can't be kept: the data folder
// can't be written, or a save waits to be restored from its backup and nothing may replace it.
class SaveNotice {
 public:
  static bool ProgressCanBeSaved(platform::World& world);
  // The line in the player's language (Chinese, Russian or English).
  static std::string_view Text(int language);
};

}  // namespace acorn
