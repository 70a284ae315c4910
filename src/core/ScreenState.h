#pragma once

#include <string>

#include "core/GameTypes.h"
#include "platform/core/Component.h"

namespace platform::ui {
class Canvas;
}  // namespace platform::ui

namespace acorn {

class IAdWindow;
class IGameHud;
class ISettingsRecord;
struct SkinCatalogue;

// What the forest's zones keep that has no other home: the heap billboard's text (the forest's
// billboard has no text to write to), the house text as last written, and the last quest event
// the houses sent (tests read it to see what a quest was told). Kept with the screen, so it
// lives and dies with the game.
struct ZoneLinkState {
  std::string houseNestText;
  std::string foodHeapText;
  QuestEvent lastEvent = QuestEvent::FOOD_EATED;
  int lastA = 0, lastB = 0;
  int sentCount = 0;  // events sent since the last Reset
};

// The window manager as the game beneath the windows sees it: the scene loaded last, the states
// of the context buttons, the language shown, and the few things the play asks the screen to
// show. The window manager implements it; the subsystems reach it as Managers::screen and never
// learn of a window.
class ScreenState : public platform::Component {
 public:
  std::string levelName;  // the scene loaded last
  int levelCount = -1;    // its build index
  SpecialButtonState specialButtonState = SpecialButtonState::DISABLE;
  ChildSpecialButtonState childSpecialButtonState = ChildSpecialButtonState::DISABLE;
  ZoneLinkState zoneLink;
  platform::ui::Canvas* uiCanvas = nullptr;  // the widget tree of the game's one canvas

  // Shows the special button for a context action with its icon; hides it.
  virtual void ShowSpecialButton(SpecialButtonState state) = 0;
  virtual void HideSpecialButton() = 0;
  virtual bool SpecialButtonShown() const = 0;
  // Shows the child special button with the icon of its state; hides it.
  virtual void ShowChildSpecialButton(ChildSpecialButtonState state) = 0;
  virtual void HideChildSpecialButton() = 0;
  // The language the texts are shown in (0 Chinese, 1 Russian, 2 English).
  virtual int Language() const = 0;
  // The HUD of play, or null before the windows exist.
  virtual IGameHud* Hud() const = 0;
  // The skin store's catalogue and the settings' part of the save, or null before the windows.
  virtual SkinCatalogue* Skins() const = 0;
  virtual ISettingsRecord* SettingsRecord() const = 0;
  // The break window, or null before the windows exist.
  virtual IAdWindow* AdWindow() const = 0;
  // Whether the HUD's panel is set visible.
  virtual bool HudShown() const = 0;
  // The menu's season progress and the loading screen at a season change.
  virtual void SeasonProgressUpdate(bool changeIcons) = 0;
  virtual void OpenLoading() = 0;
};

}  // namespace acorn
