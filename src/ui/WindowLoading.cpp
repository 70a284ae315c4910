#include "ui/WindowLoading.h"

#include "core/LanguageScript.h"
#include "platform/core/World.h"

namespace acorn {

void WindowLoading::Bind() {
  BindButton(resumeButtonObj, "BackClose", [this] { BackClose(); });
}

void WindowLoading::Open(IWindow* callback_window) {
  StoreCallback(callback_window);
  ShowObject(resumeButtonObj, false);
  if (!LevelName().empty()) {
    ShowObject(loadingScreen, true);
    ShowObject(progressPanelObj, true);
    if (canvas) canvas->Play(_animation);
    ShowAdvice();
  }
  Show();
}

void WindowLoading::ShowAdvice() {
  if (adviceQueue.empty()) return;
  platform::Prefs& prefs = world().prefs();
  if (prefs.HasKey(kAdviceKey)) {
    curAdvice = prefs.GetInt(kAdviceKey);
    if (curAdvice < 0 || curAdvice >= static_cast<int>(adviceQueue.size())) curAdvice = 0;
  }
  int a = ToInt(adviceQueue[static_cast<size_t>(curAdvice)]);
  if (canvas && a >= 0 && a < static_cast<int>(adviceSprites.size())) {
    canvas->SetSprite(curAdviceImage, adviceSprites[static_cast<size_t>(a)]);
  }
  if (a >= 0 && a < LanguageScript::adviceTexts.Rows()) {
    SetText(curAdviceText, LanguageScript::adviceTexts(Language(), a));
  }
  curAdvice += 1;
  prefs.SetInt(kAdviceKey, curAdvice);
}

void WindowLoading::ResumeEnable() {
  // A play scene loaded without the loading screen in front (a direct load) has no resume
  // control to show: stopping time there would freeze the game for good.
  if (!InPlayScene() || !IsShown()) {
    Close();  // nothing was pressed: no click
    return;
  }
  ShowObject(resumeButtonObj, true);
  ShowObject(progressPanelObj, false);
  world().clock().timeScale = 0.0f;
}

void WindowLoading::BackClose() {
  ClickSound();
  Close();
}

void WindowLoading::Close() {
  ShowObject(loadingScreen, false);
  world().clock().timeScale = 1.0f;
  if (callbackWindow) callbackWindow->Open(this);
  Hide();
  ShowObject(resumeButtonObj, false);
}

}  // namespace acorn
