/*
 * Checks the quests one table row at a time. The rows in kRows hold lambdas that put the game into
 * a state, send quest events and give the expected reward, and one parameterized test runs them
 * against the real spawner and quest manager. For a row the test first tries the states that must
 * refuse the quest, then starts it, sends events that must change nothing, and at last runs the
 * completing step and compares the experience gained. The rows share one fixture object per test,
 * so the state is reset before each check, and the target is stored before a completing step or
 * reward reads it.
 */
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "core/LanguageScript.h"
#include "quests/QuestFixture.h"

namespace acorn::testing {
namespace {

// One call to Send. Values left out are 0, so {QuestEvent::FOOD_EATED} is sent as (FOOD_EATED, 0,
// 0).
struct Event {
  QuestEvent e;
  int value1 = 0;
  int value2 = 0;
};

// Declared ahead to break a circle: Row holds Setup functions that take the test class, while the
// test class takes Row as its parameter type.
class QuestCatalogueTest;
using Setup = std::function<void(QuestCatalogueTest&)>;

// A single change that must close the quest. It runs after Fresh and the row's available step, so
// when the quest is refused, this change alone is the cause.
struct Unavailable {
  const char* why;
  Setup setup;  // applied over the row's available state
};

// One quest class: where it stands, how it starts, what it counts and what it pays.
struct Row {
  // Labels the row in failure output and, stripped to letters and digits, becomes the test's name.
  // Two rows for the same quest therefore need labels that still differ after stripping.
  const char* quest;
  // Used as the index into questPrefabs, the spawn chances and the availability check, and
  // compared with curQuestIndex.
  P position;
  // Picks the quest's title and help. It is separate from position, since one quest can use more
  // than one: the child's growth has 17 at stage 1 and 18 at stage 2, which is why the next row
  // goes on at 19.
  int helpImageId;
  // When true, the available state must still be refused, and the test starts a copy of the
  // template by hand.
  bool neverOffered;
  Setup available;  // a state in which it is offered (for a never-offered quest: the best case)
  std::vector<Unavailable> unavailable;
  // Both bounds are inclusive. They are equal where the target is fixed or follows from the state
  // that available sets, and differ where a quest may choose, such as 3 to 5 drops.
  int minTarget, maxTarget;
  // Progress right after the start, which the ignored events must also leave in place. It is not 0
  // for quests that mirror a value of the game, such as 5 for a nest begun with 5 branches.
  int startProgress;
  std::vector<Event> ignored;  // neither advance nor end it
  Setup complete;              // the counted events (and the state they follow) that end it
  // Gets the target the quest really chose, because hunting pays per kill: 40 * target gives 40
  // for one mouse and 80 for two.
  std::function<int(int target)> reward;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Row's namespace.
// Without it a failure would print the row as raw bytes.
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.quest;
}

// The row lambdas work on this object from outside the class, so what they call has to be public.
// Fresh and Offered are used by the test body alone and can stay protected.
class QuestCatalogueTest : public QuestFixture, public ::testing::WithParamInterface<Row> {
 public:
  // Through the spawner, or straight to a quest started by hand.
  void Send(QuestEvent e, int v1 = 0, int v2 = 0) {
    // A quest started by hand is unknown to the spawner, which would drop the event, so it is
    // delivered to the quest directly.
    if (handMade) {
      handMade->EventAction(e, v1, v2);
      return;
    }
    spawner().SendQuestEvent(e, v1, v2);
  }
  // Leaves the second value at 0, so it suits quests that count events and not amounts.
  void SendTimes(int n, QuestEvent e, int v1) {
    for (int i = 0; i < n; ++i)
      Send(e, v1);
  }
  // Holds the real target only once the test has stored it, which happens before complete runs.
  int Target() const { return target; }
  // Sends one event of each of the given kinds, round, until the target is reached.
  void SendRound(const std::vector<Event>& kinds) {
    // With three kinds and a target of 5 the order is 0, 1, 2, 0, 1; with a target of 3 each kind
    // is sent once. The list must not be empty, because its size is the divisor.
    for (int i = 0; i < target; ++i) {
      const Event& ev = kinds[static_cast<size_t>(i) % kinds.size()];
      Send(ev.e, ev.value1, ev.value2);
    }
  }
  // Copied from neededQuestProgress after the quest starts, since some quests choose their own
  // target.
  int target = 0;
  // Set only for a never-offered row, and from then on Send goes to it instead of the spawner.
  IQuest* handMade = nullptr;
  // The quests read the stage through the link set up by the fixture, so a change here is seen the
  // next time they ask.
  void SetChildStage(int s) { childStage = s; }
  void SetFreeze(float cur) { player().freezeStats.curFreeze = cur; }

 protected:
  // The start of each check: a player at level 1 with a fresh house, in summer.
  void Fresh() {
    // Also clears the nest and the food store, which undoes what an earlier setup did to them. A
    // field that a new row changes has to be reset in this function too, or it leaks into that
    // row's later checks.
    GiveHouse();
    player().level = 1;
    player().curHungry = 50;
    player().maxHungry = 100;
    player().curSleep = 50;
    player().thirsty = false;
    player().haveWife = false;
    player().familyHouseId = 0;
    seasons().curSeason = Season::SUMMER;
    // The start of the season, far below the 0.8 of its length at which the winter quest opens.
    seasons().curSeason_Cooldown_Mins = 0.0f;
    childStage = 0;
    // Current and maximum warmth are set together, so the player begins fully warm and the warmth
    // rows need only lower the current value.
    player().freezeStats.curFreeze = player().freezeStats.maxFreeze = 1000.0f;
  }
  // Asks the availability rule directly, without a draw or a spawn chance, so the answer does not
  // depend on luck.
  bool Offered() { return quests().IsSatisfies(static_cast<int>(GetParam().position)); }
};

const Row kRows[] = {
    {"FindHome",
     P::FindHome,
     0,
     false,
     [](auto& t) { t.player().house = nullptr; },
     {{"the player has entered a house", [](auto& t) { t.player().house = &t.house(0); }}},
     1,
     1,
     0,
     {{QuestEvent::FOOD_EATED}, {QuestEvent::DROP_IN_HOUSE, 0, 10}, {QuestEvent::SLEEPED}},
     [](auto& t) { t.Send(QuestEvent::HOUSE_ENTER); },
     [](int) { return 60; }},
    {"CraftNest",
     P::CraftNest,
     1,
     false,
     [](auto& t) { t.house(0).curNest = 5; },
     {{"no house yet", [](auto& t) { t.player().house = nullptr; }},
      {"the house has a nest", [](auto& t) { t.GiveNest(); }}},
     20,
     20,
     5,
     {{QuestEvent::DROP_IN_HOUSE, 0, 10}, {QuestEvent::SLEEPED}, {QuestEvent::FOOD_EATED, 11}},
     [](auto& t) {
       // The house is changed before the event because the quest reads its progress from the nest
       // when a branch (resource 11) arrives. The numbers follow the drops: 5 + 7 = 12, then
       // GiveNest fills the nest to 20, which is 12 + 8.
       t.house(0).curNest = 12;
       t.Send(QuestEvent::DROP_IN_HOUSE, 11, 7);
       EXPECT_EQ(t.spawner().curQuest()->curQuestProgress(), 12) << "a branch copies the nest";
       t.GiveNest();
       t.Send(QuestEvent::DROP_IN_HOUSE, 11, 8);
     },
     [](int) { return 60; }},
    {"CraftNest, entering a house that has a nest",
     P::CraftNest,
     1,
     false,
     [](auto&) {},
     {},
     20,
     20,
     0,
     {{QuestEvent::HOUSE_ENTER}},  // no nest yet: only the nest numbers are copied
     [](auto& t) {
       // The same event was ignored while the house had no nest. With a finished one it ends the
       // quest, but for 20 experience instead of the 60 paid for building.
       t.GiveNest();
       t.Send(QuestEvent::HOUSE_ENTER);
     },
     [](int) { return 20; }},
    {"Sleep",
     P::Sleep,
     2,
     false,
     [](auto& t) { t.GiveNest(50); },
     {{"no house yet", [](auto& t) { t.player().house = nullptr; }},
      {"the nest is worn out", [](auto& t) { t.house(0).nestDurability = 0; }},
      {"not tired", [](auto& t) { t.player().curSleep = t.player().sleepEnableValue; }}},
     1,
     1,
     0,
     {{QuestEvent::HOUSE_ENTER}, {QuestEvent::WATER_DRINKED}},
     [](auto& t) { t.Send(QuestEvent::SLEEPED); },
     [](int) { return 40; }},
    {"Hungry",
     P::Hungry,
     3,
     false,
     [](auto& t) { t.player().curHungry = 25; },
     {{"no house yet", [](auto& t) { t.player().house = nullptr; }},
      {"hunger above 30 %", [](auto& t) { t.player().curHungry = 31; }}},
     75,
     75,
     25,
     {{QuestEvent::DROP_IN_HOUSE, 0, 10}, {QuestEvent::SLEEPED}},
     [](auto& t) {
       // The HUD shows hunger as a share of the target: 60 of 75 is 80 percent. The event amounts
       // agree with the player's value, 25 + 35 = 60 and 60 + 15 = 75, and the second one reaches
       // the target.
       t.player().curHungry = 60;
       t.Send(QuestEvent::FOOD_EATED, 0, 35);
       EXPECT_EQ(t.spawner().hud.progress, "80/100");
       t.player().curHungry = 75;
       t.Send(QuestEvent::FOOD_EATED, 0, 15);
     },
     [](int) { return 60; }},
    {"Hungry, hunger gained without eating",
     P::Hungry,
     3,
     false,
     [](auto& t) { t.player().curHungry = 20; },
     {},
     70,
     70,
     20,
     {},
     [](auto& t) {
       // No event is sent here: the quest notices the change by its own check while 66 frames run.
       // It may be gone when they end, and this way of ending it pays 100 instead of 60.
       t.player().curHungry = 90;
       t.Seconds(1.1f);
     },
     [](int) { return 100; }},
    {"HuntSquirrelQuest",
     P::HuntSquirrelQuest,
     4,
     false,
     [](auto& t) {
       // Level 3 is the lowest that opens this quest, as the refusal at level 2 shows. The nest is
       // a second condition with a refusal of its own.
       t.player().level = 3;
       t.GiveNest();
     },
     {{"below level 3", [](auto& t) { t.player().level = 2; }},
      {"no nest yet", [](auto& t) { t.house(0).haveNest = false; }},
      {"no house yet", [](auto& t) { t.player().house = nullptr; }}},
     1,
     2,
     0,
     {{QuestEvent::AI_KILLED, 0}, {QuestEvent::AI_KILLED, 4}, {QuestEvent::DROP_IN_HOUSE, 2, 10}},
     [](auto& t) { t.SendTimes(t.Target(), QuestEvent::AI_KILLED, 2); },
     [](int target) { return 40 * target; }},
    {"CollectFood",
     P::CollectFood,
     5,
     false,
     [](auto&) {},
     {{"above level 2", [](auto& t) { t.player().level = 3; }},
      {"no house yet", [](auto& t) { t.player().house = nullptr; }}},
     3,
     5,
     0,
     {{QuestEvent::DROP_IN_HOUSE, 11, 3}, {QuestEvent::FOOD_EATED, 0, 10}},
     [](auto& t) {
       // A drop counts as one whatever its amount, so 10, 12 and 15 add 1 each. The lowest target
       // is 3, which makes each of the three foods count at least once.
       t.SendRound({{QuestEvent::DROP_IN_HOUSE, 0, 10},
                    {QuestEvent::DROP_IN_HOUSE, 1, 12},
                    {QuestEvent::DROP_IN_HOUSE, 2, 15}});
     },
     [](int) { return 60; }},
    {"WifeQuest",
     P::WifeQuest,
     6,
     false,
     [](auto& t) { t.player().level = t.player().levelRequiredForWife; },
     {{"in winter", [](auto& t) { t.seasons().curSeason = Season::WINTER; }},
      {"below the mates' level", [](auto& t) { t.player().level -= 1; }},
      {"no house yet", [](auto& t) { t.player().house = nullptr; }},
      {"already has a mate", [](auto& t) { t.player().haveWife = true; }}},
     1,
     1,
     0,
     {{QuestEvent::HAVE_CHILD}, {QuestEvent::HOUSE_ENTER}},
     [](auto& t) { t.Send(QuestEvent::HAVE_WIFE); },
     [](int) { return 100; }},
    {"ChildQuest",
     P::ChildQuest,
     7,
     false,
     [](auto& t) {
       t.player().haveWife = true;
       // The quest starts by showing the food in the store, hence the start progress of 4. The
       // birth still ends it at once, with no need to reach 17.
       t.house(0).curFood = 4;
     },
     {{"no mate", [](auto& t) { t.player().haveWife = false; }},
      {"a child already grows", [](auto& t) { t.SetChildStage(1); }},
      {"in winter", [](auto& t) { t.seasons().curSeason = Season::WINTER; }}},
     17,
     17,
     4,  // 0.8 of 20 food, plus one
     {{QuestEvent::HAVE_WIFE}, {QuestEvent::CHILD_GROW_ACTION}, {QuestEvent::DROP_IN_HOUSE, 0, 10}},
     [](auto& t) { t.Send(QuestEvent::HAVE_CHILD); },
     [](int) { return 200; }},
    {"GoldCornQuest",
     P::GoldCornQuest,
     8,
     true,
     [](auto& t) {
       // The best case for this quest, yet the check must still refuse it, which separates a quest
       // that is never offered from one whose conditions are not met.
       t.player().level = 5;
       t.GiveNest();
     },
     {},
     1,
     1,
     0,
     {{QuestEvent::ICE_CORN_FINDED}},
     [](auto& t) { t.Send(QuestEvent::GOLD_CORN_FINDED); },
     [](int) { return 60; }},
    {"ExploreQuest",
     P::ExploreQuest,
     9,
     true,
     [](auto& t) { t.player().level = 5; },
     {},
     1,
     1,
     0,
     {{QuestEvent::HOUSE_ENTER}},
     [](auto& t) { t.Send(QuestEvent::TERRITORY_EXPLORED); },
     [](int) { return 40; }},
    {"RepairNestQuest",
     P::RepairNestQuest,
     10,
     false,
     [](auto& t) { t.GiveNest(50); },
     {{"the nest is still good", [](auto& t) { t.house(0).nestDurability = 70; }},
      {"no nest", [](auto& t) { t.house(0).haveNest = false; }},
      {"no house yet", [](auto& t) { t.player().house = nullptr; }}},
     100,
     100,
     50,
     {{QuestEvent::DROP_IN_HOUSE, 0, 10}, {QuestEvent::SLEEPED}},
     [](auto& t) {
       // Progress mirrors the nest's durability, and the event's amount of 10 is not added. At 99
       // the quest goes on; the same event at 100 ends it.
       t.house(0).nestDurability = 99;
       t.Send(QuestEvent::DROP_IN_HOUSE, 11, 10);
       EXPECT_FALSE(t.spawner().curQuest()->completed()) << "only exactly 100 completes";
       t.house(0).nestDurability = 100;
       t.Send(QuestEvent::DROP_IN_HOUSE, 11, 10);
     },
     [](int) { return 60; }},
    {"HuntMouseQuest",
     P::HuntMouseQuest,
     11,
     false,
     [](auto&) {},
     {{"no house yet", [](auto& t) { t.player().house = nullptr; }}},
     1,
     2,
     0,
     {{QuestEvent::AI_KILLED, 2}, {QuestEvent::AI_KILLED, 3}, {QuestEvent::FOOD_EATED, 0}},
     [](auto& t) { t.SendTimes(t.Target(), QuestEvent::AI_KILLED, 0); },
     [](int target) { return 40 * target; }},
    {"HuntSnakeQuest",
     P::HuntSnakeQuest,
     12,
     false,
     [](auto& t) {
       // Level, nest and season must all fit. Fresh already gives summer, so only the first two
       // are set here.
       t.player().level = 3;
       t.GiveNest();
     },
     {{"in winter", [](auto& t) { t.seasons().curSeason = Season::WINTER; }},
      {"below level 3", [](auto& t) { t.player().level = 2; }},
      {"no nest yet", [](auto& t) { t.house(0).haveNest = false; }}},
     1,
     2,
     0,
     {{QuestEvent::AI_KILLED, 0}, {QuestEvent::AI_KILLED, 3}},
     [](auto& t) { t.SendTimes(t.Target(), QuestEvent::AI_KILLED, 1); },
     [](int target) { return 50 * target; }},
    {"CollectBerryQuest",
     P::CollectBerryQuest,
     13,
     false,
     [](auto& t) { t.player().level = 3; },
     {{"in winter", [](auto& t) { t.seasons().curSeason = Season::WINTER; }},
      {"below level 3", [](auto& t) { t.player().level = 2; }},
      {"no house yet", [](auto& t) { t.player().house = nullptr; }}},
     3,
     5,
     0,
     {{QuestEvent::DROP_IN_HOUSE, 1, 12},
      {QuestEvent::DROP_IN_HOUSE, 2, 15},
      {QuestEvent::DROP_IN_HOUSE, 11, 3},
      {QuestEvent::FOOD_EATED, 0, 10}},
     [](auto& t) { t.SendTimes(t.Target(), QuestEvent::DROP_IN_HOUSE, 0); },
     [](int) { return 60; }},
    {"CollectCornQuest",
     P::CollectCornQuest,
     14,
     false,
     [](auto& t) { t.player().level = 3; },
     {{"below level 3", [](auto& t) { t.player().level = 2; }}},
     3,
     5,
     0,
     {{QuestEvent::DROP_IN_HOUSE, 0, 10}, {QuestEvent::DROP_IN_HOUSE, 1, 12}},
     [](auto& t) { t.SendTimes(t.Target(), QuestEvent::DROP_IN_HOUSE, 2); },
     [](int) { return 60; }},
    {"CollectMushroomQuest",
     P::CollectMushroomQuest,
     15,
     false,
     [](auto& t) { t.player().level = 3; },
     {{"in winter", [](auto& t) { t.seasons().curSeason = Season::WINTER; }},
      {"below level 3", [](auto& t) { t.player().level = 2; }}},
     3,
     5,
     0,
     {{QuestEvent::DROP_IN_HOUSE, 2, 15}, {QuestEvent::DROP_IN_HOUSE, 0, 10}},
     [](auto& t) { t.SendTimes(t.Target(), QuestEvent::DROP_IN_HOUSE, 1); },
     [](int) { return 60; }},
    {"ThirstQuest",
     P::ThirstQuest,
     16,
     false,
     [](auto& t) { t.player().thirsty = true; },
     {{"not thirsty", [](auto& t) { t.player().thirsty = false; }},
      {"no house yet", [](auto& t) { t.player().house = nullptr; }}},
     1,
     1,
     0,
     {{QuestEvent::FOOD_EATED}, {QuestEvent::SLEEPED}},
     [](auto& t) { t.Send(QuestEvent::WATER_DRINKED); },
     [](int) { return 30; }},
    {"ChildGrowQuest",
     P::ChildGrowQuest,
     17,
     false,
     [](auto& t) {
       // Both a mate and a growing child are needed. Stage 1 opens the quest, while 0 (no child)
       // and 3 (grown up) close it.
       t.player().haveWife = true;
       t.SetChildStage(1);
     },
     {{"no child yet", [](auto& t) { t.SetChildStage(0); }},
      {"the child has grown up", [](auto& t) { t.SetChildStage(3); }},
      {"in winter", [](auto& t) { t.seasons().curSeason = Season::WINTER; }},
      {"no mate", [](auto& t) { t.player().haveWife = false; }}},
     2,
     2,
     0,
     {{QuestEvent::HAVE_CHILD}, {QuestEvent::FOOD_EATED}},
     [](auto& t) { t.SendTimes(2, QuestEvent::CHILD_GROW_ACTION, 0); },
     [](int) { return 100; }},
    {"WinterPrepareQuest",
     P::WinterPrepareQuest,
     19,
     false,
     [](auto& t) {
       // Sits exactly on the lower limit in time, 0.8 of the season, and just under the limit in
       // food: 9 of 20 is offered and 10 is not.
       t.seasons().curSeason_Cooldown_Mins = 0.8f * t.seasons().season_Interval_Min[0];
       t.house(0).curFood = 9;
     },
     {{"earlier in the summer",
       [](auto& t) {
         // Just short of the limit, so together with the 0.8 above it pins the moment at which the
         // quest opens.
         t.seasons().curSeason_Cooldown_Mins = 0.79f * t.seasons().season_Interval_Min[0];
       }},
      {"the house is half full", [](auto& t) { t.house(0).curFood = 10; }},
      {"in winter", [](auto& t) { t.seasons().curSeason = Season::WINTER; }}},
     20,
     20,
     9,
     {{QuestEvent::DROP_IN_HOUSE, 11, 3}, {QuestEvent::FOOD_EATED, 0, 5}},
     [](auto& t) {
       // The store is raised first because a food drop makes the quest read it again: 9 + 6 = 15,
       // then 15 + 5 = 20, which completes it.
       t.house(0).curFood = 15;
       t.Send(QuestEvent::DROP_IN_HOUSE, 2, 6);
       EXPECT_EQ(t.spawner().hud.progress, "15/20");
       t.house(0).curFood = 20;
       t.Send(QuestEvent::DROP_IN_HOUSE, 0, 5);
     },
     [](int) { return 100; }},
    {"GetWarmQuest",
     P::GetWarmQuest,
     20,
     false,
     [](auto& t) {
       // Needs winter and low warmth together: 200 of 1000 is cold enough, 300 is not. Progress is
       // the warmth itself, so it starts at 200 and has 1000 as its target.
       t.seasons().curSeason = Season::WINTER;
       t.SetFreeze(200.0f);
     },
     {{"in summer", [](auto& t) { t.seasons().curSeason = Season::SUMMER; }},
      {"warm enough", [](auto& t) { t.SetFreeze(300.0f); }}},
     1000,
     1000,
     200,
     {{QuestEvent::FOOD_EATED}, {QuestEvent::SLEEPED}, {QuestEvent::WATER_DRINKED}},
     [](auto& t) {
       // Warmth sends no event, so frames have to run until the quest looks for itself. The limit
       // of 21 frames is 0.35 s, just over its 0.3 s interval.
       t.SetFreeze(1000.0f);
       // The warmth check completes the quest within 0.3 s and the quest is destroyed with
       // that frame: stop on that frame, while the ended quest can still be asked.
       for (int i = 0; i < 21 && t.spawner().curQuest(); ++i)
         t.Frames(1);
     },
     [](int) { return 100; }},
    {"HuntBadgerQuest",
     P::HuntBadgerQuest,
     21,
     false,
     [](auto& t) {
       // The nest is given as for the other level 3 hunts, but this row has no refusal without
       // one, so it does not show that the nest is required.
       t.player().level = 3;
       t.GiveNest();
     },
     {{"below level 3", [](auto& t) { t.player().level = 2; }}},
     1,
     2,
     0,
     {{QuestEvent::AI_KILLED, 1}, {QuestEvent::AI_KILLED, 2}},
     [](auto& t) { t.SendTimes(t.Target(), QuestEvent::AI_KILLED, 4); },
     [](int target) { return 60 * target; }},
    {"IceCornQuest",
     P::IceCornQuest,
     22,
     true,
     [](auto& t) {
       // Winter and a high level make the best case here, and the quest must be refused all the
       // same.
       t.seasons().curSeason = Season::WINTER;
       t.player().level = 5;
     },
     {},
     1,
     1,
     0,
     {{QuestEvent::GOLD_CORN_FINDED}},
     [](auto& t) { t.Send(QuestEvent::ICE_CORN_FINDED); },
     [](int) { return 100; }},
};

TEST_P(QuestCatalogueTest, OfferedCountedAndRewarded) {
  const Row& row = GetParam();
  for (const Unavailable& u : row.unavailable) {
    // Reset on each pass, because the setups would otherwise pile up and a later refusal could
    // come from an earlier change.
    Fresh();
    row.available(*this);
    u.setup(*this);
    EXPECT_FALSE(Offered()) << u.why;
  }
  Fresh();
  row.available(*this);
  // Stops the test here on a wrong answer, since the two ways of starting below depend on it.
  ASSERT_EQ(Offered(), !row.neverOffered);
  IQuest* quest = nullptr;
  if (row.neverOffered) {
    // Neither drawn nor restored from a save...
    EXPECT_EQ(StartQuest(row.position), nullptr);
    // Asks for progress 0 of 1, a believable saved quest, so the refusal comes from the position
    // and not from odd numbers.
    spawner().LoadQuest(static_cast<int>(row.position), 0, 1);
    EXPECT_EQ(spawner().curQuest(), nullptr);
    // ...but whole: a copy started by hand counts its event and pays.
    auto& copy = world->Instantiate(*quests().questPrefabs[static_cast<size_t>(row.position)]);
    // The templates are kept inactive, so the copy has to be activated. Init is then called by
    // hand because the spawner takes no part in this start.
    copy.SetActive(true);
    quest = handMade = copy.GetComponent<IQuest>();
    quest->Init();
  } else {
    // Gives null when the quest has not started within 10 s of play, which the check below turns
    // into a failure.
    quest = StartQuest(row.position);
  }
  ASSERT_NE(quest, nullptr);
  if (!row.neverOffered) {
    EXPECT_EQ(spawner().curQuestIndex, static_cast<int>(row.position));
  }
  EXPECT_EQ(quest->helpImageId(), row.helpImageId);
  // Must come before complete and reward, which both use it: a hunt for two needs two kills and
  // pays double.
  target = quest->neededQuestProgress();
  EXPECT_GE(target, row.minTarget);
  EXPECT_LE(target, row.maxTarget);
  EXPECT_EQ(quest->curQuestProgress(), row.startProgress);
  // Looked up by helpImageId and not by position. It is checked for the hand-started copy as well,
  // so the title cannot depend on the spawner's draw.
  EXPECT_EQ(spawner().hud.name,
            std::string(LanguageScript::questNames(LanguageScript::kRussian, row.helpImageId)));

  // Progress is compared after each event, so a wrong count is reported with the event that caused
  // it.
  for (const Event& ev : row.ignored) {
    Send(ev.e, ev.value1, ev.value2);
    EXPECT_FALSE(quest->completed()) << "event " << ToInt(ev.e) << "/" << ev.value1;
    EXPECT_EQ(quest->curQuestProgress(), row.startProgress) << "event " << ToInt(ev.e);
  }
  // Taken after the ignored events and just before the completing step, so the difference is the
  // reward alone.
  int before = static_cast<int>(player().totalExp);
  // A quest that completes while frames run (the hunger check) is destroyed by the frame's end;
  // only a live one can still be asked.
  platform::Ref<platform::Component> live(dynamic_cast<platform::Component*>(quest));
  row.complete(*this);
  int reward = row.reward(target);
  // If the quest is already gone, the experience gained and the empty spawner checked below show
  // that it ended properly.
  if (live) {
    EXPECT_TRUE(quest->completed());
  }
  EXPECT_EQ(static_cast<int>(player().totalExp) - before, reward);
  if (row.neverOffered) return;  // never the spawner's quest: no reward text
  EXPECT_EQ(spawner().curQuest(), nullptr) << "the quest has ended";
  std::string shown = std::to_string(reward);
  shown.insert(shown.begin(), '+');
  // The text is the amount with a plus sign in front, for example "+60".
  EXPECT_EQ(spawner().hud.reward, shown);
  EXPECT_EQ(spawner().hud.progress, "");
}

INSTANTIATE_TEST_SUITE_P(EveryQuest, QuestCatalogueTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and wants them unique. The second hunger row becomes
                           // "Hungryhungergainedwithouteating", distinct from "Hungry".
                           std::string name;
                           for (const char* c = info.param.quest; *c; ++c) {
                             // The cast matters because std::isalnum is undefined for negative
                             // values, which a plain char can hold.
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace acorn::testing
