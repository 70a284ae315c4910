/*
 * Checks which events the game's own code sends to a running quest, with what values and at what
 * moment. Listen() adds a recording quest to the quest list and lets the spawner start it in the
 * normal way; a test then triggers a pickup or a button action and reads the recorded events in
 * order. The listener must be running before the action, since events without a quest are dropped.
 * Exact counts are compared, so an extra event fails a test just as a missing one does.
 */
#include <functional>
#include <vector>

#include "platform/physics/Collider.h"
#include "player/PlayerMove.h"
#include "player/PlayerScript.h"
#include "quests/QuestBase.h"
#include "quests/QuestFixture.h"
#include "world/GoldCorn.h"
#include "world/IceCornScript.h"
#include "world/ItemManager.h"
#include "world/ItemScript.h"

namespace acorn::testing {
namespace {

struct Heard {
  QuestEvent e;
  int value1;
  int value2;
  // Copied when the event arrives, which lets a test tell whether the sender reported before or
  // after it changed the hunger.
  int curHungry;  // the player's hunger when the event came
};

// A quest that is always offered and only listens: what the game's senders tell a quest.
class ListeningQuest : public QuestBase {
 public:
  ListeningQuest() : QuestBase(0) {}
  bool IsSatisfies() override { return true; }
  // Only records and adds no progress, so the listener can hear several events although its target
  // is 1.
  void EventAction(QuestEvent e, int value1, int value2) override {
    heard.push_back({e, value1, value2, Player() ? Player()->curHungry : 0});
  }
  std::vector<Heard> heard;

 protected:
  int StartTarget() override { return 1; }
};

class QuestSendersTest : public QuestFixture {
 public:
  // Adds the listener as one more position of the quest list and starts it.
  ListeningQuest& Listen() {
    // The template, the helper object and the helper quest go into three lists that share one
    // index, so all three have to grow together. The template is set inactive so that it does not
    // count as a running quest.
    auto& root = *quests().gameObject().FindChild("QuestPrefabs");
    auto& prefab = root.CreateChild("Listener");
    prefab.AddComponent<ListeningQuest>();
    prefab.SetActive(false);
    auto& helper = quests().gameObject().FindChild("QuestHelpers")->CreateChild("Listener");
    quests().questPrefabs.emplace_back(&prefab);
    quests().questHelpersObj.emplace_back(&helper);
    quests().questHelpers.push_back(&helper.AddComponent<ListeningQuest>());
    // Has to follow the additions above: the chances are sized from Count(), and the new position
    // is the last one. With 22 positions before the call, the listener gets index 22.
    OnlyPosition(quests().Count() - 1);
    spawner().Prepare();
    for (int i = 0; i < 600 && !spawner().curQuest(); ++i)
      Frames(1);
    OnlyPosition(-1);
    // Events reach the quest the spawner started, not the helper added above, so the recording has
    // to be read from the running one.
    auto* listener = dynamic_cast<ListeningQuest*>(spawner().curQuest());
    EXPECT_NE(listener, nullptr);
    return *listener;
  }
  PlayerScript& script() { return *player().playerScript; }
  // The squirrel on its feet with nothing running, in its first house.
  void ReadyToAct() {
    Frames(30);
    player().actionPause = false;
    // Set by hand, so that the actions do not depend on where the physics has left the squirrel
    // after the 30 frames.
    if (PlayerMove* m = player().squirrel->GetComponent<PlayerMove>()) m->hitGround = true;
  }
  platform::Collider& PlayerBodyCollider() {
    platform::GameObject* body = player().squirrel->FindChild("PlayerBody");
    if (auto* c = body->GetComponent<platform::Collider>()) return *c;
    return body->AddComponent<platform::BoxCollider>();
  }
};

TEST_F(QuestSendersTest, PickingAGoldenAcornTellsTheQuest) {
  ListeningQuest& quest = Listen();
  auto corns = world->Find("GoldCorns")->GetComponentsInChildren<GoldCorn>(true);
  ASSERT_FALSE(corns.empty());
  corns[0]->OnTriggerEnter(PlayerBodyCollider());
  ASSERT_EQ(quest.heard.size(), 1u);
  EXPECT_EQ(quest.heard[0].e, QuestEvent::GOLD_CORN_FINDED);
  EXPECT_EQ(quest.heard[0].value1, 0);
  EXPECT_EQ(quest.heard[0].value2, 0);
}

TEST_F(QuestSendersTest, PickingAnIceAcornTellsTheQuest) {
  LoadScene("Winter");
  // Linked again after the scene change and before Listen(), so the spawner used in this scene
  // reads the test values when the quest starts.
  LinkTestValues();
  ListeningQuest& quest = Listen();
  ItemManager& items = *Managers::itemManager;
  ASSERT_FALSE(items.iceCorns.empty());
  items.iceCorns[0]->OnTriggerEnter(PlayerBodyCollider());
  ASSERT_EQ(quest.heard.size(), 1u);
  EXPECT_EQ(quest.heard[0].e, QuestEvent::ICE_CORN_FINDED);
}

struct Action {
  const char* name;
  std::function<void(QuestSendersTest&)> act;
  std::vector<QuestEvent> sent;
};

TEST_F(QuestSendersTest, ThePlayersActionsTellTheQuest) {
  // The rows run in one game without a new SetUp, so what one action changes is still there for
  // the next. The child row sets only the house and its food, and comes after the row that takes a
  // mate.
  const Action actions[] = {
      {"sleep outside", [](auto& t) { t.script().SleepButton(); }, {QuestEvent::SLEEPED}},
      {"enter a house",
       [](auto& t) {
         t.script().curTargetHouse = &t.house(0);
         t.script().EnterHouseButton();
       },
       {QuestEvent::HOUSE_ENTER}},
      {"drink",
       [](auto& t) { t.script().DrinkingButton(); },
       {QuestEvent::WATER_DRINKED, QuestEvent::FOOD_EATED}},
      {"take a mate",
       [](auto& t) {
         t.player().house = &t.house(0);
         t.script().FamilyCreateButton();
       },
       {QuestEvent::HAVE_WIFE}},
      {"create a child",
       [](auto& t) {
         t.player().house = &t.house(0);
         t.house(0).curFood = 16;
         t.script().ChildCreateButton();
       },
       {QuestEvent::HAVE_CHILD}},
  };
  for (const Action& a : actions) {
    ReadyToAct();
    player().curHungry = 40;
    ListeningQuest& quest = Listen();
    a.act(*this);
    ASSERT_EQ(quest.heard.size(), a.sent.size()) << a.name;
    for (size_t i = 0; i < a.sent.size(); ++i) {
      EXPECT_EQ(quest.heard[i].e, a.sent[i]) << a.name;
      EXPECT_EQ(quest.heard[i].value1, 0) << a.name;
      EXPECT_EQ(quest.heard[i].value2, 0) << a.name;
    }
    // Without this the old quest would still be running, Listen() would return it at once, and its
    // earlier events would be counted for the next row.
    spawner().DropForSeasonChange();  // the next action starts a fresh listener
    Frames(1);
  }
}

TEST_F(QuestSendersTest, DrinkingTellsOfTheMealBeforeItsSatietyCounts) {
  ReadyToAct();
  player().curHungry = 40;
  ListeningQuest& quest = Listen();
  script().DrinkingButton();
  ASSERT_EQ(quest.heard.size(), 2u);
  EXPECT_EQ(quest.heard[1].e, QuestEvent::FOOD_EATED);
  // The second event still sees 40, and only after the call is the hunger higher: the meal is
  // reported first and added afterwards, the reverse of EatButton below.
  EXPECT_EQ(quest.heard[1].curHungry, 40);
  EXPECT_GT(player().curHungry, 40);
}

TEST_F(QuestSendersTest, EatingTellsTheKindAndTheHungerActuallyGained) {
  struct Case {
    ItemResource kind;
    int hungry, quality;
    int told, after;
  };
  // The told value is the change after clamping, not the food's quality: 95 + 10 is cut to 100, so
  // 5 is told; 9 - 15 is cut to 0, so -9 is told.
  const Case cases[] = {
      {ItemResource::BERRY, 95, 10, 5, 100},    // hunger stops at its maximum
      {ItemResource::BAD_FOOD, 9, -15, -9, 0},  // and bad food never takes it below zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hungry);
    // Each case gets a new game, so no food or listener is left from the case before.
    SetUp();
    ReadyToAct();
    player().curHungry = c.hungry;
    platform::GameObject& food = player().slotToDrop->CreateChild("Food");
    food.transform().SetPosition(player().squirrel->transform().position());
    auto& item = food.AddComponent<ItemScript>();
    item.itemId = c.kind;
    item.isFood = true;
    item.quality = c.quality;
    script().foods.emplace_back(&food);
    ListeningQuest& quest = Listen();
    script().EatButton();
    ASSERT_EQ(quest.heard.size(), 1u);
    EXPECT_EQ(quest.heard[0].e, QuestEvent::FOOD_EATED);
    EXPECT_EQ(quest.heard[0].value1, ToInt(c.kind));
    EXPECT_EQ(quest.heard[0].value2, c.told);
    EXPECT_EQ(quest.heard[0].curHungry, c.after) << "sent after the hunger has changed";
    EXPECT_EQ(player().curHungry, c.after);
  }
}

}  // namespace
}  // namespace acorn::testing
