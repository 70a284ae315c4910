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
  // A save of this run failed and waits to be tried again.
  static bool SaveFailing(platform::World& world);
  // Whether a quit asked for may go ahead: yes when progress is kept (a failing save is tried
  // once more first); else the first ask is refused, so the player can be told (QuitText), and
  // the second goes ahead.
  static bool MayQuit(platform::World& world, bool* warned);
  static std::string_view QuitText(int language);
  // The line in the player's language (Chinese, Russian or English).
  static std::string_view Text(int language);
};

}  // namespace acorn
