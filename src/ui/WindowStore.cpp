/*
 * Shows one skin at a time and sets the buttons by whether it is owned and whether it is the
 * selected one. Ownership is kept in the preferences under the skin's name; money belongs to the
 * player manager, and StoreMoney copies it into the preferences, where the purchase check reads
 * it. Paging, selecting and buying go through UpdateSkinState for the texts and picture, while
 * Update sets the buttons on each frame the window shows. Advert rewards come in through a handler
 * held from Start to OnDestroy.
 */
#include "ui/WindowStore.h"

#include "core/LanguageScript.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/core/World.h"

namespace acorn {

namespace {

constexpr int kOwnedAtStart[] = {0, 1, 7};

}  // namespace

void WindowStore::Bind() {
  BindButton(skinCornBuyButton, "SkinCornBuyButton", [this] { SkinCornBuyButton(); });
  BindButton(skinSelectButton, "SkinSelectButton", [this] { SkinSelectButton({}); });
  BindButton(nextButton, "NextSkinButton", [this] { NextSkinButton(false); });
  BindButton(prevButton, "NextSkinButton", [this] { NextSkinButton(true); });
  BindButton(addMoneyButton, "AddMoney", [this] { AddMoney(); });
  BindButton(backButton, "BackClose", [this] { BackClose(); });
  BindButton(tipCloseButton, "HideTipPanel", [this] { ShowObject(TipPanel, false); });
}

void WindowStore::Start() {
  // Written at every start, so these skins are owned even with empty preferences; 1 is the value
  // Owned looks for.
  for (int skin : kOwnedAtStart) {
    if (skin < static_cast<int>(skinNames.size())) world().prefs().SetInt(skinNames[skin], 1);
  }
  if (adService) {
    // The service is shared and may outlive the store, so the handler tests its reference before
    // calling into it.
    platform::Ref<WindowStore> self(this);
    rewardHandler_ = adService->AddRewardHandler(key_Money, [self](const std::string& key) {
      if (self) self->OnReward(key);
    });
  }
  ShowObject(TipPanel, false);
}

void WindowStore::OnDestroy() {
  // An id of 0 stands for no handler, so a second call removes nothing.
  if (adService && rewardHandler_) adService->RemoveRewardHandler(rewardHandler_);
  rewardHandler_ = 0;
}

bool WindowStore::Owned(int skin) const {
  // An index outside the list counts as not owned, and so does a skin whose key was never written,
  // since it reads as 0.
  if (skin < 0 || skin >= static_cast<int>(skinNames.size())) return false;
  return world().prefs().GetInt(skinNames[skin], 0) == 1;
}

void WindowStore::StoreMoney() {
  if (PlayerManager* pm = Managers::playerManager.get()) {
    world().prefs().SetInt(PlayerManager::kMoneyKey, pm->Money);
  }
}

void WindowStore::ShowMoney(const char* format) {
  if (PlayerManager* pm = Managers::playerManager.get()) {
    SetText(cornAmountText, Amount(format, pm->Money));
  }
}

void WindowStore::Open(IWindow* callback_window) {
  StoreCallback(callback_window);
  StoreMoney();
  Show();
  UpdateSkinState();
}

void WindowStore::BackClose() {
  if (callbackWindow) callbackWindow->Open(this);
  StoreMoney();
  Hide();
}

void WindowStore::UpdateSkinState() {
  PlayerManager* pm = Managers::playerManager.get();
  // Runs before the gold corn counts are read for their text below.
  if (pm) pm->UpdateTotalCorn();
  StoreMoney();
  ShowMoney(" x ");
  if (pm) {
    SetText(goldCornAmountText, Counted(pm->curGoldCorns, pm->maxGoldCorns));
  }
  SetText(iceCornAmountText, IceCornText());
  // A negative index turns into a huge unsigned number, so the single comparison with the size
  // rejects it as well.
  auto shown = static_cast<size_t>(curSkinShowed);
  if (canvas && shown < skinSprites.size()) canvas->SetSprite(skinImage, skinSprites[shown]);
  if (curSkinShowed >= 0 && curSkinShowed < LanguageScript::skinDescriptions.Rows()) {
    SetText(skinDescription, LanguageScript::skinDescriptions(Language(), curSkinShowed));
  }
  ShowSkinTitle();
}

// The shown skin's name, over its description and on the buy button beside both prices.
void WindowStore::ShowSkinTitle() {
  if (curSkinShowed < 0 || curSkinShowed >= LanguageScript::skinTitles.Rows()) return;
  std::string_view title = LanguageScript::skinTitles(Language(), curSkinShowed);
  SetText(skinNameText, title);
  SetText(buyNameText, title);
  SetText(buyMoneyText, std::to_string(kSkinPrice));
  auto shown = static_cast<size_t>(curSkinShowed);
  SetText(buyCornText, shown < skinCornPrices.size() ? std::to_string(skinCornPrices[shown]) : "0");
}

void WindowStore::Update() {
  if (IsShown()) RefreshButtons();
}

void WindowStore::RefreshButtons() {
  if (!canvas) return;
  if (!Owned(curSkinShowed)) {
    ShowObject(skinCornBuyButton, true);
    ShowObject(skinSelectButton, false);
    canvas->SetInteractable(skinSelectButton, false);
    ShowObject(inStockObj, false);
    return;
  }
  ShowObject(skinSelectButton, true);
  ShowObject(skinCornBuyButton, false);
  ShowObject(inStockObj, true);
  bool selected = curSkinShowed == curSkinSelected;
  // The selected skin's button stays visible but cannot be pressed, so the worn skin is not taken
  // off and put on again.
  canvas->SetInteractable(skinSelectButton, !selected);
  const std::string& face = selected ? selectedFrame : selectFrame;
  if (!face.empty()) canvas->SetSprite(skinSelectButton, face);
  ShowObject(selectedMark, selected);
  SetText(skinSelectLabel, selected ? LanguageScript::Ui(Language(), UiText::Selected)
                                    : LanguageScript::Window(Language(), WindowText::Select));
  SetText(tipText, "");
}

void WindowStore::NextSkinButton(bool prevSkin) {
  ClickSound();
  int count = static_cast<int>(skinNames.size());
  // An empty list would make the remainder below divide by zero.
  if (count == 0) return;
  // The remainder keeps the sign in C++, so count is added before the second one. Going back from
  // skin 0 of nine: -1 % 9 is -1, plus 9 is 8, the last skin.
  curSkinShowed = ((curSkinShowed + (prevSkin ? -1 : 1)) % count + count) % count;
  UpdateSkinState();
}

void WindowStore::SkinSelectButton(const std::string&) {
  ClickSound();
  PlayerManager* pm = Managers::playerManager.get();
  if (pm && InPlayScene()) {
    // The old skin comes off before the new one goes on, and both calls come before
    // curSkinSelected changes, because until then it still names the old skin.
    pm->EquipSkin(curSkinSelected, false);
    pm->EquipSkin(curSkinShowed, true);
  }
  curSkinSelected = curSkinShowed;
  UpdateSkinState();
}

void WindowStore::SkinCornBuyButton() {
  // Exactly the price is enough: 500 buys, 499 opens the tip.
  if (world().prefs().GetInt(PlayerManager::kMoneyKey, 0) < kSkinPrice) {
    ShowObject(TipPanel, true);
    return;
  }
  PlayerManager* pm = Managers::playerManager.get();
  auto shown = static_cast<size_t>(curSkinShowed);
  if (pm && shown < skinCornPrices.size()) pm->SpendCorn(skinCornPrices[shown]);
  if (shown < skinNames.size()) world().prefs().SetInt(skinNames[shown], 1);
  UpdateSkinState();
  if (!pm) return;
  pm->UpdateTotalCorn();
  pm->ChangeMoney(-kSkinPrice);
  // UpdateSkinState wrote the amount from before the price was taken, so the text is set again.
  ShowMoney("x ");
}

void WindowStore::AddMoney() {
  if (adService) adService->ShowRewardedVideo({key_Money});
}

void WindowStore::OnReward(const std::string& key) {
  if (key != key_Money) return;
  Money();
}

void WindowStore::Money() {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm) return;
  pm->ChangeMoney(kAdvertReward);
  // Update refreshes only the buttons, so the new amount has to be written here.
  ShowMoney("x ");
}

void WindowStore::HideTipText() {
  SetText(tipText, "");
}

}  // namespace acorn
