#include "app/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include <glm/geometric.hpp>

#include "app/BotTuning.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "family/ChildManager.h"
#include "platform/input/Input.h"
#include "player/PlayerMove.h"
#include "player/PlayerScript.h"
#include "ui/WindowManager.h"
#include "world/House.h"
#include "world/SeasonManager.h"

// The bot: the controls it presses, how it chooses a goal and its frame. Its other concerns:
//   BotSenses.cpp  what it notices of the scene
//   BotMoves.cpp   how it moves and carries out each goal

namespace acorn {

using namespace bot;

// What the special button offers now; DISABLE when it is not up (DISABLE and ENTER_HOME share
// a value, so the button's being pressable decides).
SpecialButtonState Bot::Special() const {
  WindowManager* wm = Windows();
  if (!wm || !Pressable("WindowGame.SpecialButton")) return SpecialButtonState::DISABLE;
  return wm->specialButtonState;
}

bool Bot::Offered(SpecialButtonState state) const {
  return Pressable("WindowGame.SpecialButton") && Special() == state;
}

Bot::Bot(platform::World& world, double minutes, uint64_t seed)
    : world_(world), seconds_(minutes * 60.0), random_(seed ^ 0xb07b07ULL) {}

// ---------------------------------------------------------------- the screen

bool Bot::Pressable(const char* name) const {
  const auto* control = world_.controls().Find(name);
  return control && control->pressable && control->pressable();
}

// A click: down now, up at the start of the next frame, as a finger does.
bool Bot::Press(const char* name) {
  const auto* control = world_.controls().Find(name);
  if (!control || !control->pressable || !control->pressable()) return false;
  if (control->down) control->down();
  releaseNext_.push_back(control);
  return true;
}

void Bot::ReleasePresses() {
  for (const auto* control : releaseNext_) {
    if (control->up) control->up();
  }
  releaseNext_.clear();
}

void Bot::HoldAttack(bool on) {
  if (on == attacking_) return;
  const auto* control = world_.controls().Find("WindowGame.AttackPressed");
  if (!control) return;
  if (on && control->pressable && !control->pressable()) return;
  if (on && control->down) control->down();
  if (!on && control->up) control->up();
  attacking_ = on;
}

// The menu's play, the loading screen's resume, the ad break's close or skip: whatever stands
// between the bot and the forest, pressed after a short human pause.
bool Bot::BootThroughMenus() {
  static constexpr const char* kWayIn[] = {"WindowLoading.BackClose", "WindowMenu.BackClose",
                                           "WindowAd.SkipButton", "WindowAd.BackClose",
                                           "WindowGame.ChildReleaseEnd"};
  for (const char* name : kWayIn) {
    if (!Pressable(name)) continue;
    if (now_ < menuDelay_) return true;
    // The grown child's closing screen: its stage went past 2 for an instant, and back to 0.
    if (Press(name) && std::string_view(name) == "WindowGame.ChildReleaseEnd")
      tally_.childStage = 3;
    menuDelay_ = now_ + 0.6;
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- deciding

Bot::Goal Bot::Choose(PlayerManager& pm) {
  PlayerScript* script = pm.playerScript.get();
  bool carrying = script && script->picked;
  glm::vec3 spot;
  float distance = 0.0f;
  if (NearestCreature(false, spot, distance) && distance < kFleeRange && !pm.insideHouse)
    return Goal::Flee;
  if (NearestCreature(true, spot, distance) && distance < kFightRange && !pm.insideHouse)
    return Goal::Fight;
  // Food mends health too: a hurt or hungry squirrel eats before it drinks.
  bool hungry = pm.curHungry < kHungryShare * pm.maxHungry ||
                (pm.curHealth < kHurtHealth && pm.curHungry < kFullShare * pm.maxHungry);
  if (hungry && !Frustrated(Goal::Eat)) return Goal::Eat;
  if (pm.thirsty && !carrying && !Frustrated(Goal::Drink)) return Goal::Drink;
  bool seasonEnding = SeasonEnding();
  bool canSleep = NearestHouse(true) != nullptr;
  if (canSleep && (pm.curSleep < kSleepyShare * pm.maxSleep || seasonEnding)) return Goal::Sleep;
  // A small child stays in the nest and grows on what is brought to it: food goes to it first.
  if (carrying && ChildStage() == 1 && CarriesGoodFood(pm) && FamilyHouse(pm) &&
      !Frustrated(Goal::Child))
    return Goal::Child;
  if (carrying) return Goal::Store;
  if (!pm.haveWife && pm.level >= pm.levelRequiredForWife && !Frustrated(Goal::Mate) &&
      NearestMate(spot))
    return Goal::Mate;
  if (pm.haveWife && ChildStage() == 0) {
    for (const auto& ref : pm.houses) {
      if (ref && ref->ChildAllowed() && !Frustrated(Goal::Child)) return Goal::Child;
    }
  }
  if (now_ - lastClimb_ > kClimbEvery && !pm.insideHouse) return Goal::Climb;
  return Goal::Gather;
}

bool Bot::Frustrated(Goal goal) const {
  return now_ < frustratedUntil_[static_cast<size_t>(goal)];
}

// Time spent on an errand since it last came off; an errand that keeps failing (water it can't
// reach, a mate that isn't there) is given up for a while, even when other errands came between.
void Bot::TrackEffort(PlayerManager& pm) {
  const double spent = now_ - lastThink_;
  lastThink_ = now_;
  auto at = [](Goal g) { return static_cast<size_t>(g); };
  if (lastHungry_ > hungryAtThink_) effort_[at(Goal::Eat)] = 0.0;
  hungryAtThink_ = lastHungry_;
  if (!pm.thirsty) effort_[at(Goal::Drink)] = 0.0;
  if (pm.haveWife) effort_[at(Goal::Mate)] = 0.0;
  // Each bit the child grows (the child made, a meal taken) shows the errand works.
  const float growth = ChildProgress();
  if (growth != lastChildGrowth_) effort_[at(Goal::Child)] = 0.0;
  lastChildGrowth_ = growth;
  for (Goal g : {Goal::Eat, Goal::Drink, Goal::Mate, Goal::Child}) {
    if (goal_ == g) effort_[at(g)] += spent;
    if (effort_[at(g)] < kGiveUpAfter) continue;
    effort_[at(g)] = 0.0;
    frustratedUntil_[at(g)] = now_ + kGiveUpFor;
  }
}

bool Bot::SeasonEnding() const {
  SeasonManager* sm = Managers::seasonManager.get();
  if (!sm) return false;
  float length = sm->season_Interval_Min[static_cast<size_t>(sm->curSeason)];
  return sm->curSeason_Cooldown_Mins >= length - kSeasonEndMinutes;
}

void Bot::Act(PlayerManager& pm) {
  switch (goal_) {
    case Goal::Drink:
      return ActDrink(pm);
    case Goal::Eat:
      return ActEat(pm);
    case Goal::Sleep:
      return ActSleep(pm);
    case Goal::Store:
      return ActStore(pm);
    case Goal::Gather:
      return ActGather(pm);
    case Goal::Mate:
      return ActMate(pm);
    case Goal::Child:
      return ActChild(pm);
    case Goal::Fight:
      return ActFight(pm);
    case Goal::Flee:
      return ActFlee(pm);
    case Goal::Climb:
      return ActClimb(pm);
    case Goal::None:
      return Stand();
  }
}

bool Bot::BeforeFrame() {
  ReleasePresses();
  platform::Input& input = platform::Input::Of(world_);
  now_ = world_.clock().unscaledTime;
  if (playStart_ < 0.0) playStart_ = now_;
  if (now_ - playStart_ >= seconds_) {
    HoldAttack(false);
    input.ReleaseAxis("Horizontal");
    input.ReleaseAxis("Vertical");
    return false;
  }
  GatherAnimals();
  ScanForest();
  PlayerManager* pm = Managers::playerManager.get();
  if (pm && pm->squirrel) {
    Observe(*pm);
    CountKills();
  }
  if (BootThroughMenus()) return true;
  bool inPlay = pm && pm->squirrel && world_.controls().Find("WindowGame.JumpButton") &&
                !pm->isDead && !pm->sleeping && world_.clock().timeScale > 0.0f;
  if (!inPlay) {
    HoldAttack(false);
    Stand();
    return true;
  }
  if (now_ >= nextThink_) {
    TrackEffort(*pm);
    Goal next = Choose(*pm);
    if (next != goal_) {
      goal_ = next;
      glm::vec3 p = Position();
      char line[160];
      std::snprintf(line, sizeof line, "bot: %s at (%.1f, %.1f, %.1f) after %.1f s",
                    GoalName(static_cast<int>(goal_)), p.x, p.y, p.z, now_ - playStart_);
      world_.log().Write(line);
      climbStarted_ = -1.0;
      climbSearchStart_ = now_;
    }
    nextThink_ = now_ + kThinkInterval;
  }
  if (goal_ != Goal::Fight) HoldAttack(false);
  CareForChild();
  // Up a trunk for any other reason than the climb itself: a jump off it, down to the ground.
  PlayerMove* move = pm->playerMove.get();
  if (move && move->treeClimbEnabled && goal_ != Goal::Climb && now_ >= nextClimbOff_) {
    Press("WindowGame.JumpButton");
    nextClimbOff_ = now_ + 1.0;
  }
  Act(*pm);
  return true;
}

// The child's buttons, as a parent presses them when they come up: call it from home, feed
// it, give it a drink. A few seconds apart, so the child has time to do what it was asked.
void Bot::CareForChild() {
  if (now_ < nextChildCare_) return;
  static constexpr const char* kCare[] = {"WindowGame.ChildCallButton", "WindowGame.ChildEatButton",
                                          "WindowGame.ChildSpecialButton"};
  for (const char* name : kCare) {
    if (!Press(name)) continue;
    nextChildCare_ = now_ + kChildCareEvery;
    return;
  }
}

std::string Bot::Summary() const {
  PlayerManager* pm = Managers::playerManager.get();
  int level = pm ? pm->level : 0;
  ChildManager* cm = Managers::childManager.get();
  int childStage = std::max(tally_.childStage, cm ? cm->childStage : 0);
  char line[256];
  std::snprintf(line, sizeof line,
                "bot: minutes %.1f level %d stored %d eaten %d kills %d deaths %d seasons %d "
                "child-stage %d",
                std::max(0.0, now_ - playStart_) / 60.0, level, tally_.stored, tally_.eaten,
                tally_.kills, tally_.deaths, tally_.seasons, childStage);
  return line;
}

}  // namespace acorn
