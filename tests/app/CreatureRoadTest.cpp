#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameFixture.h"
#include "app/GameScriptHost.h"
#include "content/ChosenValues.h"
#include "core/LanguageScript.h"
#include "core/Managers.h"
#include "creatures/AIScript.h"
#include "player/PlayerScript.h"
#include "quests/IQuest.h"
#include "quests/QuestManager.h"
#include "quests/QuestSpawner.h"
#include "ui/EnemyBar.h"
#include "ui/HitNumbers.h"
#include "ui/WindowGame.h"
#include "ui/WindowManager.h"
#include "ui/WindowSettings.h"
#include "world/House.h"

namespace acorn::testing {
namespace {

// The script commands a player's test run uses, run in-process.
void Command(platform::World& world, const std::string& verb, const std::string& arg) {
  GameScriptHost host(world);
  platform::ScriptCommand command;
  command.verb = verb;
  command.args = {arg};
  std::string error;
  ASSERT_TRUE(host.RunGameCommand(command, &error)) << error;
}

AIScript* NearestOut(platform::World& world, AIid kind, const glm::vec3& from) {
  AIScript* best = nullptr;
  for (AIScript* ai : world.FindObjectsOfType<AIScript>()) {
    if (ai->aiId != kind || ai->state == AIScript::AIState::DISABLED) continue;
    if (!best || glm::distance(ai->transform().position(), from) <
                     glm::distance(best->transform().position(), from))
      best = ai;
  }
  return best;
}

class CreatureRoadTest : public GameFixture {
 public:
  void Step() { Frames(1); }
};

// A level-1 squirrel with a house walks up to a wolf: the wolf notices it, chases, bites until
// it dies; the death screen shows, and the squirrel comes back in its house.
TEST_F(CreatureRoadTest, AWolfKillsALevelOneSquirrelThatComesBackInItsHouse) {
  ASSERT_TRUE(PlayIntoForest());
  Frames(60);
  PlayerManager& pm = player();
  ASSERT_EQ(pm.level, 1);
  Command(*world, "goto-house", "0");
  Frames(10);
  ASSERT_TRUE(PressWhenUsable("WindowGame.SpecialButton"));
  Frames(30);
  ASSERT_TRUE(pm.insideHouse);
  House* home = pm.house.get();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(PressWhenUsable("WindowGame.SpecialButton"));  // out again
  Frames(30);
  ASSERT_FALSE(pm.insideHouse);

  Command(*world, "goto-creature", "WOLF");
  AIScript* wolf = NearestOut(*world, AIid::WOLF, pm.squirrel->transform().position());
  ASSERT_NE(wolf, nullptr);
  bool attacked = false, warned = false;
  int bites = 0, health = pm.curHealth, start = pm.curHealth;
  for (int i = 0; i < 60 * 40 && !pm.isDead; ++i) {
    Frames(1);
    attacked = attacked || wolf->state == AIScript::AIState::ATTACK;
    warned = warned || wolf->aggressionEnable;
    if (pm.curHealth < health) ++bites;
    health = pm.curHealth;
  }
  ASSERT_TRUE(pm.isDead) << "the wolf bit " << bites << " times";
  EXPECT_TRUE(attacked);
  EXPECT_TRUE(warned);
  EXPECT_EQ(bites, (start + wolf->attackDamage - 1) / wolf->attackDamage);
  WindowGame& hud = *Managers::windowManager->windowGame;
  EXPECT_TRUE(hud.blockScreenOn) << "the death screen";
  EXPECT_EQ(wolf->state, AIScript::AIState::WALKING) << "with the squirrel dead it walks on";
  for (int i = 0; i < 60 * 10 && pm.isDead; ++i)
    Frames(1);
  EXPECT_FALSE(pm.isDead);
  EXPECT_TRUE(pm.insideHouse);
  EXPECT_EQ(pm.house.get(), home);
  EXPECT_GT(pm.curHealth, 0);
}

// The mouse hunt as the quest spawner draws it once the squirrel has a house.
IQuest* StartMouseHunt(CreatureRoadTest& game, PlayerManager& pm) {
  QuestSpawner& spawner = *Managers::questManager->questSpawner;
  auto position = static_cast<size_t>(chosen::QuestPosition::HuntMouseQuest);
  spawner.questSpawnChances.assign(static_cast<size_t>(Managers::questManager->Count()), 0.0f);
  spawner.questSpawnChances[position] = 1.0f;
  pm.house = pm.houses.front();
  if (spawner.curQuest())
    spawner.QuestCompleted(-1, true);  // the first quest ends unrewarded; the next is drawn
  else
    spawner.Prepare();
  for (int i = 0; i < 60 * 10; ++i) {
    if (spawner.curQuest() && spawner.curQuestIndex == static_cast<int>(position)) break;
    game.Step();
  }
  return spawner.curQuestIndex == static_cast<int>(position) ? spawner.curQuest() : nullptr;
}

// The attack control bites a mouse to death: the squirrel gains its experience and the running
// mouse hunt counts it, with the enemy bar up while they fight.
TEST_F(CreatureRoadTest, AMouseKilledWithTheAttackControlCountsForTheMouseHunt) {
  ASSERT_TRUE(PlayIntoForest());
  Frames(60);
  IQuest* hunt = StartMouseHunt(*this, player());
  ASSERT_NE(hunt, nullptr);
  platform::Ref<platform::Component> live(dynamic_cast<platform::Component*>(hunt));
  int needed = hunt->neededQuestProgress();
  Frames(60);
  // On its feet beside the mouse, then beside it again where the mouse has walked meanwhile.
  Command(*world, "goto-creature", "MOUSE");
  Frames(10);
  Command(*world, "goto-creature", "MOUSE");
  Frames(3);
  AIScript* mouse = NearestOut(*world, AIid::MOUSE, player().squirrel->transform().position());
  ASSERT_NE(mouse, nullptr);
  int exp = static_cast<int>(player().totalExp);
  const platform::ControlRegistry::Control* attack =
      world->controls().Find("WindowGame.AttackPressed");
  ASSERT_NE(attack, nullptr);
  ASSERT_TRUE(attack->pressable());
  attack->down();
  bool barShown = false;
  for (int i = 0; i < 60 * 10 && mouse->state != AIScript::AIState::DIE; ++i) {
    Frames(1);
    barShown = barShown || (EnemyBar::Shown() && player().aiTarget.get() == mouse);
  }
  attack->up();
  ASSERT_EQ(mouse->state, AIScript::AIState::DIE);
  EXPECT_TRUE(barShown) << "the enemy bar with the mouse's name";
  int bites = (mouse->maxHealth + player().attackDamage - 1) / player().attackDamage;
  EXPECT_LE(bites, 10) << "a level-1 squirrel kills a mouse in at most ten bites";
  Frames(2);
  int gained = static_cast<int>(player().totalExp) - exp;
  if (needed == 1) {
    EXPECT_FALSE(live) << "one mouse was all the hunt asked";
    EXPECT_GT(gained, mouse->expGain);
  } else {
    ASSERT_TRUE(live);
    EXPECT_EQ(hunt->curQuestProgress(), 1);
    EXPECT_EQ(gained, mouse->expGain);
  }
  Frames(60 * 2);
  EXPECT_FALSE(EnemyBar::Shown()) << "the bar goes once the mouse is dead";
}

// The enemy bar names the animal bitten last: a bite on the snake after the mouse renames it,
// and a language changed in the middle of the fight renames it too, in every language.
TEST_F(CreatureRoadTest, TheEnemyBarNamesTheAnimalBittenLastInEveryLanguage) {
  ASSERT_TRUE(PlayIntoForest());
  Frames(30);
  player().maxHealth = player().curHealth = 100000;  // the fights here are about the bar
  const platform::ControlRegistry::Control* attack =
      world->controls().Find("WindowGame.AttackPressed");
  ASSERT_NE(attack, nullptr);
  WindowManager& wm = *Managers::windowManager;
  WindowSettings& settings = *wm.windowSettings;
  const auto shownName = [&] { return wm.uiCanvas->Text(wm.enemyHealthName); };
  // On its feet beside the nearest of the kind, biting until the bar follows it.
  const auto bite = [&](AIid kind) -> AIScript* {
    Command(*world, "goto-creature", kind == AIid::MOUSE ? "MOUSE" : "SNAKE");
    Frames(3);
    AIScript* target = NearestOut(*world, kind, player().squirrel->transform().position());
    if (!target) return nullptr;
    target->curHealth = target->maxHealth = 100000;
    attack->down();
    for (int i = 0; i < 60 * 3 && !(EnemyBar::Shown() && player().aiTarget.get() == target); ++i)
      Frames(1);
    attack->up();
    Frames(2);
    return player().aiTarget.get() == target ? target : nullptr;
  };
  const AIid fights[] = {AIid::MOUSE, AIid::SNAKE};
  for (int language = 0; language < LanguageScript::kLanguageCount; ++language) {
    SCOPED_TRACE(language);
    settings.ChangeLanguageButton(language);
    const AIid kind = fights[language % 2];
    ASSERT_NE(bite(kind), nullptr);
    ASSERT_TRUE(EnemyBar::Shown());
    EXPECT_EQ(shownName(), EnemyBar::Name(kind, language));
    const int other = (language + 1) % LanguageScript::kLanguageCount;
    settings.ChangeLanguageButton(other);
    EXPECT_EQ(shownName(), EnemyBar::Name(kind, other)) << "renamed with the language";
  }
  EXPECT_NE(EnemyBar::Name(AIid::MOUSE, 2), EnemyBar::Name(AIid::SNAKE, 2));
}

// Each bite shows its damage over the animal bitten, and the figure goes within a second.
TEST_F(CreatureRoadTest, ABiteShowsItsDamageOverTheAnimalAndTheFigureFades) {
  ASSERT_TRUE(PlayIntoForest());
  Frames(30);
  Command(*world, "goto-creature", "MOUSE");
  Frames(3);
  AIScript* mouse = NearestOut(*world, AIid::MOUSE, player().squirrel->transform().position());
  ASSERT_NE(mouse, nullptr);
  mouse->curHealth = mouse->maxHealth = 100000;
  HitNumbers* hits = world->FindObjectOfType<HitNumbers>(true);
  ASSERT_NE(hits, nullptr);
  platform::ui::Canvas& canvas = *Managers::windowManager->uiCanvas;
  const auto shownFigures = [&] {
    std::vector<std::string> figures;
    for (platform::ui::WidgetId slot : hits->slots) {
      if (canvas.ActiveSelf(slot)) figures.push_back(canvas.Text(canvas.Find("Text", slot)));
    }
    return figures;
  };
  EXPECT_TRUE(shownFigures().empty()) << "no figure before a bite";
  const platform::ControlRegistry::Control* attack =
      world->controls().Find("WindowGame.AttackPressed");
  ASSERT_NE(attack, nullptr);
  attack->down();
  int health = mouse->curHealth;
  for (int i = 0; i < 60 * 3 && mouse->curHealth == health; ++i)
    Frames(1);
  attack->up();
  ASSERT_LT(mouse->curHealth, health) << "the squirrel bit the mouse";
  Frames(1);
  const std::vector<std::string> figures = shownFigures();
  ASSERT_FALSE(figures.empty());
  EXPECT_EQ(figures.back(), HitNumbers::Figure(health - mouse->curHealth));
  // Once no bite has landed for a figure's life, none is left in the air.
  const int lifeFrames = static_cast<int>(HitNumbers::kLife * 60) + 2;
  int last = mouse->curHealth, quiet = 0;
  for (int i = 0; i < 60 * 5 && quiet < lifeFrames; ++i) {
    Frames(1);
    quiet = mouse->curHealth == last ? quiet + 1 : 0;
    last = mouse->curHealth;
  }
  ASSERT_EQ(quiet, lifeFrames);
  EXPECT_TRUE(shownFigures().empty()) << "the figure fades within its life";
}

}  // namespace
}  // namespace acorn::testing
