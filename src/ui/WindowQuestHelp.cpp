/*
 * Stops the game clock while the current quest's text and pictures show, then on closing runs it
 * again and hands control back to the window that asked.
 */
#include "ui/WindowQuestHelp.h"

#include "core/LanguageScript.h"
#include "platform/core/World.h"

namespace acorn {

void WindowQuestHelp::Bind() {
  BindButton(backButton, "BackClose", [this] { BackClose(); });
}

void WindowQuestHelp::Open(IWindow* callback_window) {
  world().clock().timeScale = 0.0f;
  // An id of -1 or one past the table leaves the earlier text and pictures in place; the window
  // still opens.
  int i = currentHelpImageId ? currentHelpImageId() : -1;
  if (i >= 0 && i < LanguageScript::questDescriptions.Rows()) {
    SetText(questHelpDescription, LanguageScript::questDescriptions(Language(), i));
    auto row = static_cast<size_t>(i);
    if (canvas && row < questHelpSprites1.size())
      canvas->SetSprite(helpImage1, questHelpSprites1[row]);
    if (canvas && row < questHelpSprites2.size())
      canvas->SetSprite(helpImage2, questHelpSprites2[row]);
  }
  StoreCallback(callback_window);
  Show();
}

void WindowQuestHelp::BackClose() {
  world().clock().timeScale = 1.0f;
  if (callbackWindow) callbackWindow->Open(this);
  Hide();
}

}  // namespace acorn
