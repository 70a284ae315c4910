#include "quests/FindHome.h"
#include "quests/QuestFixture.h"
#include "quests/WifeQuest.h"

namespace acorn::testing {
namespace {

using QuestListTest = QuestFixture;

TEST_F(QuestListTest, TheGameBuildsTwentyTwoPositionsWithFindHomeFirstAndTheMateSeventh) {
  QuestManager& q = quests();
  ASSERT_EQ(q.Count(), 22);
  ASSERT_EQ(q.questPrefabs.size(), 22u);
  EXPECT_NE(dynamic_cast<FindHome*>(q.questHelpers[0]), nullptr);
  EXPECT_NE(dynamic_cast<WifeQuest*>(q.questHelpers[6]), nullptr);
  EXPECT_NE(q.questPrefabs[0]->GetComponent<FindHome>(), nullptr);
  EXPECT_NE(q.questPrefabs[6]->GetComponent<WifeQuest>(), nullptr);
  for (int i = 0; i < q.Count(); ++i) {
    size_t at = static_cast<size_t>(i);
    ASSERT_NE(q.questHelpers[at], nullptr) << i;
    // The template and the availability instance of a position are the same quest.
    IQuest* prefab = q.questPrefabs[at]->GetComponent<IQuest>();
    ASSERT_NE(prefab, nullptr) << i;
    EXPECT_EQ(typeid(*prefab), typeid(*q.questHelpers[at])) << i;
    EXPECT_FALSE(q.questHelpersObj[at]->activeInHierarchy()) << "never started: " << i;
    EXPECT_FALSE(q.questPrefabs[at]->activeInHierarchy()) << i;
  }
  EXPECT_EQ(spawner().questSpawnChances.size(), 22u);
  EXPECT_EQ(&spawner(), q.questSpawner.get());
}

TEST_F(QuestListTest, ANewGameInTheForestOffersFindingAHome) {
  Restart();  // with the game's own chances this time
  LoadScene("Main");
  // Three seconds of pause, then one position in 22 drawn per frame.
  for (int i = 0; i < 8 * 60 && !spawner().curQuest(); ++i)
    Frames(1);
  IQuest* quest = spawner().curQuest();
  ASSERT_NE(quest, nullptr) << "FindHome is the only quest open, at chance 1";
  EXPECT_EQ(spawner().curQuestIndex, 0);
  EXPECT_EQ(quest->helpImageId(), 0);
}

}  // namespace
}  // namespace acorn::testing
