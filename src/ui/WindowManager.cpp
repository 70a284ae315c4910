/*
 * Opens the right windows after each scene load and feeds pointer input to the canvas. A scene
 * load reaches Load, which records the scene's name and index and then starts LoadWaiting; that
 * routine reads the recorded name to choose between the menu and the HUD. The other methods mostly
 * pass a request on to a window or the canvas, testing the reference first, so a request made
 * before the wiring is done has no effect there.
 */
#include "ui/WindowManager.h"

#include "core/GameEvent.h"
#include "core/LanguageScript.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/SoundManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "services/GPScript.h"
#include "ui/WindowAd.h"
#include "ui/WindowGame.h"
#include "ui/WindowLoading.h"
#include "ui/WindowMenu.h"
#include "ui/WindowSettings.h"
#include "ui/WindowStore.h"

namespace acorn {

void WindowManager::Init() {
  Managers::screen = this;
  if (canvas) world().DontDestroyOnLoad(*canvas);
  // The handler outlives this call, so it holds a Ref and tests it before use instead of capturing
  // a bare this.
  platform::Ref<WindowManager> self(this);
  world().AddSceneLoadedHandler([self](platform::Scene& scene) {
    if (self) self->Load(scene);
  });
}

void WindowManager::Awake() {
  // The HUD may be wired after this component wakes; the listener finds it when it fires.
  platform::Ref<WindowManager> self(this);
  languageListener_ = world().messenger().AddListener(GameEvent::LANGUAGE_CHANGE, [self] {
    if (self && self->windowGame) self->windowGame->OnLanguageChange();
  });
}

void WindowManager::Update() {
  FeedPointers();
}

// The mouse and the fingers reach the canvas here: a click on a HUD button, a thumb on the
// stick. The engine's input counts y up from the bottom, the canvas down from the top.
void WindowManager::FeedPointers() {
  if (!uiCanvas) return;
  const platform::Input& input = platform::Input::Of(world());
  float height = uiCanvas->ScreenSize().y;
  for (const platform::Pointer& p : input.pointers()) {
    // On a canvas 1080 high, a pointer at y 1000 from the bottom lands at 80 from the top.
    glm::vec2 at{p.position.x, height - p.position.y};
    if (p.down) uiCanvas->PointerDown(p.id, at);
    // The press already carries its position, so a move is sent only on later frames, and only if
    // the pointer moved. A press and release within one frame still arrive in order, down before
    // up.
    if (p.held && !p.down && p.delta != glm::vec2(0.0f)) uiCanvas->PointerMove(p.id, at);
    if (p.up) uiCanvas->PointerUp(p.id, at);
  }
}

void WindowManager::OnDestroy() {
  if (languageListener_) {
    world().messenger().RemoveListener(GameEvent::LANGUAGE_CHANGE, languageListener_);
  }
  // Zero stands for no listener, so a repeated call removes nothing.
  languageListener_ = 0;
}

void WindowManager::Load(platform::Scene& scene) {
  levelName = scene.name();
  levelCount = scene.buildIndex();
  if (uiCanvas) uiCanvas->SetActive(startupScreen, levelName == "Preload");
  // The routine branches on levelName, so the name has to be stored before it starts.
  StartRoutine(LoadWaiting());
}

void WindowManager::ShowTitle(int language) {
  // An index outside the language table leaves the title as it was.
  if (language < 0 || language >= LanguageScript::kLanguageCount) return;
  platform::RenderSystem::Of(world()).windowTitle =
      std::string(LanguageScript::Ui(language, UiText::GameName));
}

bool WindowManager::Shown(platform::ui::WidgetId windowObj) const {
  return uiCanvas && uiCanvas->ActiveSelf(windowObj);
}

int WindowManager::Language() const {
  return windowSettings ? windowSettings->curLanguage : 0;
}

IGameHud* WindowManager::Hud() const {
  return windowGame.get();
}

SkinCatalogue* WindowManager::Skins() const {
  return windowStore.get();
}

ISettingsRecord* WindowManager::SettingsRecord() const {
  return windowSettings.get();
}

IAdWindow* WindowManager::AdWindow() const {
  return windowAd.get();
}

void WindowManager::SeasonProgressUpdate(bool changeIcons) {
  if (windowMenu) windowMenu->SeasonProgressUpdate(changeIcons);
}

void WindowManager::OpenLoading() {
  if (windowLoading) windowLoading->Open(nullptr);
}

void WindowManager::ShowSpecialButton(SpecialButtonState state) {
  // The state is kept even without a HUD, and the icon is set before the button appears.
  specialButtonState = state;
  if (windowGame) windowGame->SetSpecialImage(state);
  if (uiCanvas) uiCanvas->SetActive(specialButton, true);
}

void WindowManager::HideSpecialButton() {
  if (uiCanvas) uiCanvas->SetActive(specialButton, false);
}

void WindowManager::ShowChildSpecialButton(ChildSpecialButtonState state) {
  childSpecialButtonState = state;
  if (windowGame) windowGame->SetChildSpecialImage(state);
  if (uiCanvas) uiCanvas->SetActive(childSpecialButton, true);
}

void WindowManager::HideChildSpecialButton() {
  if (uiCanvas) uiCanvas->SetActive(childSpecialButton, false);
}

platform::Routine WindowManager::LoadWaiting() {
  if (levelName == "Preload") co_return;
  if (levelName == "Menu") {
    // The menu waits until the achievements sign-in has been asked for.
    for (;;) {
      // Looked up again every frame, because the manager or its script may not exist yet when the
      // wait begins.
      PlayerManager* pm = Managers::playerManager.get();
      if (pm && pm->gpScript && pm->gpScript->authEnd) break;
      co_await platform::Wait::NextFrame();
    }
    if (windowMenu) windowMenu->Open(nullptr);
    if (SoundManager* sound = Managers::soundManager.get()) sound->LoadAudioSource();
    co_return;
  }
  if (windowGame) windowGame->Open(nullptr);
  // Sets the time scale itself: 0 when a play scene waits behind the loading screen, otherwise 1
  // through Close.
  if (windowLoading) windowLoading->ResumeEnable();
  if (SoundManager* sound = Managers::soundManager.get()) sound->LoadAudioSource();
}

}  // namespace acorn
