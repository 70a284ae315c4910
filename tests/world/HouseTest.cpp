/*
 * Checks how a house takes in food and branches, feeds the player, wears out its nest and shows
 * the family, and how trigger zones offer the special button. The fixture builds a house by hand,
 * makes it the player's current one and gives the squirrel a body the zones can notice. Tests then
 * either call the house's methods directly or move the squirrel and let frames pass. Results are
 * read back from the player, the house and ZoneLink, whose static state is shared by everything in
 * the process. It is therefore reset around each scene load, and quest event counts start from
 * zero.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GameFixture.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "player/GroundRescue.h"
#include "player/PlayerScript.h"
#include "services/GPScript.h"
#include "world/ExploreRegion.h"
#include "world/House.h"
#include "world/HouseExitScript.h"
#include "world/ItemScript.h"
#include "world/NestScript.h"
#include "world/SnowHeapScript.h"
#include "world/WaterScript.h"
#include "world/ZoneLink.h"

namespace acorn::testing {

// A house of its own, away from the forest's, with a heap, a nest and a mate at home.
class HouseTest : public GameFixture {
 protected:
  // ZoneLink is reached through static calls and does not belong to the world, so a button or
  // event left by an earlier test would otherwise still be there.
  void SetUp() override {
    GameFixture::SetUp();
    ZoneLink::Reset();
  }

  // The second reset has to follow LoadScene(), so that nothing the scene did while loading counts
  // as the test's own offer or quest event. MakeBody() comes after the load because it works on
  // the loaded scene's squirrel. Tests that loop over cases call Boot() first, so each case gets a
  // new player.
  void LoadWith(const std::string& scene) {
    LoadScene(scene);
    ZoneLink::Reset();
    GiveSoundsClips();
    MakeBody();
  }

  // The squirrel's body: a moving capsule, as the player's controller is.
  void MakeBody() {
    platform::GameObject& squirrel = *player().squirrel;
    // A squirrel that already has a collider on itself or a child keeps it, as a second capsule
    // would be another body entering and leaving the same zones.
    if (squirrel.GetComponentInChildren<platform::Collider>()) return;
    platform::GameObject* body = squirrel.FindChild("PlayerBody");
    auto& capsule = (body ? *body : squirrel).AddComponent<platform::CapsuleCollider>(0.3f, 1.0f);
    capsule.MarkMoving();
  }

  // Leaves the player inside this house with player().house pointing at it. Tests of the entrance
  // or of the outdoors must clear insideHouse themselves. The heap, the nest's mesh, the mate and
  // the child all start hidden, so whatever a test later finds visible was shown by the code under
  // test.
  House& MakeHouse(glm::vec3 at = {50, 0, 50}) {
    platform::GameObject& object = world->Create("TestHouse");
    object.transform().SetPosition(at);
    object.AddComponent<platform::BoxCollider>(glm::vec3(2.0f)).SetIsTrigger(true);
    House& house = object.AddComponent<House>();
    house.houseId = 42;
    platform::GameObject& heap = object.CreateChild("FoodHeap");
    // The heap starts on the fixture's shared material, which lets a test see whether resizing one
    // heap changes the look of others.
    heap.AddComponent<platform::MeshRenderer>(nullptr, heapLook);
    heap.SetActive(false);
    house.foodHeapObj = &heap;
    platform::GameObject& nest = object.CreateChild("Nest");
    house.nestObj = &nest;
    house.nestMesh = &nest.AddComponent<platform::MeshRenderer>();
    house.nestMesh->SetEnabled(false);
    house.wifeObj = &object.CreateChild("Wife");
    house.kidObj = &object.CreateChild("Kid");
    house.wifeObj->SetActive(false);
    house.kidObj->SetActive(false);
    player().house = &house;
    player().insideHouse = true;
    return house;
  }

  // Puts an item straight into the player's hands without the pick button: the script's picked
  // flag and object are set by hand, then the item itself is told. A frame passes first, so the
  // item has been through an update before Pick().
  ItemScript& Carry(ItemResource kind, int points, int quality) {
    platform::GameObject& object = player().slotToDrop->CreateChild("item");
    object.CreateChild("mesh").AddComponent<platform::MeshRenderer>();
    object.AddComponent<platform::BoxCollider>().SetIsTrigger(true);
    auto& item = object.AddComponent<ItemScript>();
    item.itemId = kind;
    // Everything but a branch is flagged as food, BAD_FOOD included, so this flag does not tell
    // good food from bad.
    item.isFood = kind != ItemResource::BRANCH;
    item.points = points;
    item.quality = quality;
    Frames(1);
    PlayerScript& script = *player().playerScript;
    script.picked = true;
    script.pickedItemObj = &object;
    item.Pick();
    return item;
  }

  // Staged spots may lie under the terrain: the ground rescue would move the squirrel.
  void MovePlayer(glm::vec3 to) {
    if (auto* rescue = player().squirrel->GetComponent<GroundRescue>()) rescue->SetEnabled(false);
    player().squirrel->transform().SetPosition(to);
    // The squirrel jumps to the spot without crossing anything between. The frames give the
    // physics and the zone scripts time to notice the entering or leaving before ZoneLink is read.
    Frames(2);
  }

  // Makes only the trigger; the caller adds the script that decides what the zone offers.
  platform::BoxCollider& Zone(const char* name, glm::vec3 at) {
    platform::GameObject& object = world->Create(name);
    object.transform().SetPosition(at);
    auto& box = object.AddComponent<platform::BoxCollider>(glm::vec3(2.0f));
    box.SetIsTrigger(true);
    return box;
  }

  platform::MaterialRef heapLook = std::make_shared<platform::Material>("FoodHeap");
};

// ---------------------------------------------------------------- storing

TEST_F(HouseTest, StoringWhatIsCarried) {
  // One row is a whole visit: what the house held, what was carried, and what the house, the quest
  // and the item should show afterwards.
  struct Case {
    const char* what;
    ItemResource kind;
    int points, startFood, bonus;
    int food;      // after storing
    bool stored;   // consumed and reported
    int reported;  // the quest amount
  };
  // The house holds 20. In the first row 18 + 10 is cut to 20, yet the quest still hears of the
  // full 10. In the second 12 + 3 gives 15 in store, but the bonus is left out of the reported 12.
  const Case cases[] = {
      {"a berry fills a nearly full house to the brim", ItemResource::BERRY, 10, 18, 0, 20, true,
       10},
      {"the skin's bonus is stored with the food", ItemResource::MUSHROOM, 12, 0, 3, 15, true, 12},
      {"bad food is put down, not stored", ItemResource::BAD_FOOD, 0, 5, 0, 5, false, 0},
  };
  for (const Case& c : cases) {
    Boot();
    LoadWith("Main");
    House& house = MakeHouse();
    house.curFood = c.startFood;
    // Read before the drop, since the checks below are on the gain and not on the total.
    player().foodStoreQualityInc = c.bonus;
    int exp = player().curExp;
    int corn = player().totalCornForGame;
    ItemScript& item = Carry(c.kind, c.points, -15);
    house.ItemDrop();
    EXPECT_EQ(house.curFood, c.food) << c.what;
    const ZoneLink::SentEvent& sent = ZoneLink::LastQuestEvent();
    if (c.stored) {
      EXPECT_EQ(sent.count, 1) << c.what;
      EXPECT_EQ(sent.event, QuestEvent::DROP_IN_HOUSE) << c.what;
      EXPECT_EQ(sent.a, ToInt(c.kind)) << c.what;
      EXPECT_EQ(sent.b, c.reported) << c.what;
      EXPECT_EQ(player().curExp, exp + player().expForCollect) << c.what;
      // The running total takes points and bonus without the house's limit: the berry adds 10
      // though only 2 units fitted, and the mushroom adds 15.
      EXPECT_EQ(player().totalCornForGame, corn + c.points + c.bonus) << c.what;
      EXPECT_EQ(item.state, ItemState::DISABLED) << c.what;
      EXPECT_FALSE(item.isExisted) << c.what;
      EXPECT_EQ(PlayedCount(SoundIndex::COLLECT_SINGLE), 1) << c.what;
      EXPECT_TRUE(house.foodHeapObj->activeSelf()) << c.what;
    } else {
      EXPECT_EQ(sent.count, 0) << c.what;
      EXPECT_EQ(player().curExp, exp) << c.what;
      EXPECT_TRUE(item.isExisted) << c.what;
      // Refused food ends up under slotToDrop with its collider on, still an item in the world and
      // not a used up one.
      EXPECT_EQ(item.gameObject().parent(), player().slotToDrop.get()) << c.what;
      EXPECT_TRUE(item.collider->enabled()) << c.what;
    }
  }
}

// With empty hands ItemDrop() must change neither the store nor the quest.
TEST_F(HouseTest, NothingCarriedStoresNothing) {
  LoadWith("Main");
  House& house = MakeHouse();
  house.curFood = 3;
  house.ItemDrop();
  EXPECT_EQ(house.curFood, 3);
  EXPECT_EQ(ZoneLink::LastQuestEvent().count, 0);
}

// Starts two short of the goal: the first branch makes 19 and must not show the nest, the second
// completes it. Completion turns the count into a nest, so curNest goes back to 0, durability
// starts at 100 and the text changes from a count to a percentage.
TEST_F(HouseTest, TheTwentiethBranchBuildsTheNest) {
  LoadWith("Main");
  House& house = MakeHouse();
  house.curNest = 18;
  Carry(ItemResource::BRANCH, 0, 10);
  house.ItemDrop();
  EXPECT_EQ(ZoneLink::HouseNestText(), "19/20");
  EXPECT_FALSE(house.nestMesh->enabled());
  ItemScript& last = Carry(ItemResource::BRANCH, 0, 10);
  house.ItemDrop();
  EXPECT_EQ(ZoneLink::HouseNestText(), "100%");
  EXPECT_TRUE(house.haveNest);
  EXPECT_EQ(house.curNest, 0);
  EXPECT_EQ(house.nestDurability, 100);
  EXPECT_TRUE(house.nestMesh->enabled());
  EXPECT_EQ(ZoneLink::LastQuestEvent().a, ToInt(ItemResource::BRANCH));
  // The amount matches the quality given to Carry(), as the points are 0 here. For food the
  // reported amount is the points.
  EXPECT_EQ(ZoneLink::LastQuestEvent().b, 10);
  // a branch is consumed where it is, never put down first
  EXPECT_EQ(last.state, ItemState::DISABLED);
}

// While a nest stands, a branch goes into its durability and curNest stays at 0. Starting at 95
// shows that mending ends at 100.
TEST_F(HouseTest, ABranchMendsAWornNestUpToFull) {
  LoadWith("Main");
  House& house = MakeHouse();
  house.haveNest = true;
  house.nestDurability = 95;
  Carry(ItemResource::BRANCH, 0, 10);
  house.ItemDrop();
  EXPECT_EQ(house.nestDurability, 100);
  EXPECT_EQ(house.curNest, 0);
}

// ---------------------------------------------------------------- eating from the heap

TEST_F(HouseTest, HeapPortions) {
  struct Case {
    const char* what;
    int hungry, health, food;
    float multiplier;
    int hungryAfter, healthAfter, foodAfter;
  };
  // A portion is 10 units, or what is left if the heap has less. At 95 hunger a full portion would
  // pass 100, so nothing is eaten; at 80 it gives 90 and takes 10 from the store. Either need is
  // enough: with hunger at 100, health of 70 still rises to 80.
  const Case cases[] = {
      {"not hungry enough for a portion", 95, 100, 20, 1.0f, 95, 100, 20},
      {"a portion of ten", 80, 100, 20, 1.0f, 90, 100, 10},
      {"hurt but not hungry", 100, 70, 20, 1.0f, 100, 80, 10},
      {"the last four units", 80, 100, 4, 1.0f, 84, 100, 0},
      {"an empty heap feeds nobody", 10, 10, 0, 1.0f, 10, 10, 0},
      {"the multiplier of ten shuts the gate for a maximum of 100", 80, 100, 20, 10.0f, 80, 100,
       20},
  };
  for (const Case& c : cases) {
    Boot();
    LoadWith("Main");
    House& house = MakeHouse();
    player().foodFromHeapMultiplier = c.multiplier;
    player().curHungry = c.hungry;
    player().curHealth = c.health;
    house.curFood = c.food;
    // The food was written straight into the field, so the house has to bring its state up to date
    // before anyone eats from it.
    house.HouseStateUpdate();
    house.EatFromHeap();
    EXPECT_EQ(player().curHungry, c.hungryAfter) << c.what;
    EXPECT_EQ(player().curHealth, c.healthAfter) << c.what;
    EXPECT_EQ(house.curFood, c.foodAfter) << c.what;
    const ZoneLink::SentEvent& sent = ZoneLink::LastQuestEvent();
    // Taken from the expected numbers, not from the outcome, so a wrong meal cannot also change
    // which event is expected. A refused meal must send none.
    bool ate = c.food != c.foodAfter;
    EXPECT_EQ(sent.count, ate ? 1 : 0) << c.what;
    if (ate) {
      EXPECT_EQ(sent.event, QuestEvent::FOOD_EATED) << c.what;
      EXPECT_EQ(sent.b, c.food - c.foodAfter) << c.what;
    }
  }
}

// The two ASSERTs show that heap and billboard were visible first; without them, the checks that
// they vanish could pass on things never shown.
TEST_F(HouseTest, AnEmptiedHeapAndItsBillboardDisappear) {
  LoadWith("Main");
  House& house = MakeHouse();
  player().foodFromHeapMultiplier = 1.0f;
  player().curHungry = 50;
  house.curFood = 4;
  house.HouseStateUpdate();
  ASSERT_TRUE(house.foodHeapObj->activeSelf());
  ASSERT_TRUE(player().foodHeapBillboard->activeSelf());
  house.EatFromHeap();
  EXPECT_EQ(house.curFood, 0);
  EXPECT_FALSE(house.foodHeapObj->activeSelf());
  EXPECT_FALSE(player().foodHeapBillboard->activeSelf());
}

// At 10 of 20 units the heap must stand midway between its start and end scale. The tiling is read
// from the renderer's current material, while heapLook must keep its scale of 1.
TEST_F(HouseTest, TheHeapGrowsAndTilesWithTheStoreOnItsOwnMaterial) {
  LoadWith("Main");
  House& house = MakeHouse();
  house.curFood = 10;
  house.HouseStateUpdate();
  // half full: halfway between the heap's two sizes (the forest's own, from the player's tuning)
  float half = (player().foodHeapStartScale + player().foodHeapEndScale) / 2.0f;
  EXPECT_NEAR(house.foodHeapObj->transform().localScale().x, half, 1e-5f);
  auto* renderer = house.foodHeapObj->GetComponent<platform::MeshRenderer>();
  EXPECT_NEAR(renderer->sharedMaterial()->mainTextureScale.x, 0.6f, 1e-5f);
  EXPECT_NEAR(renderer->sharedMaterial()->mainTextureScale.y, 0.6f, 1e-5f);
  EXPECT_FLOAT_EQ(heapLook->mainTextureScale.x, 1.0f);  // the other houses' heaps keep theirs
  EXPECT_EQ(ZoneLink::FoodHeapText(), "10/20");
}

// ---------------------------------------------------------------- the family

TEST_F(HouseTest, TheFamilyHouseNeedsFourFifthsFullForAChild) {
  struct Case {
    int food;
    bool family;
    bool allowed;
  };
  // Four fifths of 20 is 16, so 16 allows a child and 15 does not. A full enough house that is not
  // the family's is refused too. The mate's visibility follows only the family id, whatever the
  // food.
  for (Case c : {Case{16, true, true}, Case{15, true, false}, Case{16, false, false},
                 Case{0, true, false}, Case{20, true, true}}) {
    Boot();
    LoadWith("Main");
    House& house = MakeHouse();
    player().haveWife = true;
    player().familyHouseId = c.family ? house.houseId : house.houseId + 1;
    house.curFood = c.food;
    house.HouseStateUpdate();
    EXPECT_EQ(house.ChildAllowed(), c.allowed) << c.food << " " << c.family;
    EXPECT_EQ(house.wifeObj->activeSelf(), c.family) << c.food << " " << c.family;
  }
}

// The family starts at another id, so the change to this house can only come from the death.
// HouseStateUpdate() is not called here: the damage alone must bring the mate and her billboard
// into view.
TEST_F(HouseTest, DyingWithAMateMakesTheCurrentHouseTheFamilysAndShowsTheMateThere) {
  LoadWith("Main");
  House& house = MakeHouse();
  player().haveWife = true;
  player().familyHouseId = house.houseId + 1;
  player().playerScript->Damage(10000, false);
  EXPECT_EQ(player().familyHouseId, house.houseId);
  EXPECT_TRUE(house.wifeObj->activeSelf());
  EXPECT_TRUE(player().wifeBillboard->activeSelf());
}

// ---------------------------------------------------------------- the nest wears

TEST_F(HouseTest, ANestWearsAwayBySleepsAndVisits) {
  // Wear that reaches or passes zero removes the nest and leaves durability at exactly 0, never
  // below.
  LoadWith("Main");
  House& house = MakeHouse();
  house.haveNest = true;
  house.nestDurability = 15;
  house.curNest = 0;
  house.WearNest(player().houseDurabilityPerSleep);
  EXPECT_FALSE(house.haveNest);
  EXPECT_EQ(house.curNest, 0);
  EXPECT_EQ(house.nestDurability, 0);
  house.HouseStateUpdate();
  EXPECT_FALSE(house.nestMesh->enabled());
  EXPECT_EQ(ZoneLink::HouseNestText(), "0/20");

  // a new nest lasts six sleeps; the seventh uses it up
  house.haveNest = true;
  house.nestDurability = 100;
  // The wear comes from the player's tuning, and of whole numbers only 15 or 16 passes this test.
  // At 15, six sleeps take 100 down to 10 and the seventh finishes it.
  for (int sleep = 1; sleep <= 6; ++sleep) {
    house.WearNest(player().houseDurabilityPerSleep);
    EXPECT_TRUE(house.haveNest) << sleep;
  }
  house.WearNest(player().houseDurabilityPerSleep);
  EXPECT_FALSE(house.haveNest);

  // each visit takes one
  house.haveNest = true;
  house.nestDurability = 2;
  // Cleared so that PlayerEnters() has to set it. The first visit takes durability from 2 to 1,
  // the second to 0, where the nest is lost.
  player().house = nullptr;
  house.PlayerEnters();
  EXPECT_EQ(player().house.get(), &house);
  EXPECT_TRUE(house.playerVisited);
  EXPECT_EQ(house.nestDurability, 1);
  house.PlayerEnters();
  EXPECT_FALSE(house.haveNest);
}

// The house has no nest, so refreshing its state withdraws a sleep offer. The second half guards
// the limit of that rule: an exit offer on the same button must survive.
TEST_F(HouseTest, LosingTheNestHidesTheSleepButton) {
  LoadWith("Main");
  House& house = MakeHouse();
  ZoneLink::ShowSpecialButton(SpecialButtonState::SLEEP);
  house.HouseStateUpdate();
  EXPECT_FALSE(ZoneLink::SpecialButtonShown());
  ZoneLink::ShowSpecialButton(SpecialButtonState::EXIT_HOME);
  house.HouseStateUpdate();
  EXPECT_TRUE(ZoneLink::SpecialButtonShown());
}

// ---------------------------------------------------------------- the zones

TEST_F(HouseTest, TheEntranceZoneOffersTheWayIn) {
  LoadWith("Main");
  House& house = MakeHouse({50, 0, 50});
  player().insideHouse = false;
  // Starts away from the house, so that the next move is a real entry into the zone.
  MovePlayer({0, 0, 0});
  EXPECT_FALSE(ZoneLink::SpecialButtonShown());
  MovePlayer({50, 0, 50});
  EXPECT_TRUE(ZoneLink::SpecialButtonShown());
  EXPECT_EQ(ZoneLink::SpecialState(), SpecialButtonState::ENTER_HOME);
  EXPECT_EQ(ZoneLink::TargetHouse(), &house);
  // Switched on by hand, because leaving the entrance must hide the billboard as well as the
  // button.
  player().foodHeapBillboard->SetActive(true);
  MovePlayer({0, 0, 0});
  EXPECT_FALSE(ZoneLink::SpecialButtonShown());
  EXPECT_FALSE(player().foodHeapBillboard->activeSelf());

  // leaving the entrance because the player went inside keeps the button
  MovePlayer({50, 0, 50});
  player().insideHouse = true;
  MovePlayer({0, 0, 0});
  EXPECT_TRUE(ZoneLink::SpecialButtonShown());
}

// The mouse has the same kind of moving capsule as the squirrel, so only a check of who entered
// can keep the zones quiet. The player is outdoors and thirsty, so neither the house nor the water
// lacks a reason to make its offer.
TEST_F(HouseTest, OtherBodiesDoNotOpenTheZones) {
  LoadWith("Main");
  MakeHouse({50, 0, 50});
  player().insideHouse = false;
  player().thirsty = true;
  Zone("Water", {20, 0, 0}).gameObject().AddComponent<WaterScript>();
  platform::GameObject& mouse = world->Create("Mouse");
  mouse.AddComponent<platform::CapsuleCollider>(0.3f, 1.0f).MarkMoving();
  for (glm::vec3 at : {glm::vec3(50, 0, 50), glm::vec3(20, 0, 0)}) {
    mouse.transform().SetPosition(at);
    Frames(2);
    EXPECT_FALSE(ZoneLink::SpecialButtonShown());
    EXPECT_EQ(ZoneLink::TargetHouse(), nullptr);
  }
}

TEST_F(HouseTest, ZonesOfferTheirActions) {
  struct Case {
    const char* zone;
    bool thirsty;
    int sleep;
    bool shown;
    SpecialButtonState state;
    bool shownAfterLeaving;
  };
  // Inside a house the nest's offer stays when the player steps away from the nest.
  const Case cases[] = {
      {"exit", false, 50, true, SpecialButtonState::EXIT_HOME, false},
      {"nest", false, 50, true, SpecialButtonState::SLEEP, true},
      {"nest", false, 900, false, SpecialButtonState::DISABLE, false},
      {"nest", false, 90, false, SpecialButtonState::DISABLE, false},  // rested: no bed
      {"water", true, 50, true, SpecialButtonState::DRINK, false},
      {"water", false, 50, false, SpecialButtonState::DISABLE, false},
  };
  for (const Case& c : cases) {
    Boot();
    LoadWith("Main");
    player().insideHouse = true;
    player().thirsty = c.thirsty;
    player().curSleep = c.sleep;
    platform::GameObject& zone = Zone(c.zone, {30, 0, 0}).gameObject();
    // A std::string, so that the comparisons below look at the text and not at pointers.
    std::string kind = c.zone;
    if (kind == "exit") zone.AddComponent<HouseExitScript>();
    if (kind == "nest") zone.AddComponent<NestScript>();
    if (kind == "water") zone.AddComponent<WaterScript>();
    MovePlayer({30, 0, 0});
    EXPECT_EQ(ZoneLink::SpecialButtonShown(), c.shown) << kind << " " << c.sleep;
    EXPECT_EQ(ZoneLink::SpecialState(), c.state) << kind;
    MovePlayer({0, 0, 0});
    EXPECT_EQ(ZoneLink::SpecialButtonShown(), c.shownAfterLeaving) << kind << " after leaving";
  }
}

// The counterpart of the indoor nest row in ZonesOfferTheirActions: with insideHouse false,
// stepping away does withdraw the offer, and the billboard goes with it.
TEST_F(HouseTest, LeavingTheNestOutdoorsWithdrawsTheSleepOffer) {
  LoadWith("Main");
  player().insideHouse = false;
  player().curSleep = 50;
  Zone("Nest", {30, 0, 0}).gameObject().AddComponent<NestScript>();
  player().foodHeapBillboard->SetActive(true);
  MovePlayer({30, 0, 0});
  ASSERT_EQ(ZoneLink::SpecialState(), SpecialButtonState::SLEEP);
  MovePlayer({0, 0, 0});
  EXPECT_FALSE(ZoneLink::SpecialButtonShown());
  EXPECT_FALSE(player().foodHeapBillboard->activeSelf());
}

// The squirrel is thirsty, so the water would make its offer if the button were free. The earlier
// offer must outlast both entering and leaving.
TEST_F(HouseTest, ZonesStayingDoNotOverrideAButtonAlreadyShown) {
  LoadWith("Main");
  player().thirsty = true;
  Zone("Water", {30, 0, 0}).gameObject().AddComponent<WaterScript>();
  // (An offer the player's own buttons do not manage, as they do the mate's.)
  ZoneLink::ShowSpecialButton(SpecialButtonState::CHILD_CREATE);
  MovePlayer({30, 0, 0});
  EXPECT_EQ(ZoneLink::SpecialState(), SpecialButtonState::CHILD_CREATE);
  MovePlayer({0, 0, 0});
  EXPECT_TRUE(ZoneLink::SpecialButtonShown());  // leaving water hides only its own offer
}

TEST_F(HouseTest, ASnowHeapOffersDiggingAndForgetsItOnLeaving) {
  LoadWith("Winter");
  platform::GameObject& group = world->Create("HeapGroup");
  platform::GameObject& berry = group.CreateChild("berry");
  berry.AddComponent<ItemScript>();
  platform::GameObject& heapObject = group.CreateChild("heap");
  heapObject.transform().SetPosition({30, 0, 0});
  heapObject.AddComponent<platform::MeshRenderer>();
  heapObject.AddComponent<platform::BoxCollider>(glm::vec3(2.0f)).SetIsTrigger(true);
  auto& heap = heapObject.AddComponent<SnowHeapScript>();
  // The heap is tied to its berry before the squirrel arrives, so it is already active when the
  // zone is entered.
  heap.Activate(berry);
  MovePlayer({30, 0, 0});
  EXPECT_TRUE(ZoneLink::SpecialButtonShown());
  EXPECT_EQ(ZoneLink::SpecialState(), SpecialButtonState::SNOW_HEAP);
  EXPECT_EQ(ZoneLink::SnowHeap(), &heap);
  MovePlayer({0, 0, 0});
  EXPECT_FALSE(ZoneLink::SpecialButtonShown());
  EXPECT_EQ(ZoneLink::SpecialState(), SpecialButtonState::DISABLE);

  // digging hides the offer at once
  MovePlayer({30, 0, 0});
  // No frame runs between this call and the checks, so Deactivate() itself must withdraw the
  // offer, with the squirrel still standing in the zone.
  heap.Deactivate();
  EXPECT_FALSE(ZoneLink::SpecialButtonShown());
  EXPECT_EQ(ZoneLink::SpecialState(), SpecialButtonState::DISABLE);
}

TEST_F(HouseTest, ExploreRegionsExistOnlyForASignedInPlayer) {
  for (bool signedIn : {false, true}) {
    Boot();
    LoadWith("Main");
    // Set before the region is created, so the region finds the sign-in state already decided.
    // After two frames, a region made for a player who is not signed in must no longer be found in
    // the world.
    player().gpScript->authenticated = signedIn;
    world->Create("Region").AddComponent<ExploreRegion>().achieveId = "region";
    Frames(2);
    EXPECT_EQ(world->Find("Region") != nullptr, signedIn) << signedIn;
  }
}

}  // namespace acorn::testing
