/*
 * Runs animals through patrol, chase, bite, death, respawn and hiding in a small simulated world
 * and checks the states they reach. The fixture builds ground, trunk and player afresh for each
 * test; a test then adds animals, teleports the player or deals damage, and steps the world until
 * a state shows or the time is up. Time passes in fixed frames of 1/60 s, so waits given in
 * seconds are really frame counts. Animals answer to the player manager's sleeping and beast
 * aggression flags, which is why it is registered before they are stepped. The last test checks
 * the per-kind tables without a world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "creatures/AIScript.h"
#include "creatures/WayPoint.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerScript.h"

namespace acorn::testing {
namespace {

using State = AIScript::AIState;
using platform::GameObject;

// The blocker and the collider are both placed from this point. The tree test also has plain
// starting points around it, (100, 0, 112) and (100, 0, 106), which have to move along if it does.
constexpr glm::vec3 kTrunk{100.0f, 0.0f, 100.0f};

// Flat ground of 200 x 200 m with one trunk in the middle, on the navigation mesh and in
// physics, and a squirrel with its manager: the animals' whole world, stepped at 60 frames a
// second.
class CreatureTest : public ::testing::Test {
 protected:
  // Order matters here: old managers are dropped before the new world exists, and the mesh is
  // built before an animal with an agent is added to it.
  void SetUp() override {
    Managers::Clear();
    world = std::make_unique<platform::World>();
    platform::NavBuildInput in;
    // 20 x 20 cells of 10 m with two triangles each, 800 in total.
    for (int z = 0; z < 200; z += 10)
      for (int x = 0; x < 200; x += 10) {
        glm::vec3 a(x, 0, z), b(x + 10, 0, z), c(x, 0, z + 10), d(x + 10, 0, z + 10);
        // Both triangles are wound so that (second - first) x (third - first) points up. For the
        // cell at the origin that is (0,0,10) x (10,0,0) = (0,100,0). The second one shares the
        // edge b-c and must keep the same sense.
        in.AddTriangle(a, c, b);
        in.AddTriangle(b, c, d);
      }
    in.blockers.push_back({kTrunk - glm::vec3(0, 1, 0), 0.5f, 12.0f});
    platform::NavBuildSettings settings;
    settings.threads = 1;
    ASSERT_TRUE(platform::NavMeshSystem::Of(*world).Build(in, settings).ok);

    auto field = std::make_shared<platform::HeightfieldData>();
    // 21 samples a side give 20 gaps of 10 m, so the collider covers the same 200 m as the mesh.
    field->columns = field->rows = 21;
    field->cellSize = 10.0f;
    field->heights.assign(21 * 21, 0.0f);
    GameObject& ground = world->Create("Ground");
    ground.SetLayer(platform::layers::kGround);
    ground.AddComponent<platform::TerrainCollider>(field);
    GameObject& trunk = world->Create("Trunk");
    trunk.SetLayer(platform::layers::kTrunks);
    // Raised by half its 12 m height, so the cylinder stands on the ground instead of being half
    // buried.
    trunk.transform().SetPosition(kTrunk + glm::vec3(0, 6, 0));
    trunk.AddComponent<platform::CylinderCollider>(0.5f, 12.0f);

    pm = &world->Create("PlayerManager").AddComponent<PlayerManager>();
    Managers::playerManager = pm;
    // Hunger and sleep stop growing, so a long run changes nothing about the player except what
    // the animals do to it.
    pm->hungryIncValue = 0;
    pm->sleepIncValue = 0;
    squirrel = &world->Create("Squirrel");
    player = &squirrel->AddComponent<PlayerScript>();
    player->center = &squirrel->CreateChild("Center");
    player->center->transform().SetLocalPosition({0, 0.25f, 0});
    pm->squirrel = squirrel;
    pm->playerScript = player;
    PutPlayer({20, 0, 20});
  }

  void TearDown() override {
    // The world owns the manager that Managers points to. Clearing afterwards keeps that dead
    // pointer from reaching the next test.
    world.reset();
    Managers::Clear();
  }

  // A teleport: the squirrel covers any distance between two frames, which is how the tests jump
  // in and out of an animal's range.
  void PutPlayer(glm::vec3 at) { squirrel->transform().SetPosition(at); }
  glm::vec3 PlayerAt() const { return squirrel->transform().position(); }

  // An animal with its way points (none: it patrols its own spot).
  AIScript& Animal(AIid kind, glm::vec3 at, const std::vector<glm::vec3>& marks = {},
                   const std::vector<bool>& stops = {}) {
    // Stays null when no marks are given, and the script gets that null as its way point parent.
    GameObject* parent = nullptr;
    if (!marks.empty()) {
      parent = &world->Create("WayPoints");
      for (size_t i = 0; i < marks.size(); ++i) {
        GameObject& m = parent->CreateChild("WayPoint");
        m.transform().SetPosition(marks[i]);
        // Marks beyond the end of `stops` count as resting points. With two marks and no stops,
        // both have stopHere set.
        m.AddComponent<WayPoint>().stopHere = i < stops.size() ? stops[i] : true;
      }
    }
    GameObject& o = world->Create("Animal");
    o.SetLayer(platform::layers::kCreatures);
    o.transform().SetPosition(at);
    // Collider, agent, animator and model are in place before the script is added. The tests read
    // them through the script's own fields, which this helper does not fill.
    o.AddComponent<platform::BoxCollider>(glm::vec3(0.5f, 0.5f, 0.8f));
    o.AddComponent<platform::NavMeshAgent>().radius = 0.3f;
    o.AddComponent<platform::Animator>();
    o.CreateChild("Model").AddComponent<platform::MeshRenderer>();
    AIScript& ai = o.AddComponent<AIScript>();
    // Set after AddComponent but before the next step, so the values are there when the world
    // first steps the animal.
    ai.aiId = kind;
    ai.wayPointsParentObj = parent;
    // Fixed here so that reach, pace and bite do not depend on the script's defaults.
    ai.attackRange = 2.0f;
    ai.attackInterval = 1.0f;
    ai.attackDamage = 2;
    return ai;
  }

  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one: 2.9 s is 174 frames, 0.1 s is 6.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
      world->Step(1.0f / 60.0f);
  }
  // Seconds until `done` holds (checked each frame), or -1 after `limit`.
  float Until(const std::function<bool()>& done, float limit) {
    // The check comes before the step, so a condition that already holds gives 0. With `<=` the
    // moment of the limit is tested too: 3 s means 181 checks, at frames 0 to 180.
    for (int i = 0; i <= static_cast<int>(limit * 60.0f); ++i) {
      if (done()) return static_cast<float>(i) / 60.0f;
      world->Step(1.0f / 60.0f);
    }
    // Negative on purpose: callers ask for at least 0, or for a lower bound that -1 cannot meet.
    return -1.0f;
  }
  float UntilState(const AIScript& ai, State s, float limit) {
    // Looks once between steps, so a state entered and left within one step is missed.
    return Until([&] { return ai.state == s; }, limit);
  }
  static glm::vec3 At(const AIScript& ai) { return ai.transform().position(); }
  // Leaves height out, so a player up the trunk counts as standing at its foot.
  float Flat(glm::vec3 a, glm::vec3 b) const {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
  }

  // Owns every object of the test. The raw pointers below are valid only while it lives.
  std::unique_ptr<platform::World> world;
  PlayerManager* pm = nullptr;
  PlayerScript* player = nullptr;
  GameObject* squirrel = nullptr;
};

TEST_F(CreatureTest, AHitMouseChasesBitesBackThenGivesUpPastItsRangeHealed) {
  AIScript& mouse = Animal(AIid::MOUSE, {30, 0, 20});
  // 30 less the 10 of the hit leaves 20, so the later check for full health can fail if nothing
  // heals it.
  mouse.maxHealth = mouse.curHealth = 30;
  ASSERT_GE(UntilState(mouse, State::WALKING, 3.0f), 0.0f);
  // 4 m from where the mouse was placed, and held there for 5 s without a hit.
  PutPlayer({26, 0, 20});
  Run(5.0f);
  EXPECT_EQ(mouse.state, State::WALKING) << "a mouse leaves the squirrel alone";
  // Taken before the hit. The wait below stops on the first frame with less health, and bites are
  // 1 s apart, so the difference is exactly one bite.
  int health = pm->curHealth;
  mouse.Damage(10);
  EXPECT_EQ(mouse.state, State::PURSUIT);
  EXPECT_TRUE(mouse.aggressionEnable);
  ASSERT_GE(UntilState(mouse, State::ATTACK, 5.0f), 0.0f);
  ASSERT_GE(Until([&] { return pm->curHealth < health; }, 3.0f), 0.0f) << "it bites back";
  EXPECT_EQ(health - pm->curHealth, mouse.attackDamage);
  // The chase range is measured from this saved spot and not from where the mouse has got to.
  glm::vec3 anchor = mouse.posSaved;
  // The squirrel runs off, still within 45 of where the mouse was hit: the chase goes on.
  PutPlayer(anchor + glm::vec3(40, 0, 0));
  Run(1.0f);
  EXPECT_EQ(mouse.state, State::PURSUIT);
  // 46 is just past the limit of 45, while 40 above was inside it. The mouse must drop the chase
  // within a second.
  PutPlayer(anchor + glm::vec3(46, 0, 0));
  ASSERT_GE(UntilState(mouse, State::WALKING, 1.0f), 0.0f);
  EXPECT_EQ(mouse.curHealth, mouse.maxHealth);
  // Giving up also starts the pause in which it ignores the player; the twelve-second test
  // measures its length.
  EXPECT_TRUE(mouse.aggressionPause);
  EXPECT_FALSE(mouse.aggressionEnable);
}

TEST_F(CreatureTest, WithBeastAggressionOffAWolfWalksPastButFightsWhenHurt) {
  struct Case {
    bool beastAggression;
    bool chases;
  };
  for (Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.beastAggression);
    pm->beastAggressionEnabled = c.beastAggression;
    // 10 m from the wolf's starting point in both rounds, so the manager's flag is what decides.
    PutPlayer({60, 0, 60});
    AIScript& wolf = Animal(AIid::WOLF, {70, 0, 60});
    wolf.aggressive = true;
    Run(5.0f);
    EXPECT_EQ(wolf.state != State::WALKING, c.chases);
    if (!c.chases) {
      // A single point of damage is enough to provoke it, even with beast aggression switched off.
      wolf.Damage(1);
      EXPECT_EQ(wolf.state, State::PURSUIT) << "hurt, it fights back";
    }
    world->Destroy(wolf.gameObject());
    // Six frames for the destroyed wolf to be gone before the next one is placed on the same spot.
    Run(0.1f);
  }
}

TEST_F(CreatureTest, AfterAChaseTheAnimalIgnoresThePlayerForAboutTwelveSeconds) {
  AIScript& wolf = Animal(AIid::WOLF, {40, 0, 40});
  wolf.aggressive = true;
  PutPlayer({40, 0, 30});
  ASSERT_GE(UntilState(wolf, State::PURSUIT, 5.0f), 0.0f);
  // Gone beyond the chase's range: it gives up...
  PutPlayer(wolf.posSaved + glm::vec3(0, 0, 50));
  // The player stands 50 m from the saved spot, past the range of 45, so the chase ends within a
  // second.
  ASSERT_GE(UntilState(wolf, State::WALKING, 1.0f), 0.0f);
  // ...and walks on while the squirrel stands 10 m off, until the pause has run out.
  PutPlayer(At(wolf) + glm::vec3(10, 0, 0));
  float ignored = Until(
      [&] {
        // The wolf patrols meanwhile and could wander off. Pulling the player back to 10 m
        // whenever the gap passes 12 m leaves the pause as the reason for not chasing.
        if (Flat(PlayerAt(), At(wolf)) > 12.0f) PutPlayer(At(wolf) + glm::vec3(10, 0, 0));
        return wolf.state == State::PURSUIT;
      },
      20.0f);
  // A timeout returns -1 and fails here, so no separate check is needed.
  EXPECT_GT(ignored, 10.5f);
  EXPECT_LT(ignored, 13.5f);
}

TEST_F(CreatureTest, AChaserWaitsAtTheFootOfTheTreeAndGivesUpAfterAboutFiveSeconds) {
  AIScript& wolf = Animal(AIid::WOLF, {100, 0, 112});
  wolf.aggressive = true;
  wolf.attackRange = 2.0f;
  // 6 m from the wolf and on the mesh, so the chase starts on the ground before the player climbs.
  PutPlayer({100, 0, 106});
  ASSERT_GE(UntilState(wolf, State::PURSUIT, 5.0f), 0.0f);
  // Up the trunk, out of reach and off the mesh.
  PutPlayer(kTrunk + glm::vec3(0.7f, 4.0f, 0.0f));
  // Waiting has no state of its own: it stays in PURSUIT, and the animator's idle flag shows that
  // it has stopped.
  float standing = Until([&] { return wolf.animator->GetBool("idle"); }, 10.0f);
  ASSERT_GE(standing, 0.0f);
  EXPECT_LT(Flat(At(wolf), kTrunk), 2.0f) << "it waits below the squirrel";
  EXPECT_EQ(wolf.state, State::PURSUIT);
  // Counted from the moment it stood still, not from the start of the chase.
  float gaveUp = UntilState(wolf, State::WALKING, 10.0f);
  EXPECT_GT(gaveUp, 4.0f);
  EXPECT_LT(gaveUp, 6.5f);
}

TEST_F(CreatureTest, AKilledAnimalLiesSinksAndGrowsBackOnlyNearThePlayer) {
  std::vector<glm::vec3> marks = {{30, 0, 30}, {34, 0, 30}};
  AIScript& badger = Animal(AIid::BADGER, {30, 0, 30}, marks);
  badger.maxHealth = badger.curHealth = 20;
  ASSERT_GE(UntilState(badger, State::WALKING, 3.0f), 0.0f);
  int exp = static_cast<int>(pm->totalExp);
  // 5 more than it has, to show that health stops at 0 and does not turn negative.
  badger.Damage(25);
  EXPECT_EQ(badger.state, State::DIE);
  EXPECT_EQ(badger.curHealth, 0);
  EXPECT_EQ(static_cast<int>(pm->totalExp) - exp, badger.expGain);
  // A second blow to the body pays nothing more.
  badger.Damage(25);
  EXPECT_EQ(static_cast<int>(pm->totalExp) - exp, badger.expGain);
  EXPECT_EQ(badger.state, State::DIE);
  float y = At(badger).y;
  Run(2.9f);
  EXPECT_FLOAT_EQ(At(badger).y, y) << "it lies for 3 s";
  // The 2.9 s already run are added, giving the time since the blow. The 1 cm threshold is less
  // than one sinking step, as 2 m over 40 steps is 5 cm each.
  float lying = 2.9f + Until([&] { return At(badger).y < y - 0.01f; }, 2.0f);
  EXPECT_NEAR(lying, 3.0f, 0.3f);
  // Stops 1 cm short of the full 2 m, so rounding in 40 additions cannot make it wait for ever.
  float sinking = Until([&] { return At(badger).y < y - 1.99f; }, 3.0f);
  EXPECT_GE(sinking, 0.4f - 0.05f) << "40 steps of at least 0.01 s";
  // A few more frames for the switch to DISABLED, which also show that it does not sink beyond 2
  // m.
  Run(0.1f);
  EXPECT_NEAR(At(badger).y, y - 2.0f, 0.01f);
  EXPECT_EQ(badger.state, State::DISABLED);
  EXPECT_FALSE(badger.navAgent->isActiveAndEnabled());
  EXPECT_FALSE(badger.boxCollider->isActiveAndEnabled());
  // Away from both way points, nothing comes back however long it waits.
  PutPlayer({190, 0, 190});
  Run(30.0f);
  EXPECT_EQ(badger.state, State::DISABLED);
  // Within 150 of the chosen way point it grows back there, at full health.
  PutPlayer({150, 0, 100});
  ASSERT_GE(UntilState(badger, State::WALKING, 3.0f), 0.0f);
  EXPECT_EQ(badger.curHealth, badger.maxHealth);
  // Either mark is a valid place to return to, so the closer one is measured.
  float nearest = std::min(Flat(At(badger), marks[0]), Flat(At(badger), marks[1]));
  EXPECT_LT(nearest, 1.0f);
}

// The child bites whatever the player hits, from wherever it stands.
TEST_F(CreatureTest, AKillingBlowKillsWhereverThePlayerStands) {
  // One spot is 2 m from the mouse, the other about 85 m away.
  for (glm::vec3 player : {glm::vec3(32, 0, 30), glm::vec3(90, 0, 90)}) {
    SCOPED_TRACE(player.x);
    PutPlayer(player);
    AIScript& mouse = Animal(AIid::MOUSE, {30, 0, 30});
    mouse.maxHealth = mouse.curHealth = 20;
    ASSERT_GE(UntilState(mouse, State::WALKING, 3.0f), 0.0f);
    mouse.Damage(25);
    EXPECT_EQ(mouse.state, State::DIE);
    EXPECT_EQ(mouse.curHealth, 0);
    Run(1.0f);
    EXPECT_EQ(mouse.state, State::DIE);
    // Takes the body out of the world before the next mouse is put on the same spot.
    mouse.gameObject().SetActive(false);
  }
}

TEST_F(CreatureTest, ItComesBackOnlyAfterTheRespawnInterval) {
  AIScript& mouse = Animal(AIid::MOUSE, {30, 0, 30});
  ASSERT_GE(UntilState(mouse, State::WALKING, 3.0f), 0.0f);
  mouse.Damage(1000);
  // 6 s leaves room for the 3 s of lying and for the sinking after it.
  ASSERT_GE(UntilState(mouse, State::DISABLED, 6.0f), 0.0f);
  // The clock starts when the body is gone, not at the killing blow.
  float back = UntilState(mouse, State::SPAWNING, 20.0f);
  EXPECT_GE(back, mouse.respawnInterval);
  EXPECT_LE(back, mouse.respawnInterval + 1.2f);
}

TEST_F(CreatureTest, ThePatrolRunsBackAndForthAndRestsWhereMarked) {
  std::vector<glm::vec3> marks = {{20, 0, 60}, {30, 0, 60}, {40, 0, 60}, {50, 0, 60}};
  // Only the third point asks for a rest. The others must be passed without one.
  AIScript& mouse = Animal(AIid::MOUSE, {20, 0, 60}, marks, {false, false, true, false});
  mouse.walkSpeed = 4.0f;
  mouse.repathPause = 6.0f;
  // Between 20 and 25 m from each point, near enough for the mouse to stay out during the patrol.
  PutPlayer({35, 0, 80});
  std::vector<int> visited;
  float restStarted = -1.0f, longestRestAtTwo = 0.0f;
  float t = 0.0f;
  for (; t < 120.0f && visited.size() < 12; t += 1.0f / 60.0f) {
    world->Step(1.0f / 60.0f);
    if (mouse.state != State::WALKING) continue;
    for (int i = 0; i < 4; ++i) {
      // Points are 10 m apart, so a radius of 0.6 m can match one of them at most.
      if (Flat(At(mouse), marks[static_cast<size_t>(i)]) > 0.6f) continue;
      // Many frames at one point become a single entry, giving a list such as 0 1 2 3 2 1 0.
      if (visited.empty() || visited.back() != i) visited.push_back(i);
    }
    bool atTwo = Flat(At(mouse), marks[2]) < 0.6f;
    if (atTwo && restStarted < 0.0f) restStarted = t;
    // A rest is measured when the mouse leaves the circle, so one still running at the end is not
    // counted. Merely crossing the 1.2 m at 4 m/s takes about 0.3 s, far below the 5 s asked for.
    if (!atTwo && restStarted >= 0.0f) {
      longestRestAtTwo = std::max(longestRestAtTwo, t - restStarted);
      restStarted = -1.0f;
    }
  }
  // Eight entries from the first point on, 0 1 2 3 2 1 0 1, include a turn at both ends.
  ASSERT_GE(visited.size(), 8u);
  // Back and forth: each step to a neighbour, turning only at the ends.
  for (size_t i = 1; i < visited.size(); ++i) {
    EXPECT_EQ(std::abs(visited[i] - visited[i - 1]), 1) << "at " << i;
    // The same point before and after means a turn: 2 3 2 is allowed, 1 2 1 is not.
    if (i + 1 < visited.size() && visited[i + 1] == visited[i - 1]) {
      EXPECT_TRUE(visited[i] == 0 || visited[i] == 3) << "turned at " << visited[i];
    }
  }
  EXPECT_GT(longestRestAtTwo, 5.0f) << "it rests where the point says so";
}

TEST_F(CreatureTest, NothingMovesAttacksDiesOnOrComesBackWhileThePlayerSleeps) {
  AIScript& walker = Animal(AIid::MOUSE, {60, 0, 60}, {{60, 0, 60}, {80, 0, 60}}, {false, false});
  AIScript& biter = Animal(AIid::WOLF, {30, 0, 21});
  AIScript& dying = Animal(AIid::BADGER, {30, 0, 40});
  AIScript& hidden = Animal(AIid::SNAKE, {30, 0, 50});
  hidden.respawnInterval = 1.0f;
  ASSERT_GE(UntilState(walker, State::WALKING, 3.0f), 0.0f);
  biter.Damage(1);
  ASSERT_GE(UntilState(biter, State::ATTACK, 5.0f), 0.0f);
  hidden.Damage(1000);
  ASSERT_GE(UntilState(hidden, State::DISABLED, 6.0f), 0.0f);
  // Killed last, so it is still within its 3 s of lying when the player falls asleep.
  dying.Damage(1000);
  // Half of the hidden one's 1 s respawn wait passes here, so without the sleep it would be back
  // soon after.
  Run(0.5f);
  pm->sleeping = true;
  // Lets movement come to rest before the positions are noted.
  Run(0.2f);
  glm::vec3 walkerAt = At(walker), biterAt = At(biter), dyingAt = At(dying);
  int health = pm->curHealth;
  // Far longer than the respawn wait, the lying time or the 1 s between bites, so a timer that
  // kept running would show.
  Run(20.0f);
  EXPECT_LT(glm::distance(At(walker), walkerAt), 0.01f);
  EXPECT_LT(glm::distance(At(biter), biterAt), 0.01f);
  EXPECT_EQ(pm->curHealth, health);
  EXPECT_EQ(dying.state, State::DIE);
  EXPECT_LT(glm::distance(At(dying), dyingAt), 0.01f);
  EXPECT_EQ(hidden.state, State::DISABLED);
  pm->sleeping = false;
  // Both timers go on after waking: the hidden animal returns and the dying one finishes sinking.
  EXPECT_GE(UntilState(hidden, State::WALKING, 5.0f), 0.0f);
  EXPECT_GE(UntilState(dying, State::DISABLED, 6.0f), 0.0f);
}

TEST_F(CreatureTest, FarFromThePlayerItHidesAndComesBackWhereItVanished) {
  AIScript& mouse = Animal(AIid::MOUSE, {30, 0, 30}, {{30, 0, 30}, {50, 0, 30}}, {false, false});
  ASSERT_GE(UntilState(mouse, State::WALKING, 3.0f), 0.0f);
  EXPECT_TRUE(mouse.mesh->enabled());
  // Time to leave its starting point, so that coming back where it vanished differs from coming
  // back at the start.
  Run(3.0f);
  // Lowered so that a distance of over 200 m hides it and 40 m brings it back.
  mouse.spawnRadius = 60.0f;
  PutPlayer({190, 0, 190});
  ASSERT_GE(UntilState(mouse, State::DISABLED, 2.0f), 0.0f);
  // The field that anchors a chase here holds the place of vanishing.
  glm::vec3 vanished = mouse.posSaved;
  Run(1.0f);
  EXPECT_FALSE(mouse.mesh->enabled());
  EXPECT_FALSE(mouse.animator->enabled());
  EXPECT_FALSE(mouse.navAgent->isActiveAndEnabled());
  EXPECT_FALSE(mouse.boxCollider->isActiveAndEnabled());
  PutPlayer(vanished + glm::vec3(0, 0, 40));
  ASSERT_GE(UntilState(mouse, State::WALKING, 3.0f), 0.0f);
  EXPECT_LT(Flat(At(mouse), vanished), 1.0f);
  EXPECT_TRUE(mouse.mesh->enabled());
}

// The functions are static and need neither world nor manager, so there is no fixture.
TEST(CreatureKinds, SoundsNamesAndTheChildsNeedFollowTheKind) {
  struct Case {
    AIid kind;
    // attack1 belongs to variant 0 and attack2 to variant 1 of AttackSound.
    SoundIndex attack1, attack2, die;
    ChildNeed need;
    const char* name;
  };
  for (Case c : {Case{AIid::MOUSE, SoundIndex::MOUSE_ATTACK1, SoundIndex::MOUSE_ATTACK2,
                      SoundIndex::MOUSE_DIE, ChildNeed::ATTACK_MOUSE, "MOUSE"},
                 Case{AIid::SNAKE, SoundIndex::SNAKE_ATTACK1, SoundIndex::SNAKE_ATTACK2,
                      SoundIndex::SNAKE_DIE, ChildNeed::ATTACK_SNAKE, "SNAKE"},
                 Case{AIid::SQUIRREL, SoundIndex::SQUIRREL_ATTACK1, SoundIndex::SQUIRREL_ATTACK2,
                      SoundIndex::SQUIRREL_DIE, ChildNeed::NONE, "SQUIRREL"},
                 Case{AIid::WOLF, SoundIndex::WOLF_ATTACK1, SoundIndex::WOLF_ATTACK2,
                      SoundIndex::WOLF_DIE, ChildNeed::NONE, "WOLF"},
                 Case{AIid::BADGER, SoundIndex::BADGER_ATTACK1, SoundIndex::BADGER_ATTACK2,
                      SoundIndex::BADGER_DIE, ChildNeed::ATTACK_BADGER, "BADGER"}}) {
    EXPECT_EQ(AIScript::AttackSound(c.kind, 0), c.attack1);
    EXPECT_EQ(AIScript::AttackSound(c.kind, 1), c.attack2);
    EXPECT_EQ(AIScript::DieSound(c.kind), c.die);
    EXPECT_EQ(AIScript::ChildNeedFor(c.kind), c.need);
    // Compares the text; comparing the pointers would depend on where the literals are stored.
    EXPECT_STREQ(AIScript::KindName(c.kind), c.name);
  }
}

}  // namespace
}  // namespace acorn::testing
