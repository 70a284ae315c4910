/*
 * Checks buying, choosing and wearing skins in the store, and the advert that pays money.
 * Ownership is a preference stored under the skin's name, so several tests write it directly to
 * skip the purchase. The skin on display, curSkinShowed, and the one worn, curSkinSelected, are
 * separate: paging changes the first, the select button the second. Money checks compare the
 * player's balance with the StartMoney preference, and purchases are tried both in the menu and in
 * a play scene, where houses hold corn.
 */
#include <gtest/gtest.h>

#include "WindowsFixture.h"
#include "core/LanguageScript.h"
#include "services/ServiceHub.h"
#include "ui/SponsorScreen.h"
#include "world/House.h"

namespace acorn::testing {

namespace {

class WindowStoreTest : public WindowsFixture {
 protected:
  WindowStore& store() { return *wm().windowStore; }

  int Pref(const std::string& key) { return world->prefs().GetInt(key, 0); }
  void OpenStore() {
    ASSERT_TRUE(RunUntilScene("Menu"));
    Frames(1);
    ASSERT_TRUE(Press("WindowMenu.SkinsButton"));
    Frames(1);
  }
  // Pages forward until the skin is on display, relying on the wrap from 8 to 0 to reach lower
  // numbers. The store must be open and the number must be from 0 to 8, because no other value
  // would end the loop.
  void ShowSkin(int skin) {
    while (store().curSkinShowed != skin)
      ASSERT_TRUE(Press("WindowStore.NextSkinButton"));
    Frames(1);
  }
};

TEST_F(WindowStoreTest, AFreshInstallOwnsThreeSkinsAndWearsTheOrdinarySquirrel) {
  OpenStore();
  for (int skin = 0; skin < WindowStore::kSkinCount; ++skin) {
    // Skins 0, 1 and 7 come with a new game, so the tests below use 3 for a purchase and 6 for a
    // skin that first has to be granted.
    bool owned = skin == 0 || skin == 1 || skin == 7;
    EXPECT_EQ(store().Owned(skin), owned) << skin;
  }
  EXPECT_EQ(store().curSkinSelected, 7);
  ShowSkin(2);
  EXPECT_TRUE(Pressable("WindowStore.SkinCornBuyButton"));
  EXPECT_FALSE(Pressable("WindowStore.SkinSelectButton"));
  ShowSkin(7);
  EXPECT_FALSE(Pressable("WindowStore.SkinCornBuyButton"));
  EXPECT_FALSE(Pressable("WindowStore.SkinSelectButton")) << "the worn skin is not selectable";
  EXPECT_EQ(canvas().Text(store().skinSelectLabel), "已选择");
  ShowSkin(0);
  EXPECT_TRUE(Pressable("WindowStore.SkinSelectButton"));
  EXPECT_EQ(canvas().Text(store().skinSelectLabel), "选择");
}

TEST_F(WindowStoreTest, PagingWrapsAroundBothEnds) {
  OpenStore();
  ASSERT_EQ(store().curSkinShowed, 0);
  // Both arrows share one handler name, and the second in the list goes back: from 0 it lands on
  // 8, the last of the nine skins.
  ASSERT_TRUE(Press("WindowStore.NextSkinButton#2"));  // back
  EXPECT_EQ(store().curSkinShowed, 8);
  ASSERT_TRUE(Press("WindowStore.NextSkinButton"));
  EXPECT_EQ(store().curSkinShowed, 0);
}

TEST_F(WindowStoreTest, BuyingNeedsFiveHundredAndSpendsTheCornPriceToo) {
  struct Case {
    int money;
    bool bought;
  };
  for (const Case& c : {Case{499, false}, Case{500, true}, Case{1200, true}}) {
    SCOPED_TRACE(c.money);
    // Starts again for each amount, so a skin 3 bought in the previous round is not already owned.
    Boot();
    OpenStore();
    // ChangeMoney adds to the balance, so the difference is passed to arrive at exactly the amount
    // of the case.
    player().ChangeMoney(c.money - player().Money);
    ShowSkin(3);
    ASSERT_TRUE(Press("WindowStore.SkinCornBuyButton"));
    EXPECT_EQ(store().Owned(3), c.bought);
    EXPECT_EQ(Shown(store().TipPanel), !c.bought);
    // In the menu the purchase takes 500 and nothing more: 500 leaves 0 and 1200 leaves 700. With
    // 499 the balance stays, and the tip panel opens.
    EXPECT_EQ(player().Money, c.bought ? c.money - 500 : c.money);
    EXPECT_EQ(Pref("StartMoney"), player().Money);
    EXPECT_EQ(store().curSkinSelected, 7) << "a purchase does not select the skin";
    if (c.bought) {
      Frames(1);
      EXPECT_TRUE(Pressable("WindowStore.SkinSelectButton"));
      ASSERT_TRUE(Press("WindowStore.SkinSelectButton"));
      EXPECT_EQ(store().curSkinSelected, 3);
    }
  }
}

TEST_F(WindowStoreTest, ThePurchaseSpendsTheCornPriceFromTheHousesInAPlayScene) {
  PlayFromMenu();
  ASSERT_TRUE(Press("WindowLoading.BackClose"));
  ASSERT_FALSE(player().houses.empty());
  for (auto& h : player().houses)
    h->curFood = 100;
  // The total includes the corn in the houses, so it has to be recomputed after they are filled
  // and before the balance is noted.
  player().UpdateTotalCorn();
  int before = player().Money;
  ASSERT_GE(before, 500);
  // Set before Open, so the store comes up on skin 3 without any paging.
  store().curSkinShowed = 3;
  store().Open(nullptr);
  Frames(1);
  ASSERT_TRUE(Press("WindowStore.SkinCornBuyButton"));
  int food = 0;
  for (auto& h : player().houses)
    food += h->curFood;
  // The starting 500 is 100 in each of five houses, so a different number of houses in the scene
  // would change this figure.
  EXPECT_EQ(food, 500 - store().skinCornPrices[3]);
  EXPECT_TRUE(store().Owned(3));
  // The corn spent from the houses is taken off the money when the total is recomputed.
  EXPECT_EQ(player().Money, before - store().skinCornPrices[3] - 500);
}

TEST_F(WindowStoreTest, SelectingInAPlaySceneWearsTheSkinAtOnce) {
  PlayFromMenu();
  world->prefs().SetInt(store().skinNames[6], 1);
  int health = player().maxHealth;
  store().curSkinShowed = 6;
  store().Open(nullptr);
  Frames(1);
  // PlayFromMenu leaves the loading screen up; it is closed here with the store already open,
  // before the store's own button is pressed.
  ASSERT_TRUE(Press("WindowLoading.BackClose"));
  ASSERT_TRUE(Press("WindowStore.SkinSelectButton"));
  EXPECT_EQ(store().curSkinSelected, 6);
  // Wearing the skin raises the maximum health at once by its bonus. The menu test below makes the
  // same choice and expects the health to stay as it was.
  EXPECT_EQ(player().maxHealth, health + store().cyborg_healthInc);
}

TEST_F(WindowStoreTest, SelectingInTheMenuOnlyChangesTheChoice) {
  OpenStore();
  int health = player().maxHealth;
  world->prefs().SetInt(store().skinNames[6], 1);
  ShowSkin(6);
  ASSERT_TRUE(Press("WindowStore.SkinSelectButton"));
  EXPECT_EQ(store().curSkinSelected, 6);
  EXPECT_EQ(player().maxHealth, health);
}

// The worn skin reads as selected: a green face with a tick, the "selected" label, no press;
// any other owned skin offers the amber "select". In every language.
TEST_F(WindowStoreTest, TheWornSkinReadsAsSelectedAndTheOthersAsSelectable) {
  OpenStore();
  world->prefs().SetInt(store().skinNames[6], 1);
  // Runs a frame first, so the button has followed the latest page, choice or language, then
  // checks everything that tells the two states apart.
  const auto expectSelected = [&](bool selected, int language) {
    Frames(1);
    const platform::ui::WidgetId button = store().skinSelectButton;
    EXPECT_TRUE(canvas().ActiveInHierarchy(button));
    EXPECT_EQ(canvas().Interactable(button), !selected);
    EXPECT_EQ(canvas().Text(store().skinSelectLabel),
              selected ? LanguageScript::Ui(language, UiText::Selected)
                       : LanguageScript::Window(language, WindowText::Select));
    EXPECT_EQ(canvas().SpriteName(canvas().Sprite(button)),
              selected ? store().selectedFrame : store().selectFrame);
    EXPECT_EQ(canvas().ActiveSelf(store().selectedMark), selected);
  };
  // If both states used the same frame, the sprite checks could not tell them apart.
  ASSERT_NE(store().selectFrame, store().selectedFrame);
  for (int language = 0; language < LanguageScript::kLanguageCount; ++language) {
    SCOPED_TRACE(language);
    wm().windowSettings->ChangeLanguageButton(language);
    ShowSkin(6);
    // Every round begins and ends with skin 7 worn, so skin 6 is offered for selection again in
    // the next language.
    expectSelected(store().curSkinSelected == 6, language);
    ASSERT_TRUE(Press("WindowStore.SkinSelectButton"));
    expectSelected(true, language);
    ShowSkin(7);
    expectSelected(false, language);
    ASSERT_TRUE(Press("WindowStore.SkinSelectButton"));
    expectSelected(true, language);
  }
}

TEST_F(WindowStoreTest, TheMoneyAdvertPaysOnlyWhenWatchedToTheEndAndOnlyForItsKey) {
  OpenStore();
  auto& package = *ServiceHub::Of(*world)->package;
  // Runs until the advert is gone, with a limit of 360 frames so that one that never ends cannot
  // hang the test.
  auto watch = [&] {
    for (int i = 0; i < 6 * 60 && package.sponsor(); ++i)
      Frames(1);
  };
  int before = player().Money;
  ASSERT_TRUE(Press("WindowStore.AddMoney"));
  ASSERT_TRUE(package.sponsor().has_value()) << "the sponsor screen shows the video";
  Frames(1);
  EXPECT_TRUE(world->FindObjectOfType<SponsorScreen>(true)->IsShown());
  Frames(4 * 60);
  EXPECT_EQ(player().Money, before) << "nothing before the countdown ends";
  watch();
  EXPECT_EQ(player().Money, before + 500);
  EXPECT_EQ(Pref("StartMoney"), before + 500);
  // Closed early: nothing.
  Frames(2);
  ASSERT_TRUE(Press("WindowStore.AddMoney"));
  Frames(2 * 60);
  // Closed after 120 frames, before the countdown is over. The 360 frames that follow would bring
  // out a reward that was only delayed.
  ASSERT_TRUE(Press("SponsorScreen.BackClose"));
  EXPECT_FALSE(package.sponsor().has_value());
  Frames(6 * 60);
  EXPECT_EQ(player().Money, before + 500);
  // Rewards of other adverts (the treasure box, any other key) grant no money here.
  for (const char* key : {"aii_other_reward", "", "AII_RHKNQ434", "aii_Rhknq434 "}) {
    package.ShowRewardedVideo({key});
    watch();
    EXPECT_EQ(player().Money, before + 500) << key;
  }
  // Calls the store's reward handler directly, so the store itself must refuse a foreign key,
  // whatever the advert service passes on.
  store().OnReward("some_other_key");
  EXPECT_EQ(player().Money, before + 500);
  package.ShowRewardedVideo({"aii_Rhknq434"});
  watch();
  EXPECT_EQ(player().Money, before + 1000) << "each completed money advert adds exactly 500";
  EXPECT_EQ(store().key_Money, "aii_Rhknq434");
}

}  // namespace

}  // namespace acorn::testing
