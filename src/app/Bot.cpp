#include "app/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include <glm/geometric.hpp>

#include "core/GameTypes.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "creatures/AIScript.h"
#include "family/ChildManager.h"
#include "family/ChildScript.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "player/PlayerMove.h"
#include "player/PlayerScript.h"
#include "ui/WindowManager.h"
#include "world/House.h"
#include "world/ItemScript.h"
#include "world/SeasonManager.h"
#include "world/WaterScript.h"

namespace acorn {

namespace {

// How the bot reads its bars: below these shares of the maximum it sees to the need first.
constexpr float kHungryShare = 0.4f;
constexpr float kFullShare = 0.9f;  // a hurt squirrel eats until it is this full
constexpr float kSleepyShare = 0.25f;
// The season's last minutes are spent at home so the change comes with a sleep in the nest.
constexpr float kSeasonEndMinutes = 1.0f;
// A goal is kept at least this long, so the bot does not dither between two.
constexpr double kThinkInterval = 0.5;
constexpr double kScanInterval = 5.0;
// Inside a hollow: this near the way out it should be offered; else a step back of this long.
constexpr float kInExitZone = 0.6f;
constexpr double kStepBackFor = 0.8;
// Food or water it can't get to in this long is given up for a while.
constexpr double kGiveUpAfter = 45.0;
constexpr double kGiveUpFor = 40.0;
// Whatever the goal, a climb and a glide now and then, as a player does for the fun of it.
constexpr double kClimbEvery = 150.0;
constexpr double kClimbFor = 4.0;
constexpr double kClimbSearch = 25.0;
// Stuck: less than this far in this long with the stick forward.
constexpr float kStuckDistance = 0.6f;
constexpr double kStuckCheck = 1.5;
constexpr double kUnstickFor = 0.8;
// Fights: a weak animal this close is attacked; a strong one this close is run from.
constexpr float kFightRange = 10.0f;
constexpr float kFleeRange = 14.0f;
constexpr float kBite = 2.2f;
// A fight is taken when the bot would win in under this share of the time the animal needs,
// and only with some health left.
constexpr float kFightMargin = 0.6f;
// Health is counted in points, not as a share: a squirrel of a high level has a large maximum
// that only sleep fills, and 35 points is what a few bites take away at any level.
constexpr int kHurtHealth = 35;
// The child's buttons are pressed at most this often.
constexpr double kChildCareEvery = 4.0;

float Flat(glm::vec3 v) {
  v.y = 0.0f;
  return glm::length(v);
}

// An item lying where a player sees it and can walk into it.
bool Shown(const ItemScript& item) {
  if (item.state != ItemState::IDLE || !item.isActiveAndEnabled()) return false;
  return item.collider && item.collider->isActiveAndEnabled();
}

const char* GoalName(int goal) {
  static constexpr const char* kNames[] = {"none", "drink", "eat",   "sleep", "store", "gather",
                                           "mate", "child", "fight", "flee",  "climb"};
  return kNames[goal];
}

WindowManager* Windows() {
  return Managers::windowManager.get();
}

}  // namespace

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

// ---------------------------------------------------------------- what the bot notices

glm::vec3 Bot::Position() const {
  PlayerManager* pm = Managers::playerManager.get();
  return pm && pm->squirrel ? pm->squirrel->transform().position() : glm::vec3(0.0f);
}

glm::vec3 Bot::Forward() const {
  PlayerManager* pm = Managers::playerManager.get();
  return pm && pm->squirrel ? pm->squirrel->transform().forward() : glm::vec3(0, 0, 1);
}

void Bot::Observe(PlayerManager& pm) {
  tally_.childStage = std::max(tally_.childStage, ChildStage());
  if (lastHungry_ >= 0 && pm.curHungry > lastHungry_) ++tally_.eaten;
  lastHungry_ = pm.curHungry;
  int food = 0, nest = 0;
  for (const auto& ref : pm.houses) {
    if (!ref) continue;
    food += ref->curFood;
    nest += ref->curNest;
  }
  if (lastStoredFood_ >= 0 && food > lastStoredFood_) tally_.stored += food - lastStoredFood_;
  if (lastStoredNest_ >= 0 && nest > lastStoredNest_) tally_.stored += nest - lastStoredNest_;
  lastStoredFood_ = food;
  lastStoredNest_ = nest;
  if (pm.isDead && !lastDead_) {
    ++tally_.deaths;
    char line[160];
    std::snprintf(line, sizeof line, "bot: died while %s, hunger %d, thirsty %d, sleep %d",
                  GoalName(static_cast<int>(goal_)), pm.curHungry, pm.thirsty ? 1 : 0, pm.curSleep);
    world_.log().Write(line);
  }
  lastDead_ = pm.isDead;
  if (SeasonManager* sm = Managers::seasonManager.get()) {
    int season = static_cast<int>(sm->curSeason);
    if (lastSeason_ >= 0 && season != lastSeason_) {
      ++tally_.seasons;
      // A new forest: the house records are the same, the readings start again.
      lastStoredFood_ = lastStoredNest_ = -1;
    }
    lastSeason_ = season;
  }
  PlayerMove* move = pm.playerMove.get();
  bool climbing = move && move->treeClimbEnabled;
  bool gliding = move && move->WingsVisible();
  if (climbing && !lastClimbing_) ++tally_.climbs;
  if (gliding && !lastGliding_) ++tally_.glides;
  lastClimbing_ = climbing;
  lastGliding_ = gliding;
}

House* Bot::NearestHouse(bool withNest) const {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm) return nullptr;
  House* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& ref : pm->houses) {
    House* house = ref.get();
    if (!house || !house->isActiveAndEnabled() || (withNest && !house->haveNest)) continue;
    float d = Flat(DoorOf(*house) - Position());
    if (d >= bestDistance) continue;
    best = house;
    bestDistance = d;
  }
  return best;
}

// The house the bot keeps: the one it last went into, else the nearest.
House* Bot::Home(PlayerManager& pm) const {
  if (pm.house && pm.house->isActiveAndEnabled()) return pm.house.get();
  return NearestHouse(false);
}

glm::vec3 Bot::DoorOf(const House& house) const {
  const platform::GameObject& object = house.gameObject();
  auto* zone = object.GetComponent<platform::BoxCollider>();
  return object.transform().TransformPoint(zone ? zone->center() : glm::vec3(0.0f));
}

bool Bot::NearestItem(bool food, bool branch, glm::vec3& at) const {
  float best = std::numeric_limits<float>::max();
  glm::vec3 from = Position();
  for (const auto& ref : items_) {
    const ItemScript* item = ref.get();
    if (!item || !item->gameObject().activeInHierarchy() || !Shown(*item) ||
        item->itemId == ItemResource::BAD_FOOD)
      continue;
    bool isBranch = item->itemId == ItemResource::BRANCH;
    if ((isBranch && !branch) || (!isBranch && !food)) continue;
    glm::vec3 p = item->transform().position();
    // What lies high up in a crown is for climbers; the bot gathers from the ground.
    if (std::fabs(p.y - from.y) > 6.0f) continue;
    float d = Flat(p - from);
    if (d >= best) continue;
    best = d;
    at = p;
  }
  return best < std::numeric_limits<float>::max();
}

bool Bot::NearestWater(glm::vec3& at) const {
  float best = std::numeric_limits<float>::max();
  for (const auto& ref : waters_) {
    const WaterScript* water = ref.get();
    if (!water || !water->gameObject().activeInHierarchy()) continue;
    glm::vec3 p = water->transform().position();
    if (auto* box = water->gameObject().GetComponent<platform::BoxCollider>())
      p = water->transform().TransformPoint(box->center());
    float d = Flat(p - Position());
    if (d >= best) continue;
    best = d;
    at = p;
  }
  return best < std::numeric_limits<float>::max();
}

bool Bot::NearestMate(glm::vec3& at) const {
  PlayerManager* pm = Managers::playerManager.get();
  platform::GameObject* mates = pm ? pm->wifeObjs.get() : nullptr;
  if (!mates || !mates->activeInHierarchy()) return false;
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0; i < mates->childCount(); ++i) {
    platform::GameObject* mate = mates->child(i);
    if (!mate || !mate->activeInHierarchy()) continue;
    glm::vec3 p = mate->transform().position();
    float d = Flat(p - Position());
    if (d >= best) continue;
    best = d;
    at = p;
  }
  return best < std::numeric_limits<float>::max();
}

int Bot::ChildStage() const {
  ChildManager* cm = Managers::childManager.get();
  return cm ? cm->childStage : 0;
}

float Bot::ChildProgress() const {
  ChildManager* cm = Managers::childManager.get();
  return cm ? static_cast<float>(cm->childStage) * 1000.0f + cm->curStageProgressValue : 0.0f;
}

bool Bot::CarriesGoodFood(PlayerManager& pm) const {
  PlayerScript* script = pm.playerScript.get();
  ItemScript* carried = script && script->picked ? script->pickedItem() : nullptr;
  return carried && carried->isFood && carried->itemId != ItemResource::BAD_FOOD;
}

House* Bot::FamilyHouse(PlayerManager& pm) const {
  for (const auto& ref : pm.houses) {
    if (ref && ref->isActiveAndEnabled() && ref->IsFamilyHouse()) return ref.get();
  }
  return nullptr;
}

// A fight the bot can win with health to spare: it would need well under the time the animal
// needs to bring it down.
bool Bot::Beatable(const AIScript& animal, const PlayerManager& pm) const {
  if (pm.curHealth < kHurtHealth) return false;
  float bite = std::max(1, pm.attackDamage);
  float ourTime = std::ceil(animal.curHealth / bite) * pm.attackInterval;
  float theirTime = std::ceil(pm.curHealth / std::max(1.0f, float(animal.attackDamage))) *
                    std::max(0.1f, animal.attackInterval);
  return ourTime < kFightMargin * theirTime;
}

// The nearest animal up and about: a beatable one (weakOnly), or one to keep away from (the
// others, counted only while it is after the bot or likely to be).
bool Bot::NearestCreature(bool weakOnly, glm::vec3& at, float& distance) const {
  PlayerManager* pm = Managers::playerManager.get();
  if (!pm) return false;
  float best = std::numeric_limits<float>::max();
  for (const AIScript* animal : animals_) {
    if (animal->state == AIScript::AIState::DISABLED || animal->state == AIScript::AIState::DIE ||
        animal->state == AIScript::AIState::SPAWNING)
      continue;
    bool beatable = Beatable(*animal, *pm);
    if (weakOnly != beatable) continue;
    bool threat =
        animal->state == AIScript::AIState::PURSUIT || animal->state == AIScript::AIState::ATTACK;
    if (!weakOnly && !threat) continue;
    glm::vec3 p = animal->transform().position();
    float d = Flat(p - Position());
    if (d >= best) continue;
    best = d;
    at = p;
  }
  distance = best;
  return best < std::numeric_limits<float>::max();
}

void Bot::GatherAnimals() {
  animals_.clear();
  if (!creaturesRoot_) creaturesRoot_ = world_.Find("Creatures");
  platform::GameObject* root = creaturesRoot_.get();
  if (!root || !root->activeInHierarchy()) return;
  if (animalOf_.size() < root->childCount()) animalOf_.resize(root->childCount());
  for (size_t i = 0; i < root->childCount(); ++i) {
    platform::GameObject* animal = root->child(i);
    if (!animal || !animal->activeInHierarchy()) continue;
    Animal& known = animalOf_[i];
    AIScript* ai = known.object.get() == animal ? known.ai.get() : nullptr;
    if (!ai) {
      ai = animal->GetComponent<AIScript>();
      known = {animal, ai};
    }
    if (ai) animals_.push_back(ai);
  }
}

void Bot::ScanForest() {
  if (now_ < nextScan_) return;
  nextScan_ = now_ + kScanInterval;
  items_.clear();
  for (ItemScript* item : world_.FindObjectsOfType<ItemScript>())
    items_.emplace_back(item);
  waters_.clear();
  for (WaterScript* water : world_.FindObjectsOfType<WaterScript>())
    waters_.emplace_back(water);
}

void Bot::CountKills() {
  const std::vector<AIScript*>& animals = animals_;
  if (lastAnimalStates_.size() != animals.size()) lastAnimalStates_.assign(animals.size(), -1);
  for (size_t i = 0; i < animals.size(); ++i) {
    int state = static_cast<int>(animals[i]->state);
    bool died = state == static_cast<int>(AIScript::AIState::DIE) &&
                lastAnimalStates_[i] != static_cast<int>(AIScript::AIState::DIE);
    // Ours when it dies within the bot's reach while the bot is attacking.
    if (died && lastAnimalStates_[i] >= 0 && attacking_ &&
        Flat(animals[i]->transform().position() - Position()) < 2.0f * kBite)
      ++tally_.kills;
    lastAnimalStates_[i] = state;
  }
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

// ---------------------------------------------------------------- moving

void Bot::Stand() {
  platform::Input& input = platform::Input::Of(world_);
  input.ReleaseAxis("Horizontal");
  input.ReleaseAxis("Vertical");
}

// A stick held forward, turned toward the target: full speed when it lies ahead, a slow turn
// on the spot when it lies behind.
void Bot::GoTo(const glm::vec3& target, float slowWithin) {
  if (Unstick()) return;
  glm::vec3 to = target - Position();
  to.y = 0.0f;
  float distance = glm::length(to);
  glm::vec3 forward = Forward();
  forward.y = 0.0f;
  platform::Input& input = platform::Input::Of(world_);
  if (distance < 0.05f || glm::length(forward) < 1e-3f) {
    Stand();
    return;
  }
  to /= distance;
  forward = glm::normalize(forward);
  float cross = forward.z * to.x - forward.x * to.z;
  float angle = std::atan2(cross, glm::dot(forward, to));
  float turn = std::clamp(angle * 1.5f, -1.0f, 1.0f);
  float ahead = std::fabs(angle) < 1.0f ? 1.0f : 0.25f;
  if (distance < slowWithin) ahead *= 0.5f;
  if (std::fabs(turn) < 0.02f)
    input.ReleaseAxis("Horizontal");
  else
    input.HoldAxis("Horizontal", turn);
  input.HoldAxis("Vertical", ahead);
  if (now_ - checkAt_ < kStuckCheck) return;
  if (Flat(Position() - checkPos_) < kStuckDistance && ahead > 0.5f) {
    unstickUntil_ = now_ + kUnstickFor;
    unstickTurn_ = random_.Value() < 0.5f ? -1.0f : 1.0f;
    Press("WindowGame.JumpButton");
  }
  checkPos_ = Position();
  checkAt_ = now_;
}

// Backing off a root, a rock or a wall: a turn and a step for a moment.
bool Bot::Unstick() {
  if (now_ >= unstickUntil_) return false;
  platform::Input& input = platform::Input::Of(world_);
  input.HoldAxis("Horizontal", unstickTurn_);
  input.HoldAxis("Vertical", 0.6f);
  checkPos_ = Position();
  checkAt_ = now_;
  return true;
}

// Inside a hollow the bot walks to a named part of the house (the nest's zone, the way out).
bool Bot::InsideGoTo(PlayerManager& pm, const char* child) {
  House* house = pm.house.get();
  platform::GameObject* part = house ? house->gameObject().FindChild(child) : nullptr;
  if (!part) return false;
  GoTo(part->transform().position(), 3.0f);
  return true;
}

bool Bot::LeaveHouse(PlayerManager& pm) {
  if (!pm.insideHouse) return false;
  if (Offered(SpecialButtonState::EXIT_HOME)) {
    Stand();
    Press("WindowGame.SpecialButton");
    return true;
  }
  // Standing in the way out without the button means it was taken by something else since we
  // stepped in: a step back into the room and in again offers it anew.
  if (now_ < backInsideUntil_) {
    if (!InsideGoTo(pm, "NestZone")) Stand();
    return true;
  }
  House* house = pm.house.get();
  platform::GameObject* exit = house ? house->gameObject().FindChild("ExitZone") : nullptr;
  if (!exit) return Stand(), true;
  if (Flat(exit->transform().position() - Position()) < kInExitZone) {
    backInsideUntil_ = now_ + kStepBackFor;
    return true;
  }
  GoTo(exit->transform().position(), 3.0f);
  return true;
}

// ---------------------------------------------------------------- acting

void Bot::ActDrink(PlayerManager& pm) {
  if (LeaveHouse(pm)) return;
  if (Offered(SpecialButtonState::DRINK)) {
    Stand();
    Press("WindowGame.SpecialButton");
    return;
  }
  glm::vec3 water;
  if (NearestWater(water)) GoTo(water, 0.0f);
}

void Bot::ActEat(PlayerManager& pm) {
  PlayerScript* script = pm.playerScript.get();
  if (Pressable("WindowGame.EatButton") && script && script->buttons.eat) {
    Stand();
    Press("WindowGame.EatButton");
    return;
  }
  // A branch in the mouth leaves no room for food: put it down first.
  ItemScript* carried = script && script->picked ? script->pickedItem() : nullptr;
  if (carried && !carried->isFood && !pm.insideHouse) {
    Stand();
    Press("WindowGame.PickButton");
    return;
  }
  House* home = Home(pm);
  if (pm.insideHouse) {
    if (pm.house && pm.house->curFood > 0) return Stand();
    LeaveHouse(pm);
    return;
  }
  glm::vec3 food;
  bool haveFood = NearestItem(true, false, food);
  // Home's heap when it is nearer than anything growing.
  if (home && home->curFood > 0 &&
      (!haveFood || Flat(DoorOf(*home) - Position()) < Flat(food - Position()))) {
    if (Offered(SpecialButtonState::ENTER_HOME)) {
      Stand();
      Press("WindowGame.SpecialButton");
      return;
    }
    GoTo(DoorOf(*home), 0.0f);
    return;
  }
  if (haveFood) GoTo(food, 0.0f);
}

void Bot::ActSleep(PlayerManager& pm) {
  // At the season's end the bot waits in the nest for the season to be over, so the sleep it
  // takes is the one that carries it into the next season.
  SeasonManager* sm = Managers::seasonManager.get();
  bool waitForSeason =
      sm && SeasonEnding() && !sm->CheckSeason() && pm.curSleep >= kSleepyShare * pm.maxSleep;
  if (Offered(SpecialButtonState::SLEEP) && !waitForSeason) {
    Stand();
    Press("WindowGame.SpecialButton");
    return;
  }
  House* bed = pm.insideHouse && pm.house && pm.house->haveNest ? pm.house.get() : nullptr;
  if (bed) {
    if (!InsideGoTo(pm, "NestZone")) Stand();
    return;
  }
  if (LeaveHouse(pm)) return;
  House* target = NearestHouse(true);
  if (!target) return Stand();
  if (Offered(SpecialButtonState::ENTER_HOME) && Flat(DoorOf(*target) - Position()) < 3.0f) {
    Stand();
    Press("WindowGame.SpecialButton");
    return;
  }
  GoTo(DoorOf(*target), 0.0f);
}

void Bot::ActStore(PlayerManager& pm) {
  House* home = Home(pm);
  if (pm.insideHouse) {
    Stand();
    if (!Press("WindowGame.PickButton")) LeaveHouse(pm);
    return;
  }
  if (!home) return Stand();
  if (Offered(SpecialButtonState::ENTER_HOME)) {
    Stand();
    Press("WindowGame.SpecialButton");
    return;
  }
  GoTo(DoorOf(*home), 0.0f);
}

void Bot::ActGather(PlayerManager& pm) {
  if (LeaveHouse(pm)) return;
  PlayerScript* script = pm.playerScript.get();
  if (script && !script->picked && Pressable("WindowGame.PickButton") && script->buttons.pick) {
    Stand();
    Press("WindowGame.PickButton");
    return;
  }
  House* home = Home(pm);
  bool nestFirst = home && !home->haveNest;
  bool heapFull = home && home->curFood >= home->maxFood;
  glm::vec3 item;
  bool found = NearestItem(!nestFirst && !heapFull, nestFirst || heapFull, item) ||
               NearestItem(true, true, item);
  if (found) {
    GoTo(item, 0.0f);
    return;
  }
  // Nothing in sight: a walk about the forest.
  GoTo(Position() + Forward() * 10.0f + glm::vec3(random_.Range(-3.0f, 3.0f), 0.0f, 0.0f));
}

void Bot::ActMate(PlayerManager& pm) {
  if (LeaveHouse(pm)) return;
  if (Offered(SpecialButtonState::FAMILY_CREATE)) {
    Stand();
    Press("WindowGame.SpecialButton");
    return;
  }
  glm::vec3 mate;
  if (NearestMate(mate)) GoTo(mate, 0.0f);
}

void Bot::ActChild(PlayerManager& pm) {
  if (ChildStage() > 0) return FeedChild(pm);
  if (Offered(SpecialButtonState::CHILD_CREATE)) {
    Stand();
    Press("WindowGame.SpecialButton");
    return;
  }
  House* family = nullptr;
  for (const auto& ref : pm.houses) {
    if (ref && ref->ChildAllowed()) family = ref.get();
  }
  if (!family) return Stand();
  if (pm.insideHouse && pm.house.get() == family) {
    if (!InsideGoTo(pm, "NestZone")) Stand();
    return;
  }
  if (LeaveHouse(pm)) return;
  if (Offered(SpecialButtonState::ENTER_HOME)) {
    Stand();
    Press("WindowGame.SpecialButton");
    return;
  }
  GoTo(DoorOf(*family), 0.0f);
}

// Food carried into the family house, to the child in the nest: its zone offers the feeding
// on the special button.
void Bot::FeedChild(PlayerManager& pm) {
  if (Offered(SpecialButtonState::CHILD_EAT)) {
    Stand();
    Press("WindowGame.SpecialButton");
    return;
  }
  House* family = FamilyHouse(pm);
  if (!family) return Stand();
  if (pm.insideHouse && pm.house.get() == family) {
    ChildManager* cm = Managers::childManager.get();
    ChildScript* child = cm ? cm->child.get() : nullptr;
    if (child) {
      GoTo(child->transform().position(), 3.0f);
    } else if (!InsideGoTo(pm, "NestZone")) {
      Stand();
    }
    return;
  }
  if (LeaveHouse(pm)) return;
  if (Offered(SpecialButtonState::ENTER_HOME) && Flat(DoorOf(*family) - Position()) < 3.0f) {
    Stand();
    Press("WindowGame.SpecialButton");
    return;
  }
  GoTo(DoorOf(*family), 0.0f);
}

void Bot::ActFight(PlayerManager&) {
  glm::vec3 prey;
  float distance = 0.0f;
  if (!NearestCreature(true, prey, distance)) {
    HoldAttack(false);
    return Stand();
  }
  GoTo(prey, 0.0f);
  HoldAttack(distance < kBite);
}

void Bot::ActFlee(PlayerManager& pm) {
  glm::vec3 threat;
  float distance = 0.0f;
  if (!NearestCreature(false, threat, distance)) return Stand();
  // Home when it lies away from the threat, else straight away from it.
  House* home = Home(pm);
  glm::vec3 away = Position() + (Position() - threat) * 3.0f;
  if (home && glm::dot(DoorOf(*home) - Position(), Position() - threat) > 0.0f) {
    if (Offered(SpecialButtonState::ENTER_HOME)) {
      Stand();
      Press("WindowGame.SpecialButton");
      return;
    }
    away = DoorOf(*home);
  }
  GoTo(away, 0.0f);
}

// Up the nearest trunk for a few seconds, then a jump off it into a glide.
void Bot::ActClimb(PlayerManager& pm) {
  PlayerMove* move = pm.playerMove.get();
  if (!move) return;
  platform::Input& input = platform::Input::Of(world_);
  if (move->treeClimbEnabled) {
    if (climbStarted_ < 0.0) climbStarted_ = now_;
    input.ReleaseAxis("Horizontal");
    input.HoldAxis("Vertical", 1.0f);
    if (now_ - climbStarted_ < kClimbFor) return;
    Press("WindowGame.JumpButton");
    EndClimb();
    nextThink_ = now_ + 3.0;  // the glide down comes before anything else
    return;
  }
  // Off the trunk again (a fall, or the walk found no trunk in time): done for now.
  if (climbStarted_ >= 0.0 || now_ - climbSearchStart_ > kClimbSearch) return EndClimb();
  glm::vec3 trunk;
  if (!NearestTree(trunk)) return EndClimb();
  GoTo(trunk, 0.0f);
}

void Bot::EndClimb() {
  lastClimb_ = now_;
  goal_ = Goal::Gather;
}

bool Bot::NearestTree(glm::vec3& at) const {
  platform::GameObject* trees = world_.Find("Trees");
  if (!trees) return false;
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0; i < trees->childCount(); ++i) {
    const platform::GameObject* tree = trees->child(i);
    if (!tree || !tree->activeInHierarchy()) continue;
    glm::vec3 p = tree->transform().position();
    float d = Flat(p - Position());
    if (d >= best) continue;
    best = d;
    at = p;
  }
  return best < std::numeric_limits<float>::max();
}

}  // namespace acorn
