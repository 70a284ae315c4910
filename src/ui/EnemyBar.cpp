/*
 * Shows, hides and names the enemy health panel through the window manager's canvas. The class
 * stores nothing: the canvas holds the visibility and the player manager holds the target. Without
 * a canvas or a panel widget, Show and Hide do nothing and Shown is false.
 */
#include "ui/EnemyBar.h"

#include "core/LanguageScript.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "creatures/AIScript.h"
#include "ui/WindowManager.h"
#include "ui/WindowSettings.h"

namespace acorn {

namespace {

// Also hands the manager back through wm. A non-null canvas guarantees a non-null manager, so
// callers test only the canvas.
platform::ui::Canvas* Canvas(WindowManager*& wm) {
  wm = Managers::windowManager.get();
  if (!wm || wm->enemyHealthBarObj == platform::ui::kNoWidget) return nullptr;
  return wm->uiCanvas;
}

}  // namespace

// The kind's value is added to the mouse's row, so value 2 reads two rows further down.
std::string_view EnemyBar::Name(AIid kind, int language) {
  // The names of the five kinds follow each other in the dynamic texts, mouse first.
  return LanguageScript::dynamicTexts(language, Row(DynamicText::EnemyMouse) + ToInt(kind));
}

std::string_view EnemyBar::TargetName(int language) {
  PlayerManager* pm = Managers::playerManager.get();
  AIScript* target = pm ? pm->aiTarget.get() : nullptr;
  return target ? Name(target->aiId, language) : std::string_view{};
}

void EnemyBar::Show(AIid kind) {
  WindowManager* wm = nullptr;
  platform::ui::Canvas* c = Canvas(wm);
  if (!c) return;
  int language = wm->windowSettings ? wm->windowSettings->curLanguage : 0;
  // The name is set first, so the panel does not appear with the previous animal's name.
  if (wm->enemyHealthName != platform::ui::kNoWidget)
    c->SetText(wm->enemyHealthName, Name(kind, language));
  c->SetActive(wm->enemyHealthBarObj, true);
}

void EnemyBar::Hide() {
  WindowManager* wm = nullptr;
  if (platform::ui::Canvas* c = Canvas(wm)) c->SetActive(wm->enemyHealthBarObj, false);
}

bool EnemyBar::Shown() {
  WindowManager* wm = nullptr;
  platform::ui::Canvas* c = Canvas(wm);
  return c && c->ActiveSelf(wm->enemyHealthBarObj);
}

}  // namespace acorn
