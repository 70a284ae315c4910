/*
 * Follows a mate through the running game: wild ones appear at level 2, a pointer leads to the
 * nearest, taking one brings the player home, and enough stored food then allows a child. The
 * tests place the squirrel by hand, let some frames or about a second pass for the game to notice,
 * and read the HUD, house and player state. Outdoor tests gain the level first, because the wild
 * mates are inactive until then.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "family/FamilyFixture.h"
#include "family/FamilyHideScript.h"
#include "family/HouseWife.h"
#include "family/NearWifeIcon.h"
#include "family/OutsideWife.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "world/House.h"
#include "world/SeasonManager.h"

namespace acorn::testing {

class MateTest : public FamilyFixture {
 protected:
  // Looked up on every call, so it still finds the right icon after a test boots again or loads
  // another scene.
  NearWifeIcon& icon() { return *world->FindObjectOfType<NearWifeIcon>(true); }
  bool IconShown() { return Shown(icon().img); }

  // Compares every mate's distance to where the squirrel stands now, so the answer can change once
  // the player is moved. On a tie the first one found wins. At least one mate must exist.
  OutsideWife& NearestMate() {
    glm::vec3 from = player().squirrel->transform().position();
    OutsideWife* best = nullptr;
    for (OutsideWife* w : world->FindObjectsOfType<OutsideWife>(true)) {
      if (!best || glm::length(w->transform().position() - from) <
                       glm::length(best->transform().position() - from))
        best = w;
    }
    return *best;
  }

  // The player `ahead` metres in front of the nearest mate's spot, looking `away` from it or
  // toward it.
  void StandFrom(OutsideWife& mate, float distance, bool facing) {
    // The spot lies on the mate's own forward axis. With distance 15 and facing true, the squirrel
    // stands 15 m out along `out` and looks along -out, straight at the mate.
    glm::vec3 at = mate.transform().position();
    glm::vec3 out = mate.transform().forward();
    platform::Transform& t = player().squirrel->transform();
    t.SetPosition(at + out * distance + glm::vec3(0, 0.05f, 0));
    t.SetForward(facing ? -out : out);
  }
};

TEST_F(MateTest, WildMatesAppearWhenTheLevelIsReachedInSummer) {
  ASSERT_TRUE(player().wifeObjs);
  EXPECT_FALSE(player().wifeObjs->activeSelf()) << "level 1 sees no mate";
  Frames(2);
  EXPECT_FALSE(IconShown());
  // These 100 points are what takes a new player to level 2; the other outdoor tests use the same
  // amount without checking the level.
  player().ExpGain(100);
  ASSERT_EQ(player().level, 2);
  EXPECT_TRUE(player().wifeObjs->activeSelf());
  EXPECT_EQ(icon().wildWifes.size(), 5u);
}

TEST_F(MateTest, ThePointerShowsTheNearestMateAheadAndNotTooClose) {
  struct Case {
    const char* what;
    float distance;
    bool facing, inside, haveWife;
    bool shown;
  };
  // Only the first row shows the pointer. Each later row changes a single input of it, so every
  // condition is seen to hide the pointer by itself.
  const Case cases[] = {
      {"ahead, 15 m away", 15, true, false, false, true},
      {"behind the player", 15, false, false, false, false},
      {"within 10 m", 8, true, false, false, false},
      {"the player inside a house", 15, true, true, false, false},
      {"a mate already taken", 15, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new boot keeps rows from affecting each other, but it also means the ground rescue has to
    // be switched off again before the squirrel is placed.
    Boot();
    EnterForest();
    StageByHand();
    player().ExpGain(100);
    StandFrom(NearestMate(), c.distance, c.facing);
    player().insideHouse = c.inside;
    player().haveWife = c.haveWife;
    Seconds(1.2f);
    EXPECT_EQ(IconShown(), c.shown);
  }
}

TEST_F(MateTest, NoPointerOutsideTheSummerForest) {
  player().ExpGain(100);
  Seconds(1.2f);
  Managers::seasonManager->curSeason = Season::WINTER;
  world->LoadSceneAsync("Winter");
  ASSERT_TRUE(RunUntilScene("Winter"));
  Seconds(1.2f);
  EXPECT_FALSE(IconShown());
  // The mates' root object is not in the winter scene at all, so there is nothing to point at.
  EXPECT_EQ(world->Find("wifes"), nullptr);
}

TEST_F(MateTest, TakingAMateIsForGoodAndBringsThePlayerHome) {
  // The house has to come first: taking a mate makes it the family house, and the player is sent
  // there.
  GiveHouse();
  player().ExpGain(100);
  OutsideWife& mate = NearestMate();
  // At 0.6 m the squirrel is close enough for the special button to offer the mate.
  StandFrom(mate, 0.6f, true);
  Frames(3);
  ASSERT_TRUE(script().haveFamilyObj);
  EXPECT_EQ(windows().specialButtonState, SpecialButtonState::FAMILY_CREATE);
  EXPECT_TRUE(ZoneLink::SpecialButtonShown());
  // Footing is set right before the press, with no frame in between that could work it out again.
  Footing();
  script().FamilyCreateButton();
  EXPECT_TRUE(player().haveWife);
  EXPECT_EQ(player().familyHouseId, house(0).houseId);
  Seconds(1.1f);
  EXPECT_EQ(world->Find("wifes"), nullptr) << "every wild mate is gone";
  EXPECT_TRUE(player().insideHouse);
  Seconds(5);
  EXPECT_TRUE(house(0).wifeObj->activeSelf()) << "the mate lives in the family house";
  world->SetApplicationPaused(true);
  // The mate must outlast a restart, and the wild ones must not come back with the newly loaded
  // forest.
  Restart();
  EnterForest();
  EXPECT_TRUE(player().haveWife);
  EXPECT_EQ(world->Find("wifes"), nullptr);
}

TEST_F(MateTest, AChildNeedsTheShareOfStoredFoodAndTakesIt) {
  struct Case {
    int food, maxFood;
    bool born;
    int left;
  };
  // The share is 80% of capacity: 80 of 100 and 16 of 20 are enough, 79 and 15 are not. Only the
  // share is taken, so a full store of 20 keeps 20 - 16 = 4, and a refused child costs nothing.
  const Case cases[] = {{80, 100, true, 0},
                        {79, 100, false, 79},
                        {16, 20, true, 0},
                        {15, 20, false, 15},
                        {20, 20, true, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.food << " of " << c.maxFood);
    Boot();
    EnterForest();
    // The quests' link to the real child is set again after the new boot, as SetUp does.
    RelinkChild();
    FamilyAtHome(c.food, c.maxFood);
    Footing();
    script().ChildCreateButton();
    EXPECT_EQ(family().childStage, c.born ? 1 : 0);
    EXPECT_EQ(house(0).curFood, c.left);
    if (!c.born) continue;
    EXPECT_NEAR(family().curScale, 0.302f, 1e-5);
    Seconds(6);  // the block screen ends and the house tells the child where to be
    EXPECT_EQ(family().state, ChildState::NEST_SITTING);
    EXPECT_TRUE(child().MeshShown());
    Footing();
    script().ChildCreateButton();
    EXPECT_EQ(family().childStage, 1) << "one child at a time";
  }
}

TEST_F(MateTest, TheMateAtHomeOffersTheChildBesideIt) {
  FamilyAtHome(20, 20);
  House& h = house(0);
  ASSERT_TRUE(h.wifeObj->activeSelf());
  EXPECT_TRUE(h.wifeObj->GetComponent<HouseWife>()->enableChild);
  player().squirrel->transform().SetPosition(h.wifeObj->transform().position() +
                                             glm::vec3(0, 0.05f, 0));
  Frames(3);
  EXPECT_EQ(windows().specialButtonState, SpecialButtonState::CHILD_CREATE);
  EXPECT_TRUE(ZoneLink::SpecialButtonShown());
  // 10 of 20 is below the 16 needed. The house is then refreshed by hand, so the mate withdraws
  // the offer without waiting for a frame.
  h.curFood = 10;
  h.HouseStateUpdate();
  EXPECT_FALSE(h.wifeObj->GetComponent<HouseWife>()->enableChild);
}

TEST_F(MateTest, SleepingInAnotherHouseMovesTheFamily) {
  FamilyAtHome();
  // The house the player sleeps in becomes the family house, here house 2 in place of house 0.
  player().house = &house(2);
  script().SleepButton();
  EXPECT_EQ(player().familyHouseId, house(2).houseId);
  // Each house has its own mate figure, so both must refresh: one to hide its figure, the other to
  // show it.
  house(0).HouseStateUpdate();
  house(2).HouseStateUpdate();
  EXPECT_FALSE(house(0).wifeObj->activeSelf());
  EXPECT_TRUE(house(2).wifeObj->activeSelf());
}

TEST_F(MateTest, FarFamilyFiguresHideUntilThePlayerComesBack) {
  player().ExpGain(100);
  OutsideWife& mate = NearestMate();
  Seconds(1.1f);
  ASSERT_TRUE(mate.mesh && mate.mesh->enabled());
  // 5 m beyond the spawn radius hides the mesh, and 3 m from the mate brings it back. Only the
  // mesh is switched, and each move is followed by a little over a second for the game to react.
  player().squirrel->transform().SetPosition(mate.transform().position() +
                                             glm::vec3(0, 0, player().itemSpawnRadius + 5));
  Seconds(1.1f);
  EXPECT_FALSE(mate.mesh->enabled());
  player().squirrel->transform().SetPosition(mate.transform().position() + glm::vec3(3, 0, 0));
  Seconds(1.1f);
  EXPECT_TRUE(mate.mesh->enabled());
}

}  // namespace acorn::testing
