/*
 * Runs triggers, queries and the character controller at scene level, through World, GameObject
 * and components. SceneFixture sets a trigger box at the origin and a sphere at x = -3, and both
 * objects carry a TriggerLog. A test moves or switches an object, steps the world and then
 * compares the strings that the callbacks left in the logs. The logs grow for the whole test, so
 * they are cleared by hand where a later check compares the full list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

using namespace platform;

namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

struct TriggerLog : Component {
  std::vector<std::string> seen;
  void OnTriggerEnter(Collider& other) override { seen.push_back("enter " + Name(other)); }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider& other) override { seen.push_back("exit " + Name(other)); }
  static std::string Name(Collider& c) { return c.gameObject().name(); }
  int stays = 0;
};

struct SceneFixture : testing::Test {
  World world;
  // Members are initialised in order of declaration, so world must stay above these references,
  // which are created from it.
  GameObject& zone = world.Create("zone");
  GameObject& mover = world.Create("mover");
  TriggerLog* zoneLog = nullptr;
  TriggerLog* moverLog = nullptr;

  void SetUp() override {
    // Must match the time that Frame() passes to Step, or a frame could run no physics step or
    // several.
    world.clock().fixedDeltaTime = kStep;
    zone.SetLayer(4);
    auto& box = zone.AddComponent<BoxCollider>(glm::vec3(2.0f));
    box.SetIsTrigger(true);
    zoneLog = &zone.AddComponent<TriggerLog>();
    mover.SetLayer(layers::kCreatures);
    mover.transform().SetPosition({-3, 0, 0});
    mover.AddComponent<SphereCollider>(0.5f).MarkMoving();
    moverLog = &mover.AddComponent<TriggerLog>();
  }

  void Frame() { world.Step(kStep); }
  // Runs a frame after the move, so the events of the new position are already in the logs on
  // return.
  void MoveTo(float x) {
    mover.transform().SetPosition({x, 0, 0});
    Frame();
  }
};

}  // namespace

TEST_F(SceneFixture, PassingThroughCallsBothObjectsOnceEach) {
  // 25 positions; 0.25 is exact in binary, so the loop does reach x = 3 and the sphere ends clear
  // of the zone on the far side.
  for (float x = -3.0f; x <= 3.0f; x += 0.25f)
    MoveTo(x);
  EXPECT_EQ(zoneLog->seen, (std::vector<std::string>{"enter mover", "exit mover"}));
  EXPECT_EQ(moverLog->seen, (std::vector<std::string>{"enter zone", "exit zone"}));
  EXPECT_GT(zoneLog->stays, 3);
}

TEST_F(SceneFixture, SwitchingOffSendsNoExitAndOnAgainEnters) {
  struct Case {
    const char* name;
    void (*off)(GameObject& zone);
    void (*on)(GameObject& zone);
  };
  const Case cases[] = {
      {"collider off", [](GameObject& z) { z.GetComponent<BoxCollider>()->SetEnabled(false); },
       [](GameObject& z) { z.GetComponent<BoxCollider>()->SetEnabled(true); }},
      {"object inactive", [](GameObject& z) { z.SetActive(false); },
       [](GameObject& z) { z.SetActive(true); }},
  };
  // Both cases share one world, so each pass has to end with the mover outside and the logs empty.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoveTo(0.0f);
    ASSERT_EQ(zoneLog->seen.back(), "enter mover");
    zoneLog->seen.clear();
    moverLog->seen.clear();
    c.off(zone);
    // Two frames, so that an exit sent one step late would be caught as well.
    Frame();
    Frame();
    EXPECT_TRUE(moverLog->seen.empty());
    c.on(zone);
    Frame();
    EXPECT_EQ(moverLog->seen, std::vector<std::string>{"enter zone"});
    // Out of the zone again, so the next case can enter it; the exit this causes is wiped with the
    // logs.
    MoveTo(-3.0f);
    moverLog->seen.clear();
    zoneLog->seen.clear();
  }
}

TEST_F(SceneFixture, DestroyedObjectSendsNoExit) {
  MoveTo(0.0f);
  moverLog->seen.clear();
  // From here on just the mover's log is read, since the zone's log belongs to the destroyed
  // object.
  world.Destroy(zone);
  Frame();
  Frame();
  EXPECT_TRUE(moverLog->seen.empty());
}

TEST_F(SceneFixture, OnlyTheCollidersOwnObjectHearsIt) {
  GameObject& parent = world.Create("parent");
  auto& parentLog = parent.AddComponent<TriggerLog>();
  GameObject& child = parent.CreateChild("child");
  child.transform().SetPosition({10, 0, 0});
  child.AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);
  auto& childLog = child.AddComponent<TriggerLog>();
  // 0.2 from the child's centre, against radii that add up to 1.0.
  mover.transform().SetPosition({10.2f, 0, 0});
  Frame();
  EXPECT_EQ(childLog.seen, std::vector<std::string>{"enter mover"});
  EXPECT_TRUE(parentLog.seen.empty());
}

TEST_F(SceneFixture, RestingColliderMovedByGameCodeIsNoticed) {
  GameObject& item = world.Create("item");
  item.transform().SetPosition({20, 0, 0});
  item.AddComponent<SphereCollider>(0.3f).SetIsTrigger(true);
  auto& itemLog = item.AddComponent<TriggerLog>();
  Frame();
  item.transform().SetPosition({-3.2f, 0, 0});  // carried onto the mover
  // The item was never marked as moving. Comparing the full list after four frames also rules out
  // a second enter or a stray exit.
  for (int i = 0; i < 4; ++i)
    Frame();
  EXPECT_EQ(itemLog.seen, std::vector<std::string>{"enter mover"});
}

TEST_F(SceneFixture, QueriesNameTheColliders) {
  PhysicsSystem& physics = PhysicsSystem::Of(world);
  RayHit hit;
  // No frame has run yet, so the queries must find the colliders as SetUp left them. The ray meets
  // the sphere at x = -3.5, before the zone.
  ASSERT_TRUE(physics.Raycast({-10, 0, 0}, {1, 0, 0}, 20.0f, hit));
  EXPECT_EQ(physics.ColliderOf(hit), mover.GetComponent<SphereCollider>());
  std::vector<Collider*> found;
  physics.OverlapBox({0, 0, 0}, glm::vec3(0.5f), glm::quat(1, 0, 0, 0), found);
  EXPECT_EQ(found, std::vector<Collider*>{zone.GetComponent<BoxCollider>()});
}

TEST_F(SceneFixture, ScaledObjectScalesItsCollider) {
  zone.transform().SetLocalScale(glm::vec3(3.0f));
  zone.GetComponent<BoxCollider>()->SetSize(glm::vec3(2.0f));  // 6 m across now
  // The sphere reaches from -3.7 to -2.7 and the scaled box begins at -3; at scale 1 its face
  // would be at -1, out of reach.
  MoveTo(-3.2f);
  EXPECT_EQ(moverLog->seen, std::vector<std::string>{"enter zone"});
}

TEST(CharacterControllerScene, WalksOnTerrainAndIsGrounded) {
  World world;
  auto hf = std::make_shared<HeightfieldData>();
  hf->columns = hf->rows = 21;
  hf->heights.assign(21 * 21, 0.0f);
  GameObject& ground = world.Create("ground");
  ground.SetLayer(layers::kGround);
  ground.transform().SetPosition({-10, 0, -10});
  ground.AddComponent<TerrainCollider>(hf);
  GameObject& squirrel = world.Create("Squirrel");
  squirrel.transform().SetPosition({0, 1.2f, 0});
  auto& cc = squirrel.AddComponent<CharacterController>(0.5f, 2.0f);
  // 20 moves of 0.1 give x = 2. The downward moves add up to 4, far more than the drop, so the
  // ground has to stop them.
  for (int i = 0; i < 20; ++i) {
    cc.Move({0.1f, 0, 0});
    cc.Move({0, -0.2f, 0});
    world.Step(0.02f);
  }
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(squirrel.transform().position().x, 2.0f, 1e-3f);
  // The position is the controller's centre: half of the height 2, plus the skin, above ground at
  // y = 0.
  EXPECT_NEAR(squirrel.transform().position().y, 1.0f + cc.skinWidth(), 0.02f);
  cc.SetEnabled(false);
  EXPECT_EQ(cc.Move({1, 0, 0}), kCollidedNone);
  EXPECT_NEAR(squirrel.transform().position().x, 2.0f, 1e-3f) << "a switched-off controller stays";
}

TEST_F(SceneFixture, CollidersOfOneObjectDoNotTriggerEachOther) {
  mover.AddComponent<BoxCollider>(glm::vec3(0.5f)).SetIsTrigger(true);  // the body volume
  Frame();
  EXPECT_TRUE(moverLog->seen.empty());
  // Events are sent per pair of colliders, so sphere and box each report the zone.
  MoveTo(0.0f);
  EXPECT_EQ(moverLog->seen, (std::vector<std::string>{"enter zone", "enter zone"}))
      << "each of its colliders meets the zone";
}
