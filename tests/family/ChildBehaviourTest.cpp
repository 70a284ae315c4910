/*
 * Drives the child through its states by moving the player's body, flipping the player's walking
 * flag and issuing family commands, then checks the state, size, parent and progress that result.
 * The fixture summons the child before each test, so the tests begin with it already out and
 * following. Simulated time is stepped by hand: a check directly after a command sees what that
 * call did at once, while one after a wait sees what the running world made of it. Waits for a
 * state are capped, and the elapsed time is compared with a tighter bound.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/GameEvent.h"
#include "core/IDamageable.h"
#include "creatures/AIScript.h"
#include "family/FamilyFixture.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "world/ItemScript.h"
#include "world/WaterScript.h"

namespace acorn::testing {

namespace {

// Something to bite that keeps count.
class Target : public platform::Component, public IDamageable {
 public:
  // Amounts are kept in order of arrival, so a test can read the first bite even if more land
  // during the same wait.
  void Damage(int amount) override { taken.push_back(amount); }
  std::vector<int> taken;
};

}  // namespace

// A stage-2 child out with the player on open ground near the first house; the player's own
// movement is held so the test moves it.
class ChildBehaviourTest : public FamilyFixture {
 protected:
  // The base fixture goes first because player(), family() and move() are used right after it.
  // Stage, progress and scale are set before SUMMON so that the child comes out with them, and the
  // closing half second lets it reach FOLLOWING.
  void SetUp() override {
    FamilyFixture::SetUp();
    player().haveWife = true;
    family().childStage = 2;
    family().curStageProgressValue = 0;
    family().curScale = 0.5f;
    move().SetEnabled(false);
    Walking(true);
    family().ChangeState(ChildState::SUMMON);
    Seconds(0.5f);
  }

  PlayerMove& move() { return *player().playerMove; }
  // Sets only the flag and moves nothing. Tests use it to switch the child between FOLLOWING and
  // IDLE, and shift the body separately.
  void Walking(bool moving) { move().isMoved = moving; }
  platform::Transform& body() { return player().squirrel->transform(); }
  float ToPlayer() { return glm::length(child().transform().position() - body().position()); }

  // Runs until the child is in `state` (at most `limit` seconds); returns the seconds it took.
  float UntilState(ChildState state, float limit) {
    // Counts frames at 60 to the second, so a limit of 1.0 allows 60 of them. Returns 0 if the
    // child is already in the state. Running out of time is not reported as a failure: the result
    // is then about the limit itself, so a caller must compare it with something smaller, as 0.2
    // against a limit of 1.0.
    int frames = 0;
    while (family().state != state && frames < static_cast<int>(limit * 60.0f)) {
      Frames(1);
      ++frames;
    }
    return static_cast<float>(frames) / 60.0f;
  }

  // Takes a world position even though the berry is parented to the player's drop slot. Half a
  // second of simulation passes before it returns, so the child's state may move on meanwhile.
  ItemScript& Berry(glm::vec3 at) {
    platform::GameObject& object = player().slotToDrop->CreateChild("berry");
    object.transform().SetPosition(at);
    object.CreateChild("mesh").AddComponent<platform::MeshRenderer>();
    object.AddComponent<platform::BoxCollider>().SetIsTrigger(true);
    auto& item = object.AddComponent<ItemScript>();
    item.itemId = ItemResource::BERRY;
    Seconds(0.5f);  // grown in
    return item;
  }
};

TEST_F(ChildBehaviourTest, ItComesOutBesideThePlayerAndFollowsIt) {
  ASSERT_EQ(family().state, ChildState::FOLLOWING);
  EXPECT_TRUE(child().MeshShown());
  EXPECT_NEAR(child().Size(), 0.5f, 1e-4) << "grown back to its own size";
  glm::vec3 start = body().position();
  for (int step = 0; step < 60; ++step) {  // 30 m in 6 s
    // Each position is measured from the start, not from the last step, so no error builds up.
    // Steps of 0.5 m every 0.1 s make 5 m/s, and the last one (59) puts the player 29.5 m out.
    body().SetPosition(start + body().forward() * (0.5f * static_cast<float>(step)));
    Seconds(0.1f);
  }
  EXPECT_EQ(family().state, ChildState::FOLLOWING);
  EXPECT_LT(ToPlayer(), 8.0f) << "it kept up over 30 m";
  Walking(false);
  EXPECT_LE(UntilState(ChildState::IDLE, 1.0f), 0.2f) << "the player stands still";
  Walking(true);
  EXPECT_LE(UntilState(ChildState::FOLLOWING, 1.0f), 0.2f);
}

TEST_F(ChildBehaviourTest, UpATreeItRidesOnTheBackAndJumpsDownOnceTheGroundIsBack) {
  glm::vec3 ground = body().position();
  body().SetPosition(ground + glm::vec3(0, 12, 0));  // up a trunk: no walkable ground near
  Seconds(0.5f);
  ASSERT_EQ(family().state, ChildState::BACK_SITTING);
  EXPECT_EQ(child().gameObject().parent(), child().backPosObj.get());
  EXPECT_NEAR(child().Size(), family().childBackSittingScale, 1e-4);
  body().SetPosition(ground);
  float down = UntilState(ChildState::FOLLOWING, 3.0f);
  // Accepts 1.35 to 1.85 s, so both an instant jump down and a timeout at 3 s fail.
  EXPECT_NEAR(down, 1.6f, 0.25f) << "1.5 s of finding the ground, then the transition";
  EXPECT_NE(child().gameObject().parent(), child().backPosObj.get());
  Seconds(0.3f);
  EXPECT_NEAR(child().Size(), family().curScale, 1e-4);
  EXPECT_LT(ToPlayer(), 6.0f);
}

TEST_F(ChildBehaviourTest, ItBitesWhatThePlayerBitesByItsSize) {
  struct Case {
    float scale;
    int bite;
  };
  // Both expected bites are twenty times the scale: 0.5 gives 10 and 0.8 gives 16.
  for (Case c : {Case{0.5f, 10}, Case{0.8f, 16}}) {
    SCOPED_TRACE(c.scale);
    family().curScale = c.scale;
    platform::GameObject& prey = world->Create("Prey");
    prey.transform().SetPosition(child().transform().position() + glm::vec3(1.5f, 0, 0));
    Target& target = prey.AddComponent<Target>();
    family().PlayerAttack(prey);
    ASSERT_EQ(family().state, ChildState::ATTACK);
    Seconds(3.2f);
    ASSERT_GE(target.taken.size(), 1u);
    EXPECT_EQ(target.taken[0], c.bite);
    // The second case depends on this return to FOLLOWING, since an attack is not taken up from
    // every state.
    EXPECT_LE(UntilState(ChildState::FOLLOWING, 2.0f), 1.2f) << "gives up ~4 s after the hit";
    // Takes the first prey out of play so the next case has only its own target.
    prey.SetActive(false);
  }
}

TEST_F(ChildBehaviourTest, ItAttacksOnlyFromFollowingOrIdle) {
  platform::GameObject& prey = world->Create("Prey");
  prey.AddComponent<Target>();
  // No frame runs before the check, so the fall back to FOLLOWING has to happen inside this call.
  child().ChangeState(ChildState::DRINK);  // not thirsty: back to following at once
  ASSERT_EQ(family().state, ChildState::FOLLOWING);
  body().SetPosition(body().position() + glm::vec3(0, 12, 0));
  Seconds(0.5f);
  ASSERT_EQ(family().state, ChildState::BACK_SITTING);
  family().PlayerAttack(prey);
  EXPECT_EQ(family().state, ChildState::BACK_SITTING);
}

TEST_F(ChildBehaviourTest, ADrinkTakesTwoSecondsAndOnlyWhenThirsty) {
  needs().isChildThirst = true;
  float before = family().curStageProgressValue;
  family().ChildDrinkButton();
  ASSERT_EQ(family().state, ChildState::DRINK);
  // The two waits bracket the two seconds: still drinking at 1.9 s, finished by 2.1 s.
  Seconds(1.9f);
  EXPECT_EQ(family().state, ChildState::DRINK);
  Seconds(0.2f);
  EXPECT_EQ(family().state, ChildState::FOLLOWING);
  EXPECT_FALSE(needs().isChildThirst);
  EXPECT_GT(family().curStageProgressValue, before);
  family().ChildDrinkButton();
  EXPECT_EQ(family().state, ChildState::FOLLOWING) << "not thirsty any more";
}

TEST_F(ChildBehaviourTest, AtWaterTheThirstyChildIsOfferedADrink) {
  platform::GameObject& pond = world->Create("Pond");
  // The pond is centred on the child, which puts it inside the trigger without having to walk
  // there.
  pond.transform().SetPosition(child().transform().position());
  pond.AddComponent<platform::BoxCollider>(glm::vec3(6.0f)).SetIsTrigger(true);
  pond.AddComponent<WaterScript>();
  needs().isChildThirst = true;
  Walking(false);
  Seconds(0.3f);
  EXPECT_EQ(windows().childSpecialButtonState, ChildSpecialButtonState::CHILD_DRINK);
  EXPECT_TRUE(Shown(windows().childSpecialButton));
  // Goes through the HUD button rather than the family command, so the offered action and its
  // effect are checked together.
  hud().ChildSpecialButton();
  EXPECT_EQ(family().state, ChildState::DRINK);
}

TEST_F(ChildBehaviourTest, ItWalksToTheChosenFoodEatsItAndKeepsItsDistanceAfter) {
  Walking(false);
  // The child must be idle before it eats, because the test expects it to return to IDLE
  // afterwards.
  UntilState(ChildState::IDLE, 1.0f);
  ItemScript& berry = Berry(child().transform().position() + glm::vec3(2.5f, 0, 0));
  // The food has to be chosen before the broadcast, as the command does nothing without it. EAT is
  // then expected with no frame in between.
  child().curFood = &berry;
  float before = family().curStageProgressValue;
  world->messenger().Broadcast(GameEvent::CHILD_EAT_BUTTON);
  ASSERT_EQ(family().state, ChildState::EAT);
  EXPECT_LE(UntilState(ChildState::IDLE, 6.0f), 5.0f) << "back to what it did";
  EXPECT_GT(family().curStageProgressValue, before);
  EXPECT_FLOAT_EQ(child().GetComponent<platform::NavMeshAgent>()->stoppingDistance, 2.0f);
  // The berry is still read here, so eating is expected to hide its mesh while the item itself
  // stays alive.
  EXPECT_FALSE(berry.meshRenderer->enabled());
}

TEST_F(ChildBehaviourTest, TheEatCommandWithNoChosenFoodIsIgnored) {
  child().curFood = nullptr;
  family().ChildEatButton();
  EXPECT_EQ(family().state, ChildState::FOLLOWING);
}

TEST_F(ChildBehaviourTest, SentAwayItShrinksWithinTenStepsAndWaitsAtHome) {
  family().ChildUncallButton();
  ASSERT_EQ(family().state, ChildState::RELEASE);
  // At 60 frames a second this is 12 frames, two more than the ten steps allowed for shrinking.
  Seconds(0.2f);
  EXPECT_EQ(family().state, ChildState::DISABLED);
  EXPECT_FALSE(child().MeshShown());
  EXPECT_FALSE(child().GetComponent<platform::NavMeshAgent>()->enabled());
  // Called back, it comes out again beside the player.
  family().ChildCallButton();
  EXPECT_LE(UntilState(ChildState::FOLLOWING, 1.0f), 0.5f);
  Seconds(0.3f);
  EXPECT_NEAR(child().Size(), family().curScale, 1e-4);
}

TEST_F(ChildBehaviourTest, AChildWithNoSizeYetStillGrowsIn) {
  family().ChildUncallButton();
  Seconds(0.3f);
  // Zero is the edge case for growing: a size that grew only by multiplication would stay at zero
  // for good. It is set while the child is away, so the next call has to start from it.
  child().SetSize(0.0f);
  family().ChildCallButton();
  Seconds(0.5f);
  EXPECT_NEAR(child().Size(), family().curScale, 1e-4);
  EXPECT_FALSE(child().disappearingEnabled);
}

TEST_F(ChildBehaviourTest, IdlingWithNoGroundNearThePlayerFallsBackInsteadOfSearching) {
  Walking(false);
  ASSERT_LE(UntilState(ChildState::IDLE, 1.0f), 0.5f);
  // The player is carried off where no mesh lies within reach of any wander point.
  body().SetPosition(body().position() + glm::vec3(0, 40, 0));
  // The walking flag is still false, so the player setting off cannot be what ends IDLE. The 7 s
  // bound leaves half a second after the latest first wander, and a timeout would return 8.
  EXPECT_LE(UntilState(ChildState::FOLLOWING, 8.0f), 7.0f)
      << "the first wander comes 3.5 to 6.5 s in and finds no ground";
}

}  // namespace acorn::testing

namespace acorn::testing {

// A kill near the older child counts as its hunt while it is out with the player, whoever dealt
// the last blow; riding on the back, or before stage 2, it does not.
TEST_F(ChildBehaviourTest, ACreatureKilledNearTheOlderChildCountsAsItsHunt) {
  // Eight equal entries make a counted hunt worth 20 whichever of them is used, so the expected
  // gain is either 20 or 0.
  family().progressForNeeds.assign(8, 20.0f);
  struct Case {
    const char* what;
    AIid kind;
    int stage;
    bool riding;
    float added;
  };
  const Case cases[] = {
      {"a mouse while the child follows", AIid::MOUSE, 2, false, 20},
      {"a mouse while it rides on the back", AIid::MOUSE, 2, true, 0},
      {"a snake at stage 1", AIid::SNAKE, 1, false, 0},
      {"a wolf is nobody's wish", AIid::WOLF, 2, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AIScript* prey = nullptr;
    // Waits up to 1200 frames, or 20 s, for a walking animal of the wanted kind. The world is
    // searched before each step, so one that is already walking costs no time.
    for (int frame = 0; !prey && frame < 1200; ++frame) {  // one grown and walking its round
      for (AIScript* a : world->FindObjectsOfType<AIScript>())
        if (a->aiId == c.kind && a->state == AIScript::AIState::WALKING) prey = a;
      if (!prey) Frames(1);
    }
    ASSERT_NE(prey, nullptr);
    // Stage, riding state and need are forced only after the search, whose frames could have
    // changed them. No frame runs from here to the kill, so BACK_SITTING holds even with the
    // player on the ground.
    family().childStage = c.stage;
    family().state = c.riding ? ChildState::BACK_SITTING : ChildState::FOLLOWING;
    needs().curNeed = ChildNeed::NONE;
    float before = family().curStageProgressValue;
    // Beside the player, as a bitten animal is.
    prey->transform().SetPosition(body().position() + body().forward());
    // Damage equal to the remaining health kills in one blow, and the progress is expected to
    // change within this call. Progress carries over between cases, which is why the difference is
    // checked and not the total.
    prey->Damage(prey->curHealth);
    EXPECT_FLOAT_EQ(family().curStageProgressValue - before, c.added);
  }
}

}  // namespace acorn::testing
