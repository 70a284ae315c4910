/*
 * Checks the quest for finding a home and the markers it puts on the screen for the houses. Stage
 * arranges houses around the resting squirrel and camera, a test starts the quest, and frames let
 * the markers follow; entering a house ends the quest and pays. The last test does the same in a
 * newly started game, where the quest is already running.
 */
#include <glm/geometric.hpp>

#include "platform/render/Camera.h"
#include "player/PlayerScript.h"
#include "quests/QuestFixture.h"

namespace acorn::testing {
namespace {

class FindHomeTest : public QuestFixture {
 public:
  // Houses placed from where the squirrel and the following camera have come to rest: house
  // 0 ahead of the squirrel, house 1 behind it, house 2 ahead and far off to the camera's right.
  void Stage() {
    // The quest is offered only to a player without a house, so the one from the fixture is taken
    // away first.
    player().house = nullptr;
    player().insideHouse = false;
    Frames(30);
    const platform::Transform& squirrel = player().squirrel->transform();
    platform::Camera* camera = platform::Camera::main(*world);
    ASSERT_NE(camera, nullptr);
    glm::vec3 at = squirrel.position();
    glm::vec3 ahead = squirrel.forward();
    house(0).transform().SetPosition(at + ahead * 20.0f);
    house(1).transform().SetPosition(at - ahead * 20.0f);
    // Still in front of the squirrel, but 500 to the side against 20 ahead, so its marker has to
    // fall outside the screen.
    house(2).transform().SetPosition(at + ahead * 20.0f + camera->transform().right() * 500.0f);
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
  EXPECT_GT(Marker(0).position.x, 0.0f) << "ahead: on the screen";
  EXPECT_LT(Marker(0).position.x, 1280.0f);
  EXPECT_FLOAT_EQ(Marker(2).position.x, 1280.0f) << "off to the right: held at the edge";

  // Inside a house the markers keep their last state.
  player().insideHouse = true;
  // House 0 now stands behind the player, so a marker that was still being updated would switch
  // off.
  house(0).transform().SetPosition(house(1).transform().position());
  Frames(2);
  EXPECT_TRUE(Marker(0).enabled);
  EXPECT_FALSE(Marker(1).enabled);

  spawner().SendQuestEvent(QuestEvent::HOUSE_ENTER, 0, 0);
  EXPECT_EQ(spawner().curQuest(), nullptr);
  // Ending the quest turns off the single markers, while the group that holds them stays visible.
  EXPECT_TRUE(spawner().hud.homeImagesVisible);
  for (const auto& marker : spawner().hud.homeImages)
    EXPECT_FALSE(marker.enabled);
  EXPECT_EQ(spawner().hud.reward, "+60");
}

TEST_F(FindHomeTest, MarkersWaitForTheHud) {
  bool hudOpen = false;
  // The callback refers to the local flag, so changing the flag later changes the answer without
  // setting the link again.
  spawner().links.hudActive = [&hudOpen] { return hudOpen; };
  Stage();
  ASSERT_NE(StartQuest(P::FindHome), nullptr);
  Frames(5);
  // The quest is already running at this point; only the closed HUD holds the markers back.
  EXPECT_FALSE(spawner().hud.homeImagesVisible);
  hudOpen = true;
  Frames(2);
  EXPECT_TRUE(spawner().hud.homeImagesVisible);
  EXPECT_TRUE(Marker(0).enabled);
}

// A new game in the real forest, with the quest chances of the game.
using NewGameFindHomeTest = GameFixture;

TEST_F(NewGameFindHomeTest, AHouseEnteredInTheFirstSecondStillEndsTheFirstQuestWithItsReward) {
  LoadScene("Main");
  QuestSpawner& spawner = *Managers::questManager->questSpawner;
  ASSERT_NE(spawner.curQuest(), nullptr) << "the first quest runs from the first frame";
  EXPECT_EQ(spawner.curQuestIndex, static_cast<int>(P::FindHome));
  Frames(30);
  PlayerScript& script = *player().playerScript;
  // EnterHouseButton goes into the target house, so it is set by hand in place of walking up to
  // the door.
  script.curTargetHouse = player().houses[0];
  script.EnterHouseButton();
  EXPECT_EQ(spawner.curQuest(), nullptr);
  EXPECT_EQ(spawner.hud.reward, "+60");
  // The total is exactly the reward, as a new game starts without experience.
  EXPECT_EQ(player().totalExp, 60);
}

}  // namespace
}  // namespace acorn::testing
