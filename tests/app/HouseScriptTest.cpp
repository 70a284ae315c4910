/*
 * Drives GameScriptHost directly on a world loaded in the test, so results can be compared with
 * the live objects. A test first calls EnterForest, which loads the scene and builds the host,
 * then sends single commands through Run. Items need LetItemsGrow before goto-item can find them.
 * ZoneLink's state is shared, so it is cleared in set-up and again after the load.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>

#include "GameFixture.h"
#include "app/GameScriptHost.h"
#include "platform/physics/Collider.h"
#include "player/PlayerScript.h"
#include "world/House.h"
#include "world/ItemScript.h"
#include "world/ZoneLink.h"

namespace acorn::testing {

// The play-script commands that walk the player to houses and items in the real forest.
class HouseScriptTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ZoneLink::Reset();
  }

  void EnterForest() {
    LoadScene("Main");
    ZoneLink::Reset();
    host = std::make_unique<GameScriptHost>(*world);
    platform::GameObject& squirrel = *player().squirrel;
    // A capsule is added only when the lookup finds no collider, so an existing one is not
    // doubled.
    if (!squirrel.GetComponentInChildren<platform::Collider>())
      squirrel.AddComponent<platform::CapsuleCollider>(0.3f, 1.0f).MarkMoving();
  }

  bool Run(const std::string& verb, const std::string& arg, std::string* error) {
    platform::ScriptCommand command;
    command.verb = verb;
    command.args = {arg};
    // Needs the host that EnterForest builds; a refused command returns false and leaves its
    // message in error.
    return host->RunGameCommand(command, error);
  }

  // Lets the forest's items grow in around the player.
  void LetItemsGrow() { Frames(60 * 20); }

  std::unique_ptr<GameScriptHost> host;
};

TEST_F(HouseScriptTest, GotoHousePutsThePlayerInItsEntranceZone) {
  EnterForest();
  std::string error;
  ASSERT_TRUE(Run("goto-house", "1", &error)) << error;
  Frames(3);
  EXPECT_TRUE(ZoneLink::SpecialButtonShown());
  EXPECT_EQ(ZoneLink::SpecialState(), SpecialButtonState::ENTER_HOME);
  // House numbers count from zero in child order, so "1" is the second child of Houses.
  EXPECT_EQ(ZoneLink::TargetHouse(), world->Find("Houses")->child(1)->GetComponent<House>());
}

TEST_F(HouseScriptTest, GotoItemPutsThePlayerOnTheNearestShownItemOfTheKind) {
  EnterForest();
  // Runs 60 * 20 = 1200 frames first, because goto-item fails while no item of the kind is shown.
  LetItemsGrow();
  struct Case {
    const char* name;
    ItemResource kind;
  };
  for (Case c : {Case{"BERRY", ItemResource::BERRY}, Case{"MUSHROOM", ItemResource::MUSHROOM},
                 Case{"CORN", ItemResource::CORN}, Case{"BAD_FOOD", ItemResource::BAD_FOOD},
                 Case{"BRANCH", ItemResource::BRANCH}}) {
    std::string error;
    // Taken before the command, since nearest means nearest to the starting point. Measured from
    // the arrival point, whichever item the squirrel landed on would win. Each later case starts
    // where the one before it ended.
    glm::vec3 from = player().squirrel->transform().position();
    ASSERT_TRUE(Run("goto-item", c.name, &error)) << error;
    glm::vec3 at = player().squirrel->transform().position();
    const ItemScript* nearest = nullptr;
    float best = 1e30f;
    for (const ItemScript* item : world->FindObjectsOfType<ItemScript>()) {
      if (item->itemId != c.kind || item->state != ItemState::IDLE) continue;
      float d = glm::length(item->transform().position() - from);
      if (d >= best) continue;
      best = d;
      nearest = item;
    }
    ASSERT_NE(nearest, nullptr) << c.name;
    glm::vec3 item = nearest->transform().position();
    // Height is checked apart and more loosely: x and z must match within 0.01, while y may differ
    // by up to 0.5.
    EXPECT_LT(glm::length(glm::vec2(at.x - item.x, at.z - item.z)), 0.01f) << c.name;
    EXPECT_LT(std::abs(at.y - item.y), 0.5f) << c.name << ": standing where the item lies";
  }
}

TEST_F(HouseScriptTest, TargetsThatDoNotExistAreErrors) {
  EnterForest();
  struct Case {
    const char* verb;
    const char* arg;
    const char* message;
  };
  // The whole message is compared, so the argument must come back as typed: "1.5" is refused, not
  // cut down to house 1.
  for (Case c : {Case{"goto-house", "5", "goto-house: no house 5"},
                 Case{"goto-house", "1.5", "goto-house: no house 1.5"},
                 Case{"goto-item", "PINECONE", "goto-item: no item kind PINECONE"},
                 // straight after the load every item is still waiting to grow
                 Case{"goto-item", "BERRY", "goto-item: no BERRY is shown in scene Main"}}) {
    std::string error;
    EXPECT_FALSE(Run(c.verb, c.arg, &error)) << c.verb << " " << c.arg;
    EXPECT_EQ(error, c.message);
  }
}

TEST_F(HouseScriptTest, TheStateDumpCountsItemsByStateAndShowsWhatIsCarried) {
  EnterForest();
  LetItemsGrow();
  std::string json = host->StateJson();
  EXPECT_NE(json.find("\"items\": {\"IDLE\": "), std::string::npos) << json;
  EXPECT_NE(json.find("\"SPAWNING\": "), std::string::npos);
  EXPECT_NE(json.find("\"DISABLED\": "), std::string::npos);
  EXPECT_NE(json.find("\"iceCorns\": 0"), std::string::npos);
  EXPECT_NE(json.find("\"carried\": null"), std::string::npos);
  std::string error;
  ASSERT_TRUE(Run("goto-item", "MUSHROOM", &error)) << error;
  ItemScript* mushroom = nullptr;
  for (ItemScript* item : world->FindObjectsOfType<ItemScript>()) {
    // Keeps the last idle mushroom found, not the nearest; any one will do, as the pick-up below
    // is set by hand.
    if (item->itemId == ItemResource::MUSHROOM && item->state == ItemState::IDLE) mushroom = item;
  }
  ASSERT_NE(mushroom, nullptr);
  // Puts the player and the item into the carried state without a button press, so only the dump's
  // reading of it is tested.
  player().playerScript->picked = true;
  player().playerScript->pickedItemObj = &mushroom->gameObject();
  mushroom->Pick();
  EXPECT_NE(host->StateJson().find("\"carried\": \"MUSHROOM\""), std::string::npos);
}

}  // namespace acorn::testing
