/*
 * Checks the squirrel's player script in a small stepped world: biting, eating, carrying, dying,
 * body needs, sleep, houses and winter cold. The tests set fields on the player manager and the
 * script, press the script's button methods directly and read the fields back. Frames are run
 * where physics has to notice an object or a timed pause has to end. Tests that count body-state
 * ticks stop the script's routines first and call the tick by hand, so the numbers are exact.
 */
#include "player/PlayerTestWorld.h"

namespace acorn::testing {
namespace {

// Starts each test with the squirrel at the origin and on the ground. A fatal failure in SetUp
// keeps the test body from running, so no bite or sleep is judged while the squirrel is in the air
// by accident.
class PlayerScriptTest : public PlayerTestWorld {
 protected:
  void SetUp() override {
    PlayerTestWorld::SetUp();
    Place({0, 0, 0});
    Frames(2);
    ASSERT_TRUE(move->hitGround);
  }

  // A creature standing in front of the squirrel, inside its bite box.
  BittenBody& Creature() {
    // The box is 0.4 on a side and centred 2.0 ahead, so its near face is 1.8 from the squirrel's
    // origin.
    platform::GameObject& o =
        Solid("Mouse", platform::layers::kCreatures, {0, 0.3f, 2.0f}, {0.4f, 0.4f, 0.4f});
    return o.AddComponent<BittenBody>();
  }

  // The collider is a trigger, so an item never blocks the squirrel; run frames after the call so
  // that the reach sphere can notice it.
  ItemScript& Item(const char* name, ItemResource kind, int quality, const glm::vec3& at) {
    platform::GameObject& o = world->Create(name);
    o.transform().SetPosition(at);
    auto& trigger = o.AddComponent<platform::BoxCollider>(glm::vec3(0.3f));
    trigger.SetIsTrigger(true);
    auto& item = o.AddComponent<ItemScript>();
    item.itemId = kind;
    // Everything but a branch is marked as food, bad food included; what it does to the eater then
    // depends on the quality.
    item.isFood = kind != ItemResource::BRANCH;
    item.quality = quality;
    return item;
  }

  // Asks for both marks of a used-up item, and reads them from the item itself, which the tests
  // still hold right after eating.
  static bool Eaten(const ItemScript& item) {
    return !item.isExisted && item.state == ItemState::DISABLED;
  }

  // Runs the body-state routine's ticks by hand.
  void Ticks(int n) {
    // No world step runs between the ticks, so physics and the clock stand still and only the
    // tick's own counting moves.
    for (int i = 0; i < n; ++i)
      script->BodyStateTick();
  }
};

TEST_F(PlayerScriptTest, HoldingAttackBitesOncePerSecond) {
  BittenBody& mouse = Creature();
  Frames(1);
  script->attackButtonPressed = true;
  // 3.05 / 0.02 is cut to 152 frames, or 3.04 s: room for the third bite, but not for a fourth one
  // second later.
  Frames(static_cast<int>(3.05f / kStep));
  EXPECT_EQ(mouse.bites.size(), 3u);
}

TEST_F(PlayerScriptTest, BiteDamageIsTheAttackTimesTheSkinMultiplier) {
  struct Case {
    int damage;
    float multiplier;
    int bite;
  };
  // The last case gives 10 * 1.15 = 11.5 and expects 11, so the fraction is dropped, not rounded
  // up.
  for (Case c : {Case{10, 1.0f, 10}, Case{11, 4.0f, 44}, Case{10, 1.15f, 11}}) {
    BittenBody& mouse = Creature();
    Frames(1);
    pm->attackDamage = c.damage;
    pm->attackMultiplier = c.multiplier;
    // The cooldown counts up to the interval, so this makes the bite ready at once; the pause left
    // by the previous case's bite has to be cleared as well.
    script->attackCooldown = pm->attackInterval;
    pm->actionPause = false;
    script->AttackButton();
    // Must be fatal, since the next line reads the first bite.
    ASSERT_EQ(mouse.bites.size(), 1u);
    EXPECT_EQ(mouse.bites[0], c.bite);
    // Removes this case's mouse and lets a frame pass, so that the next case bites only its own.
    world->Destroy(mouse.gameObject());
    Frames(1);
  }
}

TEST_F(PlayerScriptTest, AnAttackInTheAirOrDuringAPauseDoesNothing) {
  BittenBody& mouse = Creature();
  Frames(1);
  // Far past the one-second interval, so the cooldown cannot be what stops either press: the first
  // meets the pause, the second the missing ground.
  script->attackCooldown = 5.0f;
  pm->actionPause = true;
  script->AttackButton();
  pm->actionPause = false;
  // Set by hand with no frame before the press, because stepping the world would work it out
  // again.
  move->hitGround = false;
  script->AttackButton();
  EXPECT_TRUE(mouse.bites.empty());
}

TEST_F(PlayerScriptTest, EatingFillsSatietyUpToItsMaximum) {
  struct Case {
    int hungry, quality, expected, health;
  };
  // 90 + 30 stops at the maximum of 100, while 40 + 30 = 70 stays below it. Health rises by the
  // full quality, 50 to 80, in both cases, even when satiety is capped.
  for (Case c : {Case{90, 30, 100, 80}, Case{40, 30, 70, 80}}) {
    pm->curHungry = c.hungry;
    pm->curHealth = 50;
    ItemScript& berry = Item("Berry", ItemResource::BERRY, c.quality, {0, 0.2f, 0.2f});
    Frames(2);
    // One entry also in the second round shows that the first berry is no longer offered as food.
    ASSERT_EQ(script->foods.size(), 1u);
    script->EatButton();
    EXPECT_EQ(pm->curHungry, c.expected);
    EXPECT_EQ(pm->curHealth, c.health);
    EXPECT_TRUE(Eaten(berry));
    EXPECT_TRUE(pm->actionPause);
    EXPECT_TRUE(script->foods.empty());
    // About 105 frames, by which time the pause that eating started must be over; the next round
    // needs it gone.
    Frames(static_cast<int>(2.1f / kStep));
    EXPECT_FALSE(pm->actionPause);
  }
}

TEST_F(PlayerScriptTest, BadFoodCostsHealthOnlyWhenItsQualityIsNegative) {
  pm->curHealth = 50;
  Item("Mushroom", ItemResource::BAD_FOOD, -20, {0, 0.2f, 0.2f});
  Frames(2);
  script->EatButton();
  // The quality is added with its sign: 50 - 20 = 30.
  EXPECT_EQ(pm->curHealth, 30);
}

// The paws hold one thing: eating a food nearby while carrying something else puts the
// carried thing down first; each item is used up once, and nothing stays on the pick slot.
TEST_F(PlayerScriptTest, EatingANearbyFoodWhileCarryingAnotherItemPutsTheCarriedOneDown) {
  ItemScript& branch = Item("Branch", ItemResource::BRANCH, 0, {0, 0.2f, 0.3f});
  Frames(2);
  script->PickButton();
  ASSERT_TRUE(script->picked);
  ASSERT_EQ(branch.gameObject().parent(), slot);
  // Created only after the pick, so that PickButton had nothing but the branch to take.
  ItemScript& berry = Item("Berry", ItemResource::BERRY, 10, {0.1f, 0.2f, 0.2f});
  Frames(2);
  script->EatButton();
  EXPECT_EQ(branch.gameObject().parent(), pm->slotToDrop.get());  // put down
  EXPECT_FALSE(Eaten(branch));
  // The collider has to be on again, or the branch lying there could not be found and picked a
  // second time.
  EXPECT_TRUE(branch.collider->enabled());
  EXPECT_TRUE(Eaten(berry));
  EXPECT_FALSE(script->picked);
  EXPECT_FALSE(script->pickedItemObj);
  EXPECT_EQ(slot->childCount(), 0u);
}

TEST_F(PlayerScriptTest, EatingTheCarriedFoodUsesItUpOnce) {
  ItemScript& berry = Item("Berry", ItemResource::BERRY, 10, {0, 0.2f, 0.2f});
  Frames(2);
  script->PickButton();
  ASSERT_TRUE(script->picked);
  ASSERT_EQ(berry.gameObject().parent(), slot);
  // The food in the paws is itself the meal here, so it must leave the slot and clear the carried
  // state instead of being put down first.
  script->EatButton();
  EXPECT_TRUE(Eaten(berry));
  EXPECT_FALSE(script->picked);
  EXPECT_FALSE(script->pickedItemObj);
  EXPECT_EQ(slot->childCount(), 0u);
}

TEST_F(PlayerScriptTest, ButtonsFollowWhatIsNearAndCarried) {
  EXPECT_FALSE(script->buttons.pick);
  EXPECT_FALSE(script->buttons.eat);
  Item("Branch", ItemResource::BRANCH, 0, {0, 0.2f, 0.3f});
  Frames(2);
  EXPECT_TRUE(script->buttons.pick);
  EXPECT_FALSE(script->buttons.eat);  // a branch is no meal
  script->PickButton();
  Item("Berry", ItemResource::BERRY, 10, {0.1f, 0.2f, 0.2f});
  Frames(2);
  EXPECT_FALSE(script->buttons.eat);  // paws full of branch
  script->PickButton();               // put it down
  // No frame runs after the pick button, so the button state is already brought up to date by the
  // press.
  EXPECT_TRUE(script->buttons.eat);
}

TEST_F(PlayerScriptTest, DyingAndComingBack) {
  pm->maxHealth = 110;
  pm->curHealth = 5;
  pm->maxHungry = 100;
  pm->curSleep = 20;
  pm->playerStartPos = {4, 0, 4};
  // Damage of 10 against 5 health must stop at 0, not go to -5.
  script->Damage(10, true);
  EXPECT_EQ(pm->curHealth, 0);
  EXPECT_TRUE(pm->isDead);
  EXPECT_TRUE(pm->sleeping);
  EXPECT_TRUE(animator->GetBool("dead"));
  EXPECT_FALSE(wings->activeSelf());
  Frames(2);  // the death pause ends at its next step
  EXPECT_FALSE(pm->actionPause);
  script->Respawn();
  // Coming back gives half the maximum health, 110 / 2 = 55, a third of the satiety, 100 / 3 cut
  // to 33, and full sleep.
  EXPECT_EQ(pm->curHealth, 55);
  EXPECT_EQ(pm->curHungry, 33);
  EXPECT_EQ(pm->curSleep, 100);
  EXPECT_FALSE(pm->isDead);
  EXPECT_EQ(squirrel->transform().position(), glm::vec3(4, 0, 4));
}

TEST_F(PlayerScriptTest, BodyStateTicksFireOnTheTickAfterTheirIntervalIsReached) {
  script->StopAllRoutines();
  // The frames of SetUp may have moved these counters, and the expected tick numbers hold only
  // from zero.
  script->hungryIncCooldown = script->sleepIncCooldown = script->drinkWaterCooldown = 0.0f;
  pm->curHungry = 50;
  pm->curSleep = 50;
  int hungerTick = 0, sleepTick = 0, thirstTick = 0;
  for (int tick = 1; tick <= 250; ++tick) {
    int hungry = pm->curHungry, sleep = pm->curSleep;
    Ticks(1);
    // The zero check keeps the first tick at which the value changed; later changes do not
    // overwrite it.
    if (!hungerTick && pm->curHungry != hungry) hungerTick = tick;
    if (!sleepTick && pm->curSleep != sleep) sleepTick = tick;
    if (!thirstTick && pm->thirsty) thirstTick = tick;
  }
  EXPECT_EQ(hungerTick, 32);
  EXPECT_EQ(sleepTick, 62);
  EXPECT_EQ(thirstTick, 201);
  // Whole-number division: 250 / 32 = 7 hunger steps, so 43 is left. This holds only if the
  // counter starts again from zero after each step.
  EXPECT_EQ(pm->curHungry, 50 - 250 / 32);
}

TEST_F(PlayerScriptTest, StarvingCostsHealthWithoutTheHurtPose) {
  script->StopAllRoutines();
  pm->curHungry = 0;
  pm->curHealth = 20;
  // 32 ticks are one hunger step; with satiety already at 0 the step takes one health instead.
  Ticks(32);
  EXPECT_EQ(pm->curHealth, 19);
  EXPECT_FALSE(animator->IsTriggerSet("TakeDamage"));
}

TEST_F(PlayerScriptTest, TooTiredItFallsAsleepOnTheGroundButNotInTheAir) {
  for (bool onGround : {true, false}) {
    SCOPED_TRACE(onGround);
    script->StopAllRoutines();
    // Puts the sleep step on the very next tick, so a single tick decides each case.
    script->sleepIncCooldown = 6.1f;
    pm->sleeping = false;
    pm->curSleep = 0;
    move->hitGround = onGround;
    Ticks(1);
    EXPECT_EQ(pm->sleeping, onGround);
    // On the ground the first sleep gain comes within the same tick; in the air the value stays at
    // 0.
    EXPECT_EQ(pm->curSleep, onGround ? pm->sleepOutside : 0);
  }
}

TEST_F(PlayerScriptTest, NothingTicksWhileAsleep) {
  script->StopAllRoutines();
  pm->sleeping = true;
  // Well past the hunger interval, so an awake squirrel would lose satiety on the first of these
  // ticks.
  script->hungryIncCooldown = 10.0f;
  Ticks(5);
  EXPECT_EQ(pm->curHungry, 50);
}

TEST_F(PlayerScriptTest, DrinkingQuenchesAndFeedsATenth) {
  pm->thirsty = true;
  pm->curHungry = 50;
  script->drinkWaterCooldown = 25.0f;
  script->DrinkingButton();
  // A tenth of the maximum satiety of 100 is added: 50 + 10.
  EXPECT_EQ(pm->curHungry, 60);
  EXPECT_FALSE(pm->thirsty);
  EXPECT_FLOAT_EQ(script->drinkWaterCooldown, 0.0f);
  EXPECT_TRUE(pm->actionPause);
  EXPECT_FLOAT_EQ(script->curActionInterval, 3.001f);
}

TEST_F(PlayerScriptTest, SleepGainsDependOnWhereTheSquirrelSleeps) {
  platform::GameObject& hollow = world->Create("House");
  House& house = hollow.AddComponent<House>();
  struct Case {
    const char* name;
    bool inside, nest;
    int gain;
  };
  const Case cases[] = {{"outside", false, false, 15},
                        {"in a house", true, false, 30},
                        {"in a nest", true, true, 50}};  // capped at the maximum
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pm->sleeping = false;
    pm->curSleep = 50;
    pm->insideHouse = c.inside;
    // The house is set in all three cases, so only insideHouse and haveNest can make the
    // difference.
    pm->house = &house;
    house.haveNest = c.nest;
    house.nestDurability = 20;
    script->SleepButton();
    EXPECT_EQ(pm->curSleep, 50 + c.gain);
    EXPECT_TRUE(pm->sleeping);
  }
  // Durability is set back to 20 before each sleep, so this is the wear of the last case, the
  // night in the nest: 20 - 15.
  EXPECT_EQ(house.nestDurability, 5);
}

TEST_F(PlayerScriptTest, EnteringAHouseWearsItsNestAndTurnsAlignmentOff) {
  platform::GameObject& hollow = world->Create("House");
  House& house = hollow.AddComponent<House>();
  house.houseEnter = &hollow.CreateChild("HouseEnter");
  house.houseEnter->transform().SetPosition({10, 2, 10});
  house.haveNest = true;
  // One use is left, so this entry brings the nest to zero and the house loses it with its
  // branches.
  house.nestDurability = 1;
  house.curNest = 20;
  script->curTargetHouse = &house;
  script->EnterHouseButton();
  EXPECT_EQ(pm->house.get(), &house);
  EXPECT_TRUE(house.playerVisited);
  EXPECT_FALSE(house.haveNest);  // worn through
  EXPECT_EQ(house.curNest, 0);
  EXPECT_EQ(squirrel->transform().position(), glm::vec3(10, 2, 10));
  EXPECT_FALSE(move->needCorrection);
  EXPECT_TRUE(pm->insideHouse);
  // The exit is given only as a child with this name; the test sets no field of the house for it.
  hollow.CreateChild("HouseExit").transform().SetPosition({12, 0, 12});
  script->ExitHouseButton();
  EXPECT_EQ(squirrel->transform().position(), glm::vec3(12, 0, 12));
  EXPECT_TRUE(move->needCorrection);
  EXPECT_FALSE(pm->insideHouse);
}

TEST_F(PlayerScriptTest, AChildNeedsAHouseFourFifthsFull) {
  platform::GameObject& hollow = world->Create("House");
  House& house = hollow.AddComponent<House>();
  house.maxFood = 20;
  house.curFood = 15;
  pm->house = &house;
  script->ChildCreateButton();
  EXPECT_EQ(house.curFood, 15);
  // 0.8 * 20 = 16 is just enough where 15 was not, and the whole store is spent, not only a part.
  house.curFood = 16;
  script->ChildCreateButton();
  EXPECT_EQ(house.curFood, 0);
  EXPECT_TRUE(pm->actionPause);
}

TEST_F(PlayerScriptTest, WinterFrostShowsItsStageOnBodyAndWings) {
  auto& bodyRenderer = body->AddComponent<platform::MeshRenderer>();
  bodyRenderer.SetSharedMaterial(std::make_shared<platform::Material>("fur"));
  auto& wingsRenderer = wings->AddComponent<platform::MeshRenderer>();
  wingsRenderer.SetSharedMaterial(std::make_shared<platform::Material>("wings"));
  FreezeStats& f = pm->freezeStats;
  for (int i = 0; i < FreezeStats::kStageCount; ++i) {
    // One texture for each stage, stage 0 included, so that the stage number can be used directly
    // as the index.
    f.freezeBodyTextures.push_back(std::make_shared<platform::Texture>());
    f.freezeWingsTextures.push_back(std::make_shared<platform::Texture>());
  }
  EXPECT_FALSE(script->CheckFreezeTextureIndex());  // summer: no frost
  seasons->curSeason = Season::WINTER;
  struct Case {
    float warmth;
    int stage;
  };
  for (Case c : {Case{950, 0}, Case{850, 1}, Case{500, 2}, Case{200, 3}, Case{50, 4}}) {
    f.curFreeze = c.warmth;
    script->UpdateFreezeTexture();
    EXPECT_EQ(f.curFreezeTextureIndex, c.stage);
    // At stage 0 only the index is checked, not the decal.
    if (c.stage == 0) continue;
    EXPECT_EQ(bodyRenderer.material().GetTexture(platform::Material::kDecalTex),
              f.freezeBodyTextures[c.stage]);
    EXPECT_EQ(wingsRenderer.material().GetTexture(platform::Material::kDecalTex),
              f.freezeWingsTextures[c.stage]);
  }
}

TEST_F(PlayerScriptTest, WinterColdEveryEleventhTickOutsideAndWarmthInside) {
  script->StopAllRoutines();
  seasons->curSeason = Season::WINTER;
  FreezeStats& f = pm->freezeStats;
  f.freezeIncValue = -10.0f;
  pm->freezeResist = 0.5f;
  Ticks(22);
  // 22 ticks hold two cold steps. Resistance is added to the cold, -10 + 0.5 = -9.5, and does not
  // scale it, so 981 is left; the five ticks inside then add 1 each.
  EXPECT_FLOAT_EQ(f.curFreeze, 1000.0f - 2 * 9.5f);
  pm->insideHouse = true;
  Ticks(5);
  EXPECT_FLOAT_EQ(f.curFreeze, 1000.0f - 2 * 9.5f + 5.0f);
}

}  // namespace
}  // namespace acorn::testing
