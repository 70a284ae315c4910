#pragma once

#include "core/GameTypes.h"

namespace acorn {

// The HUD's enemy health panel: shown with the creature's name in the current language while the
// player fights it, hidden after.
class EnemyBar {
 public:
  static void Show(AIid kind);
  static void Hide();
  static bool Shown();
};

}  // namespace acorn
