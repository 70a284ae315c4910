#include <vector>

#include "platform/physics/Collider.h"
#include "quests/QuestBase.h"
#include "quests/QuestFixture.h"
#include "world/GoldCorn.h"
#include "world/IceCornScript.h"
#include "world/ItemManager.h"

namespace acorn::testing {
namespace {

struct Heard {
  QuestEvent e;
  int value1;
  int value2;
};

// A quest that is always offered and only listens: what the game's senders tell a quest.
class ListeningQuest : public QuestBase {
 public:
  ListeningQuest() : QuestBase(0) {}
  bool IsSatisfies() override { return true; }
  void EventAction(QuestEvent e, int value1, int value2) override {
    heard.push_back({e, value1, value2});
  }
  std::vector<Heard> heard;

 protected:
  int StartTarget() override { return 1; }
};

class QuestSendersTest : public QuestFixture {
 public:
  // Adds the listener as one more position of the quest list and starts it.
  ListeningQuest& Listen() {
    auto& root = *quests().gameObject().FindChild("QuestPrefabs");
    auto& prefab = root.CreateChild("Listener");
    prefab.AddComponent<ListeningQuest>();
    prefab.SetActive(false);
    auto& helper = quests().gameObject().FindChild("QuestHelpers")->CreateChild("Listener");
    quests().questPrefabs.emplace_back(&prefab);
    quests().questHelpersObj.emplace_back(&helper);
    quests().questHelpers.push_back(&helper.AddComponent<ListeningQuest>());
    OnlyPosition(quests().Count() - 1);
    spawner().Prepare();
    for (int i = 0; i < 600 && !spawner().curQuest(); ++i)
      Frames(1);
    OnlyPosition(-1);
    auto* listener = dynamic_cast<ListeningQuest*>(spawner().curQuest());
    EXPECT_NE(listener, nullptr);
    return *listener;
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
  LinkTestValues();
  ListeningQuest& quest = Listen();
  ItemManager& items = *Managers::itemManager;
  ASSERT_FALSE(items.iceCorns.empty());
  items.iceCorns[0]->OnTriggerEnter(PlayerBodyCollider());
  ASSERT_EQ(quest.heard.size(), 1u);
  EXPECT_EQ(quest.heard[0].e, QuestEvent::ICE_CORN_FINDED);
}

}  // namespace
}  // namespace acorn::testing
