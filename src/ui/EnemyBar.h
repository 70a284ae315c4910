#pragma once

#include <string_view>

#include "core/GameTypes.h"

namespace acorn {

// The HUD's enemy health panel: shown with the creature's name in the current language while the
// player fights it, hidden after.
class EnemyBar {
 public:
  static void Show(AIid kind);
  // The name the panel gives a kind of animal in a language.
  static std::string_view Name(AIid kind, int language);
  // The name of the animal the bar follows now (the player's target), for a language change
  // during a fight; empty without a target.
  static std::string_view TargetName(int language);
  static void Hide();
  static bool Shown();
};

}  // namespace acorn
