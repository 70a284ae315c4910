/*
 * Drives items, ice acorns, golden acorns and snow heaps through their life cycle in real scenes.
 * A typical test loads a scene, adds an item by hand, steps enough frames for it to settle in
 * IDLE, then eats, picks, drops or buries it and checks its state after a counted wait. Setting
 * spawnChance to 1 takes luck out of the respawn roll, so that timing, distance and season alone
 * decide the outcome. The save tests instead work on the scene's own items through ItemManager.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GameFixture.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "player/GroundRescue.h"
#include "services/GPScript.h"
#include "world/GoldCorn.h"
#include "world/IceCornScript.h"
#include "world/ItemManager.h"
#include "world/ItemScript.h"
#include "world/SeasonManager.h"
#include "world/SnowHeapScript.h"

namespace acorn::testing {

// Fixture that builds bare items and moves the player. Its helpers reach through player(), so a
// scene must be loaded before they are used.
class ItemTest : public GameFixture {
 protected:
  // Position is set in world space, so the item's home does not depend on where the parent stands.
  // The kind and food flag are filled in before any frame is stepped.
  ItemScript& MakeItem(platform::GameObject& parent, ItemResource kind, glm::vec3 at) {
    platform::GameObject& object = parent.CreateChild("item");
    object.transform().SetPosition(at);
    object.CreateChild("mesh").AddComponent<platform::MeshRenderer>();
    auto& box = object.AddComponent<platform::BoxCollider>();
    box.SetIsTrigger(true);
    auto& item = object.AddComponent<ItemScript>();
    item.itemId = kind;
    item.isFood = ToInt(kind) < 10 || kind == ItemResource::BAD_FOOD;
    return item;
  }
  ItemScript& MakeItem(ItemResource kind, glm::vec3 at = {2, 0, 0}) {
    return MakeItem(*player().slotToDrop, kind, at);
  }
  // Counts 60 frames to a second. Adding 0.5 rounds to the nearest frame, so a product just under
  // a whole number does not lose one: 9.5 s gives 570.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Staged spots lie off the terrain or under it: the ground rescue would move the squirrel.
  void MovePlayer(glm::vec3 to) {
    // Nothing here turns the rescue back on, so it stays off for later moves in the same test.
    if (auto* rescue = player().squirrel->GetComponent<GroundRescue>()) rescue->SetEnabled(false);
    player().squirrel->transform().SetPosition(to);
  }
};

TEST_F(ItemTest, RollOddsFollowTheSkinBonusOfTheItemsKind) {
  LoadScene("Main");
  player().foodChanceInc = 0.05f;
  player().branchChanceInc = 0.2f;
  struct Case {
    ItemResource kind;
    float expected;
  };
  // Each expected chance is 0.5 plus one bonus: 0.5 + 0.05 for berry and corn, 0.5 + 0.2 for
  // branch. BAD_FOOD takes the branch bonus even though MakeItem marks it as food.
  for (Case c : {Case{ItemResource::BERRY, 0.55f}, Case{ItemResource::CORN, 0.55f},
                 Case{ItemResource::BAD_FOOD, 0.7f}, Case{ItemResource::BRANCH, 0.7f}}) {
    ItemScript& item = MakeItem(c.kind);
    EXPECT_FLOAT_EQ(item.RollChance(), c.expected) << ToInt(c.kind);
  }
}

TEST_F(ItemTest, AnEatenItemShrinksThenWaitsItsIntervalBeforeASureRoll) {
  LoadScene("Main");
  ItemScript& item = MakeItem(ItemResource::BERRY);
  item.spawnChance = 1.0f;  // a chance that reaches 1 always succeeds
  Seconds(2.0f);
  ASSERT_EQ(item.state, ItemState::IDLE);
  EXPECT_TRUE(item.collider->enabled());
  item.Respawn(false);
  // The flag drops at once, before any frame runs; DISABLED comes only after the shrinking.
  EXPECT_FALSE(item.isExisted);
  Seconds(0.5f);
  EXPECT_EQ(item.state, ItemState::DISABLED);
  EXPECT_FALSE(item.meshRenderer->enabled());
  EXPECT_FALSE(item.collider->enabled());
  Seconds(9.5f);  // 10 s after the eating: not yet
  EXPECT_EQ(item.state, ItemState::DISABLED);
  // 11.5 s after the eating, which leaves room for the growing as well as the wait.
  Seconds(1.5f);
  EXPECT_EQ(item.state, ItemState::IDLE);
  EXPECT_NEAR(item.transform().localScale().x, 1.0f, 0.05f);
}

TEST_F(ItemTest, ShrinkingAndGrowingTakeAFifthOfASecondAtAnyFrameRate) {
  for (float fps : {30.0f, 60.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    Boot();
    LoadScene("Main");
    ItemScript& item = MakeItem(ItemResource::BERRY);
    item.spawnChance = 1.0f;
    const float frame = 1.0f / fps;
    auto timeUntil = [&](const std::function<bool()>& done) {
      float t = 0.0f;
      // The 30 s limit turns a state that never arrives into a failed check instead of an endless
      // loop.
      while (!done() && t < 30.0f) {
        world->Step(frame);
        t += frame;
      }
      return t;
    };
    Frames(2);  // started: shown, shrinking away, then back once its roll succeeds
    timeUntil([&] { return item.state == ItemState::IDLE; });
    ASSERT_EQ(item.state, ItemState::IDLE);
    ASSERT_TRUE(item.meshRenderer);
    item.Respawn(false);
    // Time is measured in whole frames, so the tolerance scales with them: 0.05 s at 30 fps, about
    // 0.01 s at 144.
    EXPECT_NEAR(timeUntil([&] { return !item.meshRenderer->enabled(); }), 0.2f, 1.5f * frame);
    // Uses up the wait, so that the next measurement covers the growing alone.
    timeUntil([&] { return item.state == ItemState::SPAWNING; });
    EXPECT_NEAR(timeUntil([&] { return item.state == ItemState::IDLE; }), 0.2f, 1.5f * frame);
    EXPECT_FLOAT_EQ(item.transform().localScale().x, item.baseScale);
  }
}

TEST_F(ItemTest, EatingAgainWhileItWaitsNeverStartsASecondRoller) {
  LoadScene("Main");
  ItemScript& item = MakeItem(ItemResource::BERRY);
  item.spawnChance = 1.0f;
  Seconds(2.0f);
  item.Respawn(false);
  Seconds(5.0f);
  item.Respawn(false);  // the older wait must not bring it back 5 s early
  // Now 11 s after the first eating but only 6 s after the second.
  Seconds(6.0f);
  EXPECT_EQ(item.state, ItemState::DISABLED);
  Seconds(5.0f);
  EXPECT_EQ(item.state, ItemState::IDLE);
}

TEST_F(ItemTest, NothingComesBackWhileThePlayerIsFarFromHome) {
  LoadScene("Main");
  ItemScript& item = MakeItem(ItemResource::MUSHROOM);
  item.spawnChance = 1.0f;
  Seconds(2.0f);
  item.Respawn(false);
  MovePlayer({300, 0, 0});
  // Twice the usual wait of about 10 s, so distance is what holds the item back.
  Seconds(20.0f);
  EXPECT_EQ(item.state, ItemState::DISABLED);
  MovePlayer({0, 0, 0});
  // Too short for a fresh wait: the interval already served while away must count.
  Seconds(2.0f);
  EXPECT_EQ(item.state, ItemState::IDLE);
}

TEST_F(ItemTest, ADroppedItemGoesHomeOnlyOnceThePlayerIsFar) {
  LoadScene("Main");
  ItemScript& item = MakeItem(ItemResource::CORN, {5, 0, 0});
  item.spawnChance = 1.0f;
  Seconds(2.0f);
  ASSERT_EQ(item.state, ItemState::IDLE);
  item.Pick();
  EXPECT_EQ(item.gameObject().parent(), player().slotToPick.get());
  // Moved while still carrying, so the item is dropped at x = 60, 55 from its home at x = 5.
  MovePlayer({60, 0, 0});
  item.Drop();
  Seconds(3.0f);
  EXPECT_EQ(item.state, ItemState::IDLE);
  EXPECT_NEAR(item.transform().position().x, 60.0f, 0.2f);
  MovePlayer({190, 0, 0});  // more than 120 from the dropped item
  Seconds(2.0f);
  // Checks only that it has left IDLE, since it may be shrinking or already gone.
  EXPECT_NE(item.state, ItemState::IDLE);
  MovePlayer({0, 0, 0});
  Seconds(3.0f);
  EXPECT_EQ(item.state, ItemState::IDLE);
  EXPECT_NEAR(item.transform().position().x, 5.0f, 0.01f);  // home, not the drop place
}

TEST_F(ItemTest, WinterFoodEatenStaysGoneWhileBranchesComeBack) {
  LoadScene("Winter");
  ItemScript& berry = MakeItem(ItemResource::BERRY);
  ItemScript& branch = MakeItem(ItemResource::BRANCH, {3, 0, 0});
  berry.spawnChance = branch.spawnChance = 1.0f;
  Seconds(2.0f);
  berry.Respawn(false);
  branch.Respawn(false);
  // Long enough for an ordinary respawn; the branch proves that, so the berry's absence is due to
  // its kind.
  Seconds(15.0f);
  EXPECT_EQ(berry.state, ItemState::DISABLED);
  EXPECT_EQ(branch.state, ItemState::IDLE);
}

TEST_F(ItemTest, ASavedItemRecordOfAnotherLengthStillFinishesTheLoad) {
  LoadScene("Winter");
  ItemManager& im = *Managers::itemManager;
  ItemManager::SaveDataClass record;
  record.isItemExists = std::vector<bool>{false};  // saved by a forest with one item
  record.isIceCornPicked = std::vector<bool>(50, true);
  im.LoadData(record);
  // Cleared so that the check below proves this Load call set it.
  im.dataLoadComplete = false;
  im.Load(world->activeScene());
  size_t inScene = im.items.size();
  ASSERT_GT(inScene, 2u);
  EXPECT_TRUE(im.dataLoadComplete);
  EXPECT_FALSE(im.items[0]->isExisted);
  // Items past the end of the record keep existing.
  EXPECT_TRUE(im.items[1]->isExisted);
  EXPECT_TRUE(Logged("Item record has 1 items, the scene " + std::to_string(inScene) +
                     ": the first 1 are restored"));
  // The opposite mismatch: 50 saved entries for fewer ice acorns, with the surplus ignored.
  for (auto& corn : im.iceCorns)
    EXPECT_TRUE(corn->isPicked);
}

TEST_F(ItemTest, WinterItemsAndIceAcornsKeepTheirStateAcrossARestart) {
  LoadScene("Winter");
  ItemManager& im = *Managers::itemManager;
  Seconds(2.0f);
  ASSERT_GT(im.items.size(), 1u);
  ASSERT_EQ(im.iceCorns.size(), 20u);
  // An item a player can take: one under a snow heap is out of the scene until it is dug up.
  size_t taken = 1;
  // Starts at 1 so that item 0 stays untouched as the control after the restart.
  while (taken < im.items.size() && !im.items[taken]->gameObject().activeInHierarchy())
    ++taken;
  ASSERT_LT(taken, im.items.size());
  im.items[taken]->Respawn(false);
  im.iceCorns[3]->isPicked = true;
  // The test calls no save itself; the changes must be stored by this pause or the restart after
  // it.
  world->SetApplicationPaused(true);
  Restart();
  LoadScene("Winter");
  ItemManager& again = *Managers::itemManager;
  EXPECT_FALSE(again.items[taken]->isExisted);
  EXPECT_TRUE(again.items[0]->isExisted);
  EXPECT_TRUE(again.iceCorns[3]->isPicked);
  Restart();
  // Stops at the menu without entering Winter, so the count of one has to come from saved data.
  ASSERT_TRUE(RunUntilScene("Menu"));
  EXPECT_EQ(Managers::itemManager->curIceCorns, 1);
}

TEST_F(ItemTest, GoldenAcornsShowOnlyWhenSignedInAndBelowThirty) {
  struct Case {
    bool signedIn;
    int found;
    bool shown;
  };
  for (Case c : {Case{true, 0, true}, Case{false, 0, false}, Case{true, 30, false}}) {
    Boot();
    ASSERT_TRUE(RunUntilScene("Menu"));
    // Both values are set in the menu, before Main loads and its golden acorns are set up.
    player().gpScript->authenticated = c.signedIn;
    player().curGoldCorns = c.found;
    world->LoadSceneAsync("Main");
    ASSERT_TRUE(RunUntilScene("Main"));
    ASSERT_FALSE(player().goldCorns.empty());
    EXPECT_EQ(player().goldCorns[0]->gameObject().activeSelf(), c.shown)
        << c.signedIn << " " << c.found;
  }
}

TEST_F(ItemTest, ADugHeapLeavesItsBerryLyingThereCollectible) {
  LoadScene("Winter");
  platform::GameObject& group = player().slotToDrop->CreateChild("buried");
  // The berry and the heap are siblings under one group, so the heap can vanish without taking the
  // berry along.
  ItemScript& berry = MakeItem(group, ItemResource::BERRY, {4, 0, 0});
  berry.isBurried = true;
  platform::GameObject& heapObject = group.CreateChild("heap");
  heapObject.AddComponent<platform::MeshRenderer>();
  heapObject.AddComponent<platform::BoxCollider>().SetIsTrigger(true);
  auto& heap = heapObject.AddComponent<SnowHeapScript>();
  Frames(30);
  EXPECT_FALSE(berry.gameObject().activeSelf());
  EXPECT_TRUE(heap._mesh->enabled());
  heap.Deactivate();
  Seconds(3.0f);
  EXPECT_TRUE(berry.gameObject().activeSelf());
  // spawnChance was left at its default here, so the dug-up berry must appear without depending on
  // a sure roll.
  EXPECT_EQ(berry.state, ItemState::IDLE);
  EXPECT_EQ(world->Find("heap"), nullptr);
}

}  // namespace acorn::testing
