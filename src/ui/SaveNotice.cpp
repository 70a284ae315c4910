/*
 * Answers whether this run's progress can reach the disk and words a refusal for the player.
 * SaveFailing feeds ProgressCanBeSaved, and MayQuit asks both around one retry of a failed save.
 * Nothing is stored here: managers and world are read afresh on each call, and the caller owns the
 * flag that remembers the warning.
 */
#include "ui/SaveNotice.h"

#include "core/AutoSave.h"
#include "core/LanguageScript.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/SaveManager.h"
#include "platform/core/World.h"

namespace acorn {

bool SaveNotice::ProgressCanBeSaved(platform::World& world) {
  if (world.persistentDataPath().empty() || !world.persistentDataWritable()) return false;
  // A manager that does not exist holds nothing back, so it can't block the answer.
  if (PlayerManager* pm = Managers::playerManager.get(); pm && pm->SavesHeld()) return false;
  if (SaveManager* sm = Managers::saveManager.get(); sm && sm->SavesHeld()) return false;
  return !SaveFailing(world);
}

bool SaveNotice::SaveFailing(platform::World& world) {
  if (PlayerManager* pm = Managers::playerManager.get(); pm && pm->SaveFailing()) return true;
  if (SaveManager* sm = Managers::saveManager.get(); sm && sm->SaveFailing()) return true;
  return world.prefs().Failing();
}

bool SaveNotice::MayQuit(platform::World& world, bool* warned) {
  // A save still being written could yet fail: its outcome decides.
  world.fileWriter().Flush();
  if (ProgressCanBeSaved(world)) return true;
  // Only a failed save is tried again; the check is then repeated, since that try may have cleared
  // the failure.
  if (SaveFailing(world)) AutoSave::SaveEverythingNow(world);
  if (ProgressCanBeSaved(world) || *warned) return true;
  *warned = true;
  return false;
}

std::string_view SaveNotice::QuitText(int language) {
  switch (language) {
    case LanguageScript::kRussian:
      return "Прогресс не сохранён: нажмите «Выход» ещё раз, чтобы выйти без сохранения";
    case LanguageScript::kEnglish:
      return "Progress can't be saved: press quit again to quit without it";
    // Chinese serves every language value without a case of its own.
    default:
      return "进度无法保存：再按一次退出，本次进度将不会保留";
  }
}

std::string_view SaveNotice::Text(int language) {
  switch (language) {
    case LanguageScript::kRussian:
      return "Прогресс этой игры не может быть сохранён";
    case LanguageScript::kEnglish:
      return "Progress can't be saved in this run";
    default:
      return "本次游戏进度无法保存";
  }
}

}  // namespace acorn
