#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "GameFixture.h"
#include "content/ChosenValues.h"
#include "core/SaveFileStore.h"
#include "services/GPScript.h"
#include "ui/WindowStore.h"
#include "world/GoldCorn.h"
#include "world/House.h"

namespace acorn::testing {
namespace {

// What the player carries from one launch of the game to the next: each launch loads the save
// twice, in the menu and in the forest.
class PlayerManagerLaunchTest : public GameFixture {
 protected:
  void NewGame() {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Boot();
    LoadScene("Main");
  }
  // Quits (which saves), starts the program again and plays from the menu into the forest.
  void Launch() {
    Restart();
    LoadScene("Main");
  }
  WindowStore& store() { return *Managers::windowManager->windowStore; }
  void Wear(int skin) {
    player().EquipSkin(store().curSkinSelected, false);
    player().EquipSkin(skin, true);
  }
  int HouseFood() {
    int sum = 0;
    for (auto& h : player().houses)
      sum += h->curFood;
    return sum;
  }
};

TEST_F(PlayerManagerLaunchTest, HealthComesBackTheSameAtEveryLaunch) {
  struct Case {
    int skin;  // 6 doubles the maximum health; 7 is the plain skin
    int levelExp;
    int health;
    int maxHealth;
  };
  const Case cases[] = {
      {7, 0, 50, 100},
      {6, 0, 50, 200},
      {7, 100 + 115 + 130 + 145, 130, 140},  // level 5: 130/140 is 92.86 %
      {6, 100 + 115 + 130 + 145, 131, 240},
      {7, 100 + 115 + 130 + 145, 1, 140},  // a scratch of health is still alive
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "skin " << c.skin << " health " << c.health);
    NewGame();
    player().ExpGain(c.levelExp);
    Wear(c.skin);
    player().curHealth = c.health;
    ASSERT_EQ(player().maxHealth, c.maxHealth);
    // The file holds whole percents: above 100 health not every value has one, so the first
    // load may move by up to half a percent of the maximum; from then on nothing changes.
    int first = 0;
    for (int launch = 1; launch <= 3; ++launch) {
      Launch();
      EXPECT_EQ(player().maxHealth, c.maxHealth) << "launch " << launch;
      if (launch == 1) first = player().curHealth;
      EXPECT_NEAR(player().curHealth, c.health, c.maxHealth / 200.0) << "launch " << launch;
      EXPECT_EQ(player().curHealth, first) << "launch " << launch;
      EXPECT_FALSE(player().isDead);
    }
  }
}

TEST_F(PlayerManagerLaunchTest, StoredFoodStaysInTheBalanceThroughLoadsAndANewSave) {
  NewGame();
  player().houses[0]->curFood = 15;
  player().houses[2]->curFood = 25;
  player().UpdateTotalCorn();
  const int money = player().Money;
  Launch();
  EXPECT_EQ(player().Money, money) << "a forest load neither debits nor credits the food again";
  Frames(1);
  EXPECT_EQ(player().totalCornAmount, money);
  EXPECT_EQ(world->prefs().GetInt(PlayerManager::kCreditedHouseFoodKey, -1), 40);

  // A deleted save takes the houses, not the corns already credited for their food.
  player().ClearSave();
  EXPECT_EQ(world->prefs().GetInt(PlayerManager::kCreditedHouseFoodKey, -1), 0);
  world->prefs().Save();
  Boot();  // no quit: nothing is written over the deleted save
  LoadScene("Main");
  EXPECT_EQ(player().Money, money + HouseFood()) << "the new houses' food is credited afresh";
}

TEST_F(PlayerManagerLaunchTest, SpendingAndAddingInTheMenuStartAtTheCurrentHouseById) {
  NewGame();
  for (auto& h : player().houses) {
    h->curFood = 10;
    h->maxFood = 12;
  }
  player().house = player().houses[2];
  const int current = player().houses[2]->houseId;
  ASSERT_NE(current, 2) << "ids are not positions, or this test shows nothing";
  Restart();
  ASSERT_TRUE(RunUntilScene("Menu"));
  ASSERT_TRUE(player().loadedData && player().loadedData->houses);
  ASSERT_EQ(player().loadedData->lastHouseId, current);
  auto food = [&] {
    std::vector<int> out;
    for (const auto& h : *player().loadedData->houses)
      out.push_back(h.curFood);
    return out;
  };
  player().SpendCorn(4);
  EXPECT_EQ(food(), (std::vector<int>{10, 10, 6, 10, 10}));
  player().AddCorn(7);  // the current house fills up first, the first one takes the rest
  EXPECT_EQ(food(), (std::vector<int>{11, 10, 12, 10, 10}));
}

TEST_F(PlayerManagerLaunchTest, EveryGoldenAcornGetsItsIdAndVisibilityWhateverTheSavedList) {
  struct Case {
    size_t saved;  // entries in the record's list; the first is found
  };
  for (Case c : {Case{1}, Case{static_cast<size_t>(chosen::kGoldCorns) + 3}}) {
    SCOPED_TRACE(c.saved);
    NewGame();
    world->Quit();
    SaveFileStore files(dataDir, nullptr);
    PlayerSaveLoad read = files.LoadPlayer(true);
    ASSERT_TRUE(read.record);
    read.record->goldCornsState = std::vector<bool>(c.saved, false);
    (*read.record->goldCornsState)[0] = true;
    ASSERT_TRUE(files.SavePlayer(*read.record, true));
    Boot();
    ASSERT_TRUE(RunUntilScene("Menu"));
    player().gpScript->authenticated = true;
    LoadScene("Main");
    ASSERT_EQ(player().goldCorns.size(), static_cast<size_t>(chosen::kGoldCorns));
    for (size_t i = 0; i < player().goldCorns.size(); ++i) {
      const GoldCorn& corn = *player().goldCorns[i];
      EXPECT_EQ(corn.cornId, static_cast<int>(i));
      EXPECT_EQ(corn.isPiked, i == 0) << i;
      EXPECT_EQ(corn.gameObject().activeSelf(), i != 0) << i;
    }
  }
}

}  // namespace
}  // namespace acorn::testing
