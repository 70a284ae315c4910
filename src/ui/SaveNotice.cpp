/*
 * Decides whether this run can store progress and supplies the notice for when it can't; both
 * functions are static and keep no state.
 */
#include "ui/SaveNotice.h"

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/SaveManager.h"
#include "platform/core/World.h"
#include "ui/LanguageScript.h"

namespace acorn {

bool SaveNotice::ProgressCanBeSaved(platform::World& world) {
  if (world.persistentDataPath().empty() || !world.persistentDataWritable()) return false;
  // A manager that is absent counts as holding no saves, so only a live one can veto.
  if (PlayerManager* pm = Managers::playerManager.get(); pm && pm->SavesHeld()) return false;
  if (SaveManager* sm = Managers::saveManager.get(); sm && sm->SavesHeld()) return false;
  return true;
}

std::string_view SaveNotice::Text(int language) {
  switch (language) {
    case LanguageScript::kRussian:
      return "Прогресс этой игры не может быть сохранён";
    case LanguageScript::kEnglish:
      return "Progress can't be saved in this run";
    // Any other language number gets the Chinese text.
    default:
      return "本次游戏进度无法保存";
  }
}

}  // namespace acorn
