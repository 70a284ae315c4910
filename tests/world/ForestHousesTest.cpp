/*
 * Checks the houses, ponds and explore regions that the two season scenes build, rather than
 * houses made by the test. Each test loads the scene named by its parameter and reads the houses
 * from the player. The geometric checks go through ZoneCentre and InsideBox, which work from an
 * object's trigger box. The offers and texts are read from ZoneLink, which is reached through
 * static calls and is therefore reset before each test.
 */
#include <gtest/gtest.h>

#include <set>

#include <glm/geometric.hpp>

#include "GameFixture.h"
#include "content/ChosenValues.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "services/GPScript.h"
#include "ui/WindowGame.h"
#include "world/ExploreRegion.h"
#include "world/House.h"
#include "world/HouseExitScript.h"
#include "world/NestScript.h"
#include "world/WaterScript.h"
#include "world/ZoneLink.h"

namespace acorn::testing {

// The houses and zones of the real forests, as the season scenes build them.
class ForestHousesTest : public GameFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ZoneLink::Reset();
  }

  // The world-space point at the middle of an object's trigger box.
  static glm::vec3 ZoneCentre(const platform::GameObject& object) {
    // Without a box the object's own origin is used. With one, the box's offset goes through the
    // object's transform, so a turned or scaled house still gives the true middle.
    auto* box = object.GetComponent<platform::BoxCollider>();
    glm::vec3 centre = box ? box->center() : glm::vec3(0.0f);
    return object.transform().TransformPoint(centre);
  }

  // The point is brought into the zone's local space, so rotation and scale are accounted for. A
  // point exactly on a face counts as inside, and an object without a box contains nothing.
  static bool InsideBox(const platform::GameObject& zone, glm::vec3 point) {
    auto* box = zone.GetComponent<platform::BoxCollider>();
    if (!box) return false;
    glm::vec3 local = zone.transform().InverseTransformPoint(point) - box->center();
    glm::vec3 half = box->size() * 0.5f;
    return glm::all(glm::lessThanEqual(glm::abs(local), half));
  }
};

TEST_P(ForestHousesTest, EveryHouseHasItsZonesSpotsAndModels) {
  LoadScene(GetParam());
  ASSERT_FALSE(player().houses.empty());
  EXPECT_FLOAT_EQ(player().foodFromHeapMultiplier, chosen::kFoodFromHeapMultiplier);
  // Holds material addresses, so two houses sharing one material would leave the set smaller than
  // the number of houses.
  std::set<const platform::Material*> heapLooks;
  for (const auto& ref : player().houses) {
    House& house = *ref;
    SCOPED_TRACE(house.houseId);
    EXPECT_EQ(house.maxFood, chosen::kHouseMaxFood);
    EXPECT_EQ(house.completeNest, chosen::kHouseCompleteNest);
    auto* entrance = house.gameObject().GetComponent<platform::Collider>();
    ASSERT_NE(entrance, nullptr);
    EXPECT_TRUE(entrance->isTrigger());
    ASSERT_TRUE(house.houseExit && house.houseEnter);
    // The exit zone is found as the parent of the spot where entering puts the player.
    platform::GameObject* exitZone = house.houseEnter->parent();
    ASSERT_NE(exitZone, nullptr);
    EXPECT_FALSE(InsideBox(*exitZone, house.houseExit->transform().position()))
        << "leaving must put the player outside the room";
    EXPECT_NE(exitZone->GetComponent<HouseExitScript>(), nullptr);
    // InsideBox is false for an object with no box, so this line also proves that the exit zone
    // has one, which the check on the exit spot above cannot do alone.
    EXPECT_TRUE(InsideBox(*exitZone, house.houseEnter->transform().position()));
    std::vector<NestScript*> nests = house.gameObject().GetComponentsInChildren<NestScript>(true);
    ASSERT_EQ(nests.size(), 1u);
    // The nest's zone must be an object of its own, since the exit and the nest make different
    // offers.
    EXPECT_NE(&nests[0]->gameObject(), exitZone);
    ASSERT_TRUE(house.nestObj && house.nestMesh && house.foodHeapObj);
    ASSERT_TRUE(house.wifeObj && house.kidObj);
    auto* heap = house.foodHeapObj->GetComponentInChildren<platform::MeshRenderer>(true);
    ASSERT_NE(heap, nullptr);
    EXPECT_TRUE(heap->hasOwnMaterial());
    heapLooks.insert(heap->sharedMaterial().get());
  }
  EXPECT_EQ(heapLooks.size(), player().houses.size()) << "each heap tiles on its own material";
}

TEST_P(ForestHousesTest, EntranceZonesAndPondsAreKeptApart) {
  LoadScene(GetParam());
  std::vector<glm::vec3> places;
  for (const auto& ref : player().houses)
    places.push_back(ZoneCentre(ref->gameObject()));
  platform::GameObject* waters = world->Find("Waters");
  ASSERT_NE(waters, nullptr);
  ASSERT_GT(waters->childCount(), 0u);
  for (const auto& water : waters->children()) {
    EXPECT_NE(water->GetComponent<WaterScript>(), nullptr);
    places.push_back(water->transform().position());
  }
  for (size_t i = 0; i < places.size(); ++i) {
    for (size_t j = i + 1; j < places.size(); ++j) {
      // Height is left out: places at (0, 0, 0) and (6, 10, 0) are more than 11 apart in space but
      // 6 apart on the ground, and would fail.
      glm::vec2 a(places[i].x, places[i].z), b(places[j].x, places[j].z);
      EXPECT_GT(glm::length(a - b), 8.0f) << i << " " << j;
    }
  }
  for (const auto& ref : player().houses) {
    EXPECT_FALSE(InsideBox(ref->gameObject(), player().playerStartPos))
        << "the player must not wake in a doorway";
  }
}

TEST_P(ForestHousesTest, WalkingToADoorOffersTheWayIn) {
  LoadScene(GetParam());
  platform::GameObject& squirrel = *player().squirrel;
  // The door reacts to a body, so a squirrel without a collider is given a moving capsule before
  // it is put in the zone.
  if (!squirrel.GetComponentInChildren<platform::Collider>())
    squirrel.AddComponent<platform::CapsuleCollider>(0.3f, 1.0f).MarkMoving();
  House& house = *player().houses.front();
  squirrel.transform().SetPosition(ZoneCentre(house.gameObject()));
  Frames(3);
  EXPECT_TRUE(ZoneLink::SpecialButtonShown());
  EXPECT_EQ(ZoneLink::SpecialState(), SpecialButtonState::ENTER_HOME);
  EXPECT_EQ(ZoneLink::TargetHouse(), &house);
}

// The expected number follows the signed-in state the scene came up with, so the test holds either
// way: four regions or none.
TEST_P(ForestHousesTest, ExploreRegionsAreMarkedOut) {
  LoadScene(GetParam());
  ASSERT_NE(world->Find("ExploreRegions"), nullptr);
  // they stay for a signed-in player only
  EXPECT_EQ(world->FindObjectsOfType<ExploreRegion>().size(),
            player().gpScript->authenticated ? 4u : 0u);
}

TEST_P(ForestHousesTest, TheHouseIsShownAsItIsOnceASleepEnds) {
  LoadScene(GetParam());
  House& house = *player().houses.front();
  house.haveNest = true;
  house.nestDurability = 15;
  house.HouseStateUpdate();
  // The nest has to be seen standing first, or its absence at the end would prove nothing.
  ASSERT_TRUE(house.nestMesh->enabled());
  player().house = &house;
  player().insideHouse = true;
  // From here on the test does not call HouseStateUpdate itself: the hidden nest and the "0/20"
  // text must come from the game as the sleep runs its course.
  house.WearNest(player().houseDurabilityPerSleep);  // the one sleep the nest had left
  WindowGame& hud = *Managers::windowManager->windowGame;
  hud.BlockScreen(ActionPauseType::SLEEP, false);
  // Waits for the sleep screen to go away by itself, for 600 frames at most; the assertion after
  // the loop tells a finished sleep from a wait that ran out.
  for (int i = 0; i < 60 * 10 && hud.blockScreenOn; ++i)
    Frames(1);
  ASSERT_FALSE(hud.blockScreenOn);
  EXPECT_FALSE(house.haveNest);
  EXPECT_FALSE(house.nestMesh->enabled());
  EXPECT_EQ(ZoneLink::HouseNestText(), "0/20");
}

// Runs each test above once per scene, with the scene's name as GetParam().
INSTANTIATE_TEST_SUITE_P(Seasons, ForestHousesTest, ::testing::Values("Main", "Winter"));

}  // namespace acorn::testing
