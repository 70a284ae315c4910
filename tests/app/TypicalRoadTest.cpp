/*
 * Plays one berry's whole trip through the game without a person at the controls. Commands sent to
 * the script host move the squirrel, the triggers it touches fill the player script's lists, and
 * the button handlers then act on those lists. ZoneLink is state shared across tests, so it is
 * reset before its values are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "GameFixture.h"
#include "app/GameScriptHost.h"
#include "player/PlayerScript.h"
#include "world/House.h"
#include "world/ItemScript.h"
#include "world/ZoneLink.h"

namespace acorn::testing {

// The road every new player takes in the summer forest: walk into a berry, pick it up, go to
// a house, enter it and store the berry there.
class TypicalRoadTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ZoneLink::Reset();
  }

  void Go(const std::string& verb, const std::string& arg) {
    platform::ScriptCommand command;
    command.verb = verb;
    command.args = {arg};
    std::string error;
    ASSERT_TRUE(host->RunGameCommand(command, &error)) << error;
    Frames(10);  // the body settles on the ground and its triggers are told
  }

  // Compares addresses, so another berry lying nearby does not count as this one.
  bool InReach(const PlayerScript& script, const platform::GameObject& object) const {
    return std::any_of(script.items.begin(), script.items.end(),
                       [&](const auto& ref) { return ref.get() == &object; });
  }

  // Empty until the test builds it from the loaded world; Go dereferences it, so it must not be
  // called before then.
  std::unique_ptr<GameScriptHost> host;
};

TEST_F(TypicalRoadTest, ABerryPickedInTheForestIsStoredInAHouse) {
  LoadScene("Main");
  host = std::make_unique<GameScriptHost>(*world);
  ZoneLink::Reset();
  Frames(60 * 20);  // the forest's items grow in around the player
  PlayerScript& script = *player().playerScript;

  Go("goto-item", "BERRY");
  ASSERT_FALSE(script.items.empty()) << "the body touches the berry's trigger";
  // Kept for identity checks after the drop. Storing disables the berry, so its object and script
  // are still read below.
  platform::GameObject* berryObject = script.items.front().get();
  ItemScript& berry = *berryObject->GetComponent<ItemScript>();
  ASSERT_EQ(berry.itemId, ItemResource::BERRY);
  script.PickButton();
  ASSERT_TRUE(script.picked);
  EXPECT_EQ(script.pickedItemObj.get(), berryObject);

  // House index 0 is the one at the front of the player's list.
  Go("goto-house", "0");
  House& house = *player().houses.front();
  EXPECT_TRUE(ZoneLink::SpecialButtonShown());
  EXPECT_EQ(ZoneLink::SpecialState(), SpecialButtonState::ENTER_HOME);
  EXPECT_EQ(script.curTargetHouse.get(), &house);
  script.EnterHouseButton();
  Frames(10);
  EXPECT_TRUE(player().insideHouse);
  EXPECT_TRUE(house.playerVisited);
  EXPECT_TRUE(ZoneLink::HousePanelShown());
  EXPECT_EQ(ZoneLink::HouseNestText(), "0/20");

  player().foodStoreQualityInc = 2;  // a skin that makes stored food worth more
  int food = house.curFood;
  int exp = player().curExp;
  // Forgets earlier events, so the quest event read below can only come from this drop.
  ZoneLink::Reset();
  script.PickButton();
  EXPECT_FALSE(script.picked);
  // If the berry had 5 points, food would rise by 7, but never past maxFood.
  EXPECT_EQ(house.curFood, std::min(house.maxFood, food + berry.points + 2));
  EXPECT_EQ(player().curExp, exp + player().expForCollect);
  EXPECT_EQ(berry.state, ItemState::DISABLED);
  EXPECT_FALSE(InReach(script, *berryObject));
  const ZoneLink::SentEvent& sent = ZoneLink::LastQuestEvent();
  EXPECT_EQ(sent.event, QuestEvent::DROP_IN_HOUSE);
  EXPECT_EQ(sent.a, ToInt(ItemResource::BERRY));
  // The quest event carries the berry's plain points, without the skin's bonus of 2.
  EXPECT_EQ(sent.b, berry.points);
  EXPECT_TRUE(house.foodHeapObj->activeSelf());

  std::string json = host->StateJson();
  EXPECT_NE(json.find("\"insideHouse\": true"), std::string::npos) << json;
  EXPECT_NE(json.find("\"carried\": null"), std::string::npos) << json;
  EXPECT_NE(json.find("\"curFood\": " + std::to_string(house.curFood)), std::string::npos) << json;
}

}  // namespace acorn::testing
