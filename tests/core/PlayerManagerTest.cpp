/*
 * Checks levelling, the corn and money balance, skin bonuses and scene references on the player of
 * a running game world that the fixture provides. The tests change the player directly, call one
 * or two operations and compare the resulting numbers. The corn tests set the food of the houses
 * as one list and read it back the same way, so an expected list shows both how much moved and in
 * which order the houses were visited.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "ui/WindowStore.h"
#include "world/House.h"

namespace acorn::testing {

using PlayerManagerTest = GameFixture;

TEST_F(PlayerManagerTest, ExpGainCanClimbSeveralLevelsWithOneSound) {
  LoadScene("Main");
  GiveSoundsClips();
  // The 250 points pay for level 1 (100) and level 2 (115); the remaining 35 count towards the 130
  // that level 3 asks for. Two levels in one call must still give a single sound.
  player().ExpGain(250);
  EXPECT_EQ(player().level, 3);
  EXPECT_EQ(player().curExp, 35);
  EXPECT_EQ(player().maxExp, 130);
  EXPECT_EQ(player().maxHealth, 120);
  EXPECT_EQ(player().curHealth, 70);
  EXPECT_EQ(player().attackDamage, 11);
  EXPECT_EQ(player().totalExp, 250);
  EXPECT_EQ(PlayedCount(SoundIndex::QUEST_COMPLETE), 1);
}

TEST_F(PlayerManagerTest, ExpGainTruncatesTheMultipliedAmountAndNeverLowersTheLevel) {
  struct Case {
    float multiplier;
    int amount;
    int expected;
  };
  // The product is cut off, not rounded: 1.15 x 10 is 11.5 and gives 11, 0.5 x 3 is 1.5 and gives
  // 1. The -5 case may push the experience below zero but must leave level 1 alone.
  for (Case c : {Case{1.15f, 2, 2}, Case{1.15f, 10, 11}, Case{1.0f, -5, -5}, Case{0.5f, 3, 1}}) {
    player().curExp = 0;
    player().totalExp = 0;
    player().level = 1;
    player().expMultiplier = c.multiplier;
    player().ExpGain(c.amount);
    EXPECT_EQ(player().curExp, c.expected) << c.multiplier << " x " << c.amount;
    EXPECT_EQ(player().totalExp, c.expected);
    EXPECT_EQ(player().level, 1);
  }
}

class CornTest : public GameFixture {
 protected:
  // Houses past the end of `food` are emptied, and a `current` of -1 means the player has no
  // current house.
  void SetFood(std::vector<int> food, int current) {
    for (size_t i = 0; i < player().houses.size(); ++i) {
      player().houses[i]->curFood = i < food.size() ? food[i] : 0;
      player().houses[i]->maxFood = 100;
    }
    player().house = current >= 0 ? player().houses[current] : nullptr;
  }
  std::vector<int> Food() {
    std::vector<int> out;
    for (auto& h : player().houses)
      out.push_back(h->curFood);
    return out;
  }
};

TEST_F(CornTest, SpendCornWalksFromTheCurrentHouseThroughTheOthersInOrder) {
  LoadScene("Main");
  struct Case {
    std::vector<int> food;
    int current;
    int spend;
    std::vector<int> expected;
  };
  // In the first case house 1 gives its 20, then the walk restarts at house 0, which gives the
  // other 30 and keeps 10; house 2 is not reached. Without a current house the walk simply begins
  // at house 0.
  for (const Case& c : {
           Case{{40, 20, 40, 0, 0}, 1, 50, {10, 0, 40, 0, 0}},
           Case{{0, 100, 0, 0, 0}, 1, 30, {0, 70, 0, 0, 0}},
           Case{{5, 5, 5, 5, 5}, -1, 12, {0, 0, 3, 5, 5}},
           Case{{5, 5, 0, 0, 0}, 0, 99, {0, 0, 0, 0, 0}},  // what no house covers is dropped
       }) {
    SetFood(c.food, c.current);
    player().SpendCorn(c.spend);
    EXPECT_EQ(Food(), c.expected) << "spend " << c.spend;
  }
}

TEST_F(CornTest, AddCornFillsTheCurrentHouseFirstUpToItsCapacity) {
  LoadScene("Main");
  // House 1 has room for 5 and house 0 for 10, so 15 of the 30 are left for house 2.
  SetFood({90, 95, 0, 0, 0}, 1);
  player().AddCorn(30);
  EXPECT_EQ(Food(), (std::vector<int>{100, 100, 15, 0, 0}));
  EXPECT_EQ(player().totalCornForGame, 30);
}

TEST_F(CornTest, UpdateTotalCornCreditsHouseFoodOnlyOnce) {
  LoadScene("Main");
  player().Money = 1000;
  // The stored number says how much house food is already part of the balance. Starting it at 0
  // makes the full 30 count as new, and the repeated calls below then find no difference to add.
  world->prefs().SetInt(PlayerManager::kCreditedHouseFoodKey, 0);
  SetFood({10, 20, 0, 0, 0}, -1);
  player().UpdateTotalCorn();
  EXPECT_EQ(player().Money, 1030);
  for (int i = 0; i < 5; ++i)
    player().UpdateTotalCorn();
  EXPECT_EQ(player().Money, 1030);
  EXPECT_EQ(world->prefs().GetInt("StartMoney"), 1030);
  // Food eaten from the houses comes off the balance again.
  SetFood({10, 5, 0, 0, 0}, -1);
  // The food fell from 30 to 15, so the same comparison now takes 15 off the balance.
  player().UpdateTotalCorn();
  EXPECT_EQ(player().Money, 1015);
  EXPECT_EQ(player().totalCornAmount, 1015);
}

TEST_F(CornTest, MoneySaturatesInsteadOfOverflowing) {
  player().Money = 2147483000;
  player().AddMoney();
  player().AddMoney();
  EXPECT_EQ(player().Money, 2147483647);
  player().ChangeMoney(-5000000000LL);
  // The sum would be about -2.85 billion, so it stops at the lowest int. That value is written as
  // a subtraction because 2147483648 does not fit in an int literal.
  EXPECT_EQ(player().Money, -2147483647 - 1);
}

TEST_F(PlayerManagerTest, SkinBonusesGoOnAndOffWithTheSkin) {
  LoadScene("Main");
  WindowStore& store = *Managers::windowManager->windowStore;
  EXPECT_EQ(store.curSkinSelected, 7);
  // A skin is taken off before the next goes on, since each removal undoes the bonus its own skin
  // added.
  player().EquipSkin(7, false);
  player().EquipSkin(4, true);
  EXPECT_FALSE(player().beastAggressionEnabled);
  EXPECT_EQ(store.curSkinSelected, 4);
  player().EquipSkin(4, false);
  player().EquipSkin(7, true);
  EXPECT_TRUE(player().beastAggressionEnabled);

  player().EquipSkin(7, false);
  player().EquipSkin(6, true);
  EXPECT_FLOAT_EQ(player().attackMultiplier, 4.0f);
  EXPECT_EQ(player().maxHealth, 200);
  player().EquipSkin(6, false);
  player().EquipSkin(1, true);
  EXPECT_FLOAT_EQ(player().attackMultiplier, 1.0f);
  EXPECT_EQ(player().maxHealth, 100);
  EXPECT_FLOAT_EQ(player().expMultiplier, 1.15f);
  player().Equip(42, 1);  // no such skin: nothing changes
  EXPECT_FLOAT_EQ(player().expMultiplier, 1.15f);
}

TEST_F(PlayerManagerTest, SeasonChangesDoNotStackThePersistentSkinBonus) {
  // Selected before the load, so the scene load itself has to apply the bonus. A later load that
  // applied it on top of the old one would end above 4.
  Managers::windowManager->windowStore->curSkinSelected = 6;
  LoadScene("Main");
  EXPECT_FLOAT_EQ(player().attackMultiplier, 4.0f);
  for (const char* scene : {"Winter", "Main", "Winter"}) {
    world->LoadSceneAsync(scene);
    ASSERT_TRUE(RunUntilScene(scene));
    EXPECT_FLOAT_EQ(player().attackMultiplier, 4.0f) << scene;
  }
}

TEST_F(PlayerManagerTest, SceneReferencesReadNullOnceTheirSceneIsGone) {
  LoadScene("Main");
  platform::Ref<House> oldHouse = player().houses[0];
  player().house = player().houses[2];
  platform::Ref<platform::GameObject> oldWifes = player().wifeObjs;
  world->LoadSceneAsync("Winter");
  ASSERT_TRUE(RunUntilScene("Winter"));
  EXPECT_FALSE(oldHouse);
  EXPECT_FALSE(oldWifes);
  EXPECT_FALSE(player().house);
  EXPECT_FALSE(player().wifeObjs);  // the winter forest has no wild mates
  // and the operations that walk houses and mates still work
  player().ExpGain(500);
  player().SpendCorn(10);
  EXPECT_EQ(player().houses.size(), 5u);
}

}  // namespace acorn::testing
