/*
 * Checks the bookkeeping of the child: growth through its stages, leaving when grown, saving and
 * loading, the call command, old saves and the state dump. Progress is added to the current stage,
 * and stage and progress together give the scale. Most tests write the family's fields directly,
 * make one call and compare the result. The save test instead goes through a whole pause, restart
 * and load, so the fixture's accessors are called anew after each restart.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameEvent.h"
#include "family/FamilyFixture.h"
#include "family/FamilyState.h"
#include "platform/services/Json.h"
#include "world/House.h"

namespace acorn::testing {

using ChildManagerTest = FamilyFixture;

TEST_F(ChildManagerTest, GrowthByTheNumbers) {
  // Stage 1 needs 100 and stage 2 needs 200. The expected scale is 0.3 + 0.2 x ratio in stage 1
  // and 0.5 + 0.3 x ratio in stage 2: 170 of 200 is 0.85, giving 0.755. The ratio counts as 1 at
  // most, so 300 of 200 gives 0.8.
  struct Case {
    const char* what;
    int stage;
    float progress, add;
    int endStage;
    float endProgress, endScale;
  };
  const Case cases[] = {
      {"a child is born with 1 of 100 at 0.302", 0, 0, 1, 1, 1, 0.302f},
      {"180 at 90 of 100 starts stage 2 with 170 of 200", 1, 90, 180, 2, 170, 0.755f},
      {"stage 1 half way", 1, 25, 25, 1, 50, 0.4f},
      {"at most one stage a call; the rest stays", 1, 0, 400, 2, 300, 0.8f},
      {"a grown child leaves: nothing left, no NaN", 2, 190, 10, 0, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    family().childStage = c.stage;
    family().curStageProgressValue = c.progress;
    // One call moves up one stage at most: 0 + 400 - 100 leaves 300, although that already exceeds
    // the 200 of stage 2. Reaching the limit exactly is enough, as 190 + 10 shows.
    family().AddStageProgress(c.add, false);
    EXPECT_EQ(family().childStage, c.endStage);
    EXPECT_FLOAT_EQ(family().curStageProgressValue, c.endProgress);
    EXPECT_NEAR(family().curScale, c.endScale, 1e-5);
    // At stage 0 there is no amount to divide by, and 0/0 would spread into the scale.
    EXPECT_FALSE(std::isnan(family().StageRatio()));
  }
}

TEST_F(ChildManagerTest, AGrownChildLeavesWithItsScreenAndWithoutItsWish) {
  family().childStage = 2;
  family().curStageProgressValue = 150;
  needs().curNeed = ChildNeed::ATTACK_SNAKE;
  canvas().SetActive(hud().childIconBillboard, true);  // its wish bubble up, as out walking
  // 150 + 60 passes 200, so the child leaves. The second argument is true here, where the screen
  // is expected, and false in the tests that just count.
  family().AddStageProgress(60, true);
  EXPECT_EQ(family().childStage, 0);
  EXPECT_EQ(needs().curNeed, ChildNeed::NONE);
  EXPECT_TRUE(Shown(hud().childGrowScreenBlock));
  EXPECT_TRUE(player().sleeping) << "the screen holds the player until it is closed";
  // Shrinking takes several frames, so the state and the mesh are checked after a second.
  Seconds(1);
  EXPECT_EQ(family().state, ChildState::DISABLED) << "it shrank away";
  EXPECT_FALSE(child().MeshShown());
  EXPECT_FALSE(Shown(hud().childIconBillboard)) << "no wish bubble left where it was";
  // A new child can come after the departure.
  family().AddStageProgress(1, false);
  EXPECT_EQ(family().childStage, 1);
}

// Saved through the managers' file and brought back by the next run, the child sits in the
// family's nest or waits at home for a player who lives elsewhere.
TEST_F(ChildManagerTest, ASavedChildComesBackWithItsStageProgressAndSize) {
  struct Case {
    const char* what;
    int stage;
    float progress;
    bool inFamilyHouse;
    int loadedStage;
    float scale;
    ChildState state;
  };
  const Case cases[] = {
      {"stage 2 at 100 of 200 in the family house", 2, 100, true, 2, 0.65f,
       ChildState::NEST_SITTING},
      {"the player lives in another house", 2, 100, false, 2, 0.65f, ChildState::DISABLED},
      {"a stage-1 child is at least 0.3", 1, 0, true, 1, 0.3f, ChildState::NEST_SITTING},
      {"a stage beyond 2 starts over", 3, 10, true, 0, 0.0f, ChildState::DISABLED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh start for each row, so nothing saved or set by the row before is left in the family.
    Boot();
    EnterForest();
    player().haveWife = true;
    player().house = &house(1);
    // Only the comparison with the player's current house matters: the same id puts the child in
    // the nest, another one leaves it waiting.
    player().familyHouseId = c.inFamilyHouse ? house(1).houseId : house(0).houseId;
    family().childStage = c.stage;
    family().curStageProgressValue = c.progress;
    // Cleared before saving, so the size after loading must be worked out again from stage and
    // progress: 0.5 + 0.3 x 100/200 = 0.65.
    family().curScale = 0.0f;
    // Pausing is what writes the save, so it has to come before the restart.
    world->SetApplicationPaused(true);
    Restart();
    EnterForest();
    EXPECT_EQ(family().childStage, c.loadedStage);
    // With no child left, there is no size, state or mesh to compare.
    if (c.loadedStage == 0) continue;
    EXPECT_FLOAT_EQ(family().curStageProgressValue, c.progress);
    EXPECT_NEAR(family().curScale, c.scale, 1e-5);
    EXPECT_NEAR(child().Size(), c.scale, 1e-5);
    EXPECT_EQ(family().state, c.state);
    // In the nest it is seen; waiting at home it is not.
    EXPECT_EQ(child().MeshShown(), c.state == ChildState::NEST_SITTING);
  }
}

TEST_F(ChildManagerTest, TheCallCommandOnlyBringsAStageTwoChildThatIsAway) {
  struct Case {
    const char* what;
    int stage;
    ChildState state;
    bool inside;
    bool called;
  };
  const Case cases[] = {
      {"at home, the player outside", 2, ChildState::DISABLED, false, true},
      {"the player inside", 2, ChildState::DISABLED, true, false},
      {"before stage 2", 1, ChildState::DISABLED, false, false},
      {"already following", 2, ChildState::FOLLOWING, false, false},
      {"on the player's back", 2, ChildState::BACK_SITTING, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    family().childStage = c.stage;
    family().state = c.state;
    player().insideHouse = c.inside;
    // The count keeps growing over the rows, so each row looks at the difference.
    int before = PlayedCount(SoundIndex::CHILD_CALL);
    world->messenger().Broadcast(GameEvent::CHILD_CALL_BUTTON);
    EXPECT_EQ(PlayedCount(SoundIndex::CHILD_CALL) - before, c.called ? 1 : 0);
    // A refused command must leave the state as it was, not merely stay silent.
    EXPECT_EQ(family().state != c.state, c.called);
  }
}

TEST_F(ChildManagerTest, AnOldSaveWithAChildFlagGetsASmallChild) {
  player().loadedData.emplace();
  player().loadedData->haveKid = true;
  // LoadGame works from the data placed here by hand, so both the data and this flag are set
  // before the call.
  player().haveData = true;
  player().LoadGame();
  EXPECT_EQ(family().childStage, 1);
  EXPECT_FLOAT_EQ(family().curScale, 0.3f);
  // The old flag is used up by the conversion. The child now lives in the stage and progress
  // alone.
  EXPECT_FALSE(player().haveKid);
}

TEST_F(ChildManagerTest, TheStateDumpTellsTheChild) {
  platform::JsonWriter none;
  none.BeginObject();
  WriteChildState(none);
  none.EndObject();
  // At stage 0 the child is written as null and not as an object with zeros.
  EXPECT_EQ(none.str(), "{\"child\": null}");
  family().AddStageProgress(1, false);
  needs().curNeed = ChildNeed::EAT_BERRY;
  needs().isChildThirst = false;
  platform::JsonWriter j;
  j.BeginObject();
  WriteChildState(j);
  j.EndObject();
  const std::string& s = j.str();
  // Looks for single parts, so the order of the fields and further ones do not matter. The 100 is
  // what stage 1 needs.
  for (const char* part : {"\"stage\": 1", "\"state\": \"DISABLED\"", "\"progress\": 1",
                           "\"needed\": 100", "\"need\": \"EAT_BERRY\"", "\"thirsty\": false"})
    EXPECT_NE(s.find(part), std::string::npos) << part << " in " << s;
}

}  // namespace acorn::testing
