#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "platform/input/Input.h"
#include "player/PlayerMove.h"
#include "player/PlayerScript.h"
#include "world/House.h"
#include "world/HouseRoom.h"
#include "world/ZoneLink.h"

namespace acorn::testing {
namespace {

// Every house of both forests: however the squirrel leaves the room (the exit control or its
// own feet through the opening) it is outside in every way the game knows, and a squirrel that
// walks in is inside.
class HouseRoomTest : public GameFixture {
 protected:
  PlayerScript& script() { return *player().playerScript; }
  glm::vec3 Body() { return player().squirrel->transform().position(); }
  void Enter(House& house) {
    script().curTargetHouse = &house;
    script().EnterHouseButton();
    Frames(10);
  }
  // Outside in every way: the flag, the HUD's house panel, the eat and pick paths (the house
  // holds food, so inside it they would be offered), and the body out of the trunk.
  void ExpectOutside(House& house, const char* how) {
    SCOPED_TRACE(how);
    EXPECT_FALSE(player().insideHouse);
    EXPECT_FALSE(ZoneLink::HousePanelShown());
    script().UpdateButtons();
    EXPECT_FALSE(script().buttons.eat) << "the house's heap is out of reach";
    EXPECT_TRUE(house.GetComponent<HouseRoom>()->OutOfTrunk(Body()));
  }
};

TEST_F(HouseRoomTest, LeavingByTheControlOrOnFootAndWalkingIn) {
  for (const char* scene : {"Main", "Winter"}) {
    SCOPED_TRACE(scene);
    Boot();
    LoadScene(scene);
    ASSERT_FALSE(player().houses.empty());
    for (size_t i = 0; i < player().houses.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "house " << i);
      House& house = *player().houses[i];
      house.curFood = 5;
      ASSERT_NE(house.GetComponent<HouseRoom>(), nullptr);

      // The exit control.
      Enter(house);
      ASSERT_TRUE(player().insideHouse);
      ASSERT_TRUE(house.GetComponent<HouseRoom>()->InRoom(Body()));
      script().ExitHouseButton();
      Frames(30);
      ExpectOutside(house, "by the control");

      // Walking out through the opening from where entering puts the squirrel.
      Enter(house);
      ASSERT_TRUE(player().insideHouse);
      platform::Input& input = platform::Input::Of(*world);
      input.HoldAxis("Vertical", 1.0f);
      for (int f = 0; f < 300 && player().insideHouse; ++f)
        Frames(1);
      // Stopped on the doorstep it is offered the door, as one that walked up to it is.
      input.ReleaseAxis("Vertical");
      Frames(5);
      EXPECT_TRUE(house.PlayerInZone());
      EXPECT_TRUE(ZoneLink::SpecialButtonShown()) << "the way back in is offered";
      EXPECT_EQ(ZoneLink::SpecialState(), SpecialButtonState::ENTER_HOME);
      EXPECT_EQ(ZoneLink::TargetHouse(), &house);
      input.HoldAxis("Vertical", 1.0f);
      Frames(60);  // and on, away from the door
      input.ReleaseAxis("Vertical");
      Frames(10);
      ExpectOutside(house, "on foot");

      // Walking in: standing in the room is being inside it.
      player().squirrel->transform().SetPosition(house.houseEnter->transform().position());
      Frames(2);
      EXPECT_TRUE(player().insideHouse);
      EXPECT_EQ(player().house.get(), &house);
      EXPECT_TRUE(ZoneLink::HousePanelShown());
      script().ExitHouseButton();
      Frames(5);
    }
  }
}

}  // namespace
}  // namespace acorn::testing
