#include <glm/geometric.hpp>

#include "platform/render/Camera.h"
#include "quests/QuestFixture.h"

namespace acorn::testing {
namespace {

class FindHomeTest : public QuestFixture {
 public:
  // The player at the origin looking along +z, the camera behind and above it looking the same
  // way; house 0 straight ahead, house 1 behind, house 2 far to the right and ahead.
  void Stage() {
    player().house = nullptr;
    player().insideHouse = false;
    player().squirrel->transform().SetPosition({0, 0, 0});
    player().squirrel->transform().SetForward({0, 0, 1});
    platform::Camera* camera = platform::Camera::main(*world);
    ASSERT_NE(camera, nullptr);
    camera->transform().SetPosition({0, 2, -5});
    camera->transform().SetForward({0, 0, 1});
    house(0).transform().SetPosition({0, 1, 20});
    house(1).transform().SetPosition({0, 1, -20});
    house(2).transform().SetPosition({500, 1, 10});
  }
  const QuestSpawner::Hud::HomeMarker& Marker(size_t i) { return spawner().hud.homeImages.at(i); }
};

TEST_F(FindHomeTest, MarkersPointAtTheHousesAheadUntilAHouseIsEntered) {
  Stage();
  ASSERT_NE(StartQuest(P::FindHome), nullptr);
  Frames(2);
  EXPECT_TRUE(spawner().hud.homeImagesVisible);
  ASSERT_EQ(spawner().hud.homeImages.size(), player().houses.size());
  EXPECT_TRUE(Marker(0).enabled);
  EXPECT_FALSE(Marker(1).enabled) << "behind the player";
  EXPECT_TRUE(Marker(2).enabled);
  EXPECT_NEAR(Marker(0).position.x, 640.0f, 1.0f) << "straight ahead: the middle of the screen";
  EXPECT_FLOAT_EQ(Marker(2).position.x, 1280.0f) << "off to the right: held at the edge";

  // Inside a house the markers keep their last state.
  player().insideHouse = true;
  player().squirrel->transform().SetForward({0, 0, -1});
  Frames(2);
  EXPECT_TRUE(Marker(0).enabled);
  EXPECT_FALSE(Marker(1).enabled);

  spawner().SendQuestEvent(QuestEvent::HOUSE_ENTER, 0, 0);
  EXPECT_EQ(spawner().curQuest(), nullptr);
  EXPECT_TRUE(spawner().hud.homeImagesVisible);
  for (const auto& marker : spawner().hud.homeImages)
    EXPECT_FALSE(marker.enabled);
  EXPECT_EQ(spawner().hud.reward, "+60");
}

TEST_F(FindHomeTest, MarkersWaitForTheHud) {
  bool hudOpen = false;
  spawner().links.hudActive = [&hudOpen] { return hudOpen; };
  Stage();
  ASSERT_NE(StartQuest(P::FindHome), nullptr);
  Frames(5);
  EXPECT_FALSE(spawner().hud.homeImagesVisible);
  hudOpen = true;
  Frames(2);
  EXPECT_TRUE(spawner().hud.homeImagesVisible);
  EXPECT_TRUE(Marker(0).enabled);
}

}  // namespace
}  // namespace acorn::testing
