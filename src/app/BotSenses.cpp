/*
 * Reads the scene for the bot, answering the questions its deciding and moving code asks, and
 * keeps the running tally. BeforeFrame calls GatherAnimals and ScanForest first, so that the
 * creature, item and water searches work on cached lists instead of walking the world for each
 * question. Observe and CountKills then compare this frame with the readings kept from the last
 * one and count the changes. The searches that fill a position return false and leave it untouched
 * when nothing fits, so callers must check the result before using it.
 */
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
#include "creatures/AIScript.h"
#include "family/ChildManager.h"
#include "platform/core/GameObject.h"
#include "player/PlayerMove.h"
#include "player/PlayerScript.h"
#include "world/House.h"
#include "world/ItemScript.h"
#include "world/SeasonManager.h"
#include "world/WaterScript.h"

// What the bot notices: its place, the houses, food, water, the mate, the child, animals.

namespace acorn {

using namespace bot;

// ---------------------------------------------------------------- what the bot notices

glm::vec3 Bot::Position() const {
  PlayerManager* pm = Managers::playerManager.get();
  return pm && pm->squirrel ? pm->squirrel->transform().position() : glm::vec3(0.0f);
}

glm::vec3 Bot::Forward() const {
  PlayerManager* pm = Managers::playerManager.get();
  return pm && pm->squirrel ? pm->squirrel->transform().forward() : glm::vec3(0, 0, 1);
}

// Counts by differences: a rise or a flip since the last frame scores once, and -1 in a last
// reading means there is none yet, so the first frame only sets a baseline.
void Bot::Observe(PlayerManager& pm) {
  // The peak is kept because the manager's stage can drop back to 0 once the child has gone.
  tally_.childStage = std::max(tally_.childStage, ChildStage());
  // A higher curHungry means a fuller squirrel, so a rise is a meal; it counts as one whatever its
  // size. TrackEffort also reads lastHungry_ to see that eating works.
  if (lastHungry_ >= 0 && pm.curHungry > lastHungry_) ++tally_.eaten;
  lastHungry_ = pm.curHungry;
  int food = 0, nest = 0;
  for (const auto& ref : pm.houses) {
    if (!ref) continue;
    food += ref->curFood;
    nest += ref->curNest;
  }
  // Only rises count, over all houses together: 5 to 7 adds 2, a drop to 6 takes nothing away, and
  // a return to 7 adds 1.
  if (lastStoredFood_ >= 0 && food > lastStoredFood_) tally_.stored += food - lastStoredFood_;
  if (lastStoredNest_ >= 0 && nest > lastStoredNest_) tally_.stored += nest - lastStoredNest_;
  lastStoredFood_ = food;
  lastStoredNest_ = nest;
  // This runs before the frame's choice of goal, so the line names the goal the bot was following
  // when it died.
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

// Measures to the door, since that is where the bot walks, and gives null when no enabled house
// fits.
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

// The collider's centre is in the house's own space and has to be carried into the world; without
// a collider the object's origin serves as the door.
glm::vec3 Bot::DoorOf(const House& house) const {
  const platform::GameObject& object = house.gameObject();
  auto* zone = object.GetComponent<platform::BoxCollider>();
  return object.transform().TransformPoint(zone ? zone->center() : glm::vec3(0.0f));
}

// The two flags say what is acceptable: both set takes whichever is nearer, and anything that is
// neither a branch nor bad food passes as food.
bool Bot::NearestItem(bool food, bool branch, glm::vec3& at) const {
  float best = std::numeric_limits<float>::max();
  glm::vec3 from = Position();
  for (const auto& ref : items_) {
    const ItemScript* item = ref.get();
    // The list dates from the last scan, so an item may have vanished or been switched off since
    // and is checked again here.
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

// Folds stage and progress into one number that moves when either does: stage 1 at 40 gives 1040,
// stage 2 at 0 gives 2000. TrackEffort only looks for a change in it.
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
  // When hurt, the bot finds nothing beatable, so any animal chasing it becomes one to flee.
  if (pm.curHealth < kHurtHealth) return false;
  float bite = std::max(1, pm.attackDamage);
  // Blows are whole, hence the rounding up: 45 health against a bite of 10 takes 5 blows, or 2.5 s
  // at 0.5 s each. An animal dealing 20 every second needs 5 s to take 100 health, so this fight
  // is accepted if kFightMargin is above 0.5.
  float ourTime = std::ceil(animal.curHealth / bite) * pm.attackInterval;
  // The floors prevent a division by zero for an animal that deals no damage, and keep a zero
  // interval from making its time zero.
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
    // Prey counts even when idle, but a stronger animal only while in PURSUIT or ATTACK.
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
  // Cleared before any early return, so a missing or inactive root leaves no pointers from an
  // earlier frame.
  animals_.clear();
  if (!creaturesRoot_) creaturesRoot_ = world_.Find("Creatures");
  platform::GameObject* root = creaturesRoot_.get();
  if (!root || !root->activeInHierarchy()) return;
  if (animalOf_.size() < root->childCount()) animalOf_.resize(root->childCount());
  for (size_t i = 0; i < root->childCount(); ++i) {
    platform::GameObject* animal = root->child(i);
    if (!animal || !animal->activeInHierarchy()) continue;
    Animal& known = animalOf_[i];
    // The cached script holds only while the same object sits at this index; if the children
    // shift, it is looked up again.
    AIScript* ai = known.object.get() == animal ? known.ai.get() : nullptr;
    if (!ai) {
      ai = animal->GetComponent<AIScript>();
      known = {animal, ai};
    }
    if (ai) animals_.push_back(ai);
  }
}

void Bot::ScanForest() {
  // nextScan_ starts at 0, so the first call scans at once; after that, new items stay unnoticed
  // until the next scan.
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
  // States are matched to animals by index, so a change in their number makes them all unknown,
  // and that frame counts no kill.
  if (lastAnimalStates_.size() != animals.size()) lastAnimalStates_.assign(animals.size(), -1);
  for (size_t i = 0; i < animals.size(); ++i) {
    int state = static_cast<int>(animals[i]->state);
    // Only the step into DIE counts, so a body that stays in that state scores once.
    bool died = state == static_cast<int>(AIScript::AIState::DIE) &&
                lastAnimalStates_[i] != static_cast<int>(AIScript::AIState::DIE);
    // Ours when it dies within the bot's reach while the bot is attacking.
    if (died && lastAnimalStates_[i] >= 0 && attacking_ &&
        Flat(animals[i]->transform().position() - Position()) < 2.0f * kBite)
      ++tally_.kills;
    lastAnimalStates_[i] = state;
  }
}

}  // namespace acorn
