#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/SkinCatalogue.h"
#include "platform/render/Image.h"
#include "platform/services/AdvertisingService.h"
#include "ui/WindowBase.h"

namespace acorn {

// The skin store, shown over the menu: nine skins paged one at a time, bought with money and
// the corns stored in the houses, selected and worn. Holds the skins' bonus constants, which
// the player manager reads when a skin is put on or taken off.
class WindowStore : public WindowBase, public SkinCatalogue {
 public:
  static constexpr int kSkinPrice = 500;  // money every purchase needs and costs
  static constexpr int kAdvertReward = 500;

  // the bonus constants, the skin worn and its textures are the SkinCatalogue's
  int curSkinShowed = 0;

  std::vector<std::string> skinNames;  // also each skin's ownership key
  std::vector<int> skinCornPrices;
  std::vector<std::string> skinSprites;

  // the money advert's reward key, a setting of the advertising account
  std::string key_Money = "aii_Rhknq434";
  std::shared_ptr<platform::AdvertisingService> adService =
      std::make_shared<platform::LocalAdvertisingService>();

  platform::ui::WidgetId cornAmountText = platform::ui::kNoWidget;
  platform::ui::WidgetId goldCornAmountText = platform::ui::kNoWidget;
  platform::ui::WidgetId iceCornAmountText = platform::ui::kNoWidget;
  platform::ui::WidgetId skinCornBuyButton = platform::ui::kNoWidget;
  platform::ui::WidgetId skinSelectButton = platform::ui::kNoWidget;
  platform::ui::WidgetId skinSelectLabel = platform::ui::kNoWidget;
  // The select button's face while the shown skin can be chosen and once it is the one worn,
  // and the tick shown on it then (unset: the face stays as built).
  std::string selectFrame;
  std::string selectedFrame;
  platform::ui::WidgetId selectedMark = platform::ui::kNoWidget;
  platform::ui::WidgetId tipText = platform::ui::kNoWidget;
  platform::ui::WidgetId TipPanel = platform::ui::kNoWidget;
  platform::ui::WidgetId skinImage = platform::ui::kNoWidget;
  platform::ui::WidgetId skinDescription = platform::ui::kNoWidget;
  platform::ui::WidgetId inStockObj = platform::ui::kNoWidget;
  platform::ui::WidgetId nextButton = platform::ui::kNoWidget;
  platform::ui::WidgetId prevButton = platform::ui::kNoWidget;
  platform::ui::WidgetId addMoneyButton = platform::ui::kNoWidget;
  platform::ui::WidgetId backButton = platform::ui::kNoWidget;
  platform::ui::WidgetId tipCloseButton = platform::ui::kNoWidget;
  // the shown skin's name, and the buy button's name and prices (money, corns)
  platform::ui::WidgetId skinNameText = platform::ui::kNoWidget;
  platform::ui::WidgetId buyNameText = platform::ui::kNoWidget;
  platform::ui::WidgetId buyMoneyText = platform::ui::kNoWidget;
  platform::ui::WidgetId buyCornText = platform::ui::kNoWidget;

  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void Open(IWindow* callback_window) override;
  void BackClose() override;
  void UpdateSkinState();
  void NextSkinButton(bool prevSkin);
  void SkinSelectButton(const std::string& skinName);
  void SkinCornBuyButton();
  void AddMoney();
  void Money();
  void HideTipText();
  // The reward notification: money only for this store's own key.
  void OnReward(const std::string& key);
  bool Owned(int skin) const;
  void Bind();

 protected:
  const char* WindowName() const override { return "WindowStore"; }

 private:
  void RefreshButtons();
  void ShowSkinTitle();
  void StoreMoney();
  void ShowMoney(const char* format);
  int rewardHandler_ = 0;
};

}  // namespace acorn
