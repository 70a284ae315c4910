#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameTypes.h"
#include "core/ScreenState.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace acorn {

class WindowAd;
class WindowGame;
class WindowLoading;
class WindowMenu;
class WindowQuestHelp;
class WindowSettings;
class WindowStore;

// Owns the game's one canvas, learns the name of every loaded scene and opens its first window.
// Other parts of the game find here the HUD widgets they drive directly.
class WindowManager : public ScreenState {
 public:
  platform::Ref<platform::GameObject> canvas;

  // the panels of the seven windows, in the order menu, HUD, ad, store, loading, quest help,
  // settings; "shown" is whether the panel itself is set visible
  platform::ui::WidgetId windowMenuObj = platform::ui::kNoWidget;
  platform::ui::WidgetId windowGameObj = platform::ui::kNoWidget;
  platform::ui::WidgetId windowAdObj = platform::ui::kNoWidget;
  platform::ui::WidgetId windowStoreObj = platform::ui::kNoWidget;
  platform::ui::WidgetId windowLoadingObj = platform::ui::kNoWidget;
  platform::ui::WidgetId windowQuestObj = platform::ui::kNoWidget;
  platform::ui::WidgetId windowSettingsObj = platform::ui::kNoWidget;

  platform::Ref<WindowMenu> windowMenu;
  platform::Ref<WindowGame> windowGame;
  platform::Ref<WindowAd> windowAd;
  platform::Ref<WindowStore> windowStore;
  platform::Ref<WindowLoading> windowLoading;
  platform::Ref<WindowQuestHelp> windowQuest;
  platform::Ref<WindowSettings> windowSettings;

  // every static label of every window; entry i shows row i of the window texts
  std::vector<platform::ui::WidgetId> windowsText;
  // labels that code writes from a table of its own choice (a window text shown a second time,
  // our own labels): each is rewritten with its text at every language change
  struct LocalisedLabel {
    platform::ui::WidgetId widget = platform::ui::kNoWidget;
    std::function<std::string_view(int language)> text;
  };
  std::vector<LocalisedLabel> localisedLabels;
  // The window's title bar names the game in `language`.
  void ShowTitle(int language);

  platform::ui::WidgetId specialButton = platform::ui::kNoWidget;
  platform::ui::WidgetId childSpecialButton = platform::ui::kNoWidget;
  platform::ui::WidgetId questCancelButton = platform::ui::kNoWidget;
  platform::ui::WidgetId enemyHealthBarObj = platform::ui::kNoWidget;
  platform::ui::WidgetId enemyHealthName = platform::ui::kNoWidget;
  platform::ui::WidgetId eatButton = platform::ui::kNoWidget;
  platform::ui::WidgetId pickButton = platform::ui::kNoWidget;
  platform::ui::WidgetId homeImage = platform::ui::kNoWidget;
  // FindHome's panel "HomeImages" and its markers, one per house in the houses' order.
  platform::ui::WidgetId homeImagesPanel = platform::ui::kNoWidget;
  std::vector<platform::ui::WidgetId> homeImages;
  // The labels of the forest's billboards, drawn where the billboard hangs (WorldLabels).
  platform::ui::WidgetId foodHeapLabel = platform::ui::kNoWidget;
  platform::ui::WidgetId foodHeapLabelText = platform::ui::kNoWidget;
  platform::ui::WidgetId wifeLabel = platform::ui::kNoWidget;
  // Holds the HUD's nest counter over the nest of the house the player is in.
  platform::ui::WidgetId nestLabel = platform::ui::kNoWidget;
  // Where the forest's markers hang, and the HUD they must never cover.
  platform::ui::WidgetId worldMarkers = platform::ui::kNoWidget;
  platform::ui::WidgetId blockScreen = platform::ui::kNoWidget;
  // the start-up screen over everything while "Preload" runs, and its loading bar's fill
  platform::ui::WidgetId startupScreen = platform::ui::kNoWidget;
  platform::ui::WidgetId startupBar = platform::ui::kNoWidget;

  void Init();
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Load(platform::Scene& scene);

  // Whether a window's panel is set visible (the camera, the quests and the ads ask).
  bool Shown(platform::ui::WidgetId windowObj) const;
  // Shows the special button for a context action with its icon; hides it.
  void ShowSpecialButton(SpecialButtonState state) override;
  void HideSpecialButton() override;
  bool SpecialButtonShown() const override { return Shown(specialButton); }
  // Shows the child special button with the icon of its state.
  void ShowChildSpecialButton(ChildSpecialButtonState state) override;
  void HideChildSpecialButton() override;
  int Language() const override;
  IGameHud* Hud() const override;
  IAdWindow* AdWindow() const override;
  SkinCatalogue* Skins() const override;
  ISettingsRecord* SettingsRecord() const override;
  bool HudShown() const override { return Shown(windowGameObj); }
  void SeasonProgressUpdate(bool changeIcons) override;
  void OpenLoading() override;

 private:
  platform::Routine LoadWaiting();
  void FeedPointers();
  int languageListener_ = 0;
};

}  // namespace acorn
