#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameTypes.h"
#include "platform/core/Controls.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace acorn {

class AIScript;
class House;
class ItemScript;
class PlayerManager;
class WaterScript;

// A squirrel that plays by itself. Every frame it looks at the game the way a player looks at
// the screen (where the food is, what the bars say, which buttons are up) and answers with the
// controls a player has: the two axes, the jump and the HUD's buttons. It never writes game
// state, so what it reaches is what a player can reach.
class Bot {
 public:
  // What the bot did, for its closing line.
  struct Tally {
    int stored = 0;
    int eaten = 0;
    int kills = 0;
    int deaths = 0;
    int seasons = 0;
    int climbs = 0;
    int glides = 0;
    int childStage = 0;  // the highest the child reached: 3 is a child grown and gone
  };

  Bot(platform::World& world, double minutes, uint64_t seed);

  // Before each frame: true while there are minutes left to play.
  bool BeforeFrame();
  // "bot: minutes M level L stored S eaten E kills K deaths D seasons C child-stage G"
  std::string Summary() const;
  const Tally& tally() const { return tally_; }

 private:
  enum class Goal { None, Drink, Eat, Sleep, Store, Gather, Mate, Child, Fight, Flee, Climb };

  // the screen
  bool Press(const char* control);
  bool Pressable(const char* control) const;
  void ReleasePresses();
  void HoldAttack(bool on);
  bool BootThroughMenus();
  SpecialButtonState Special() const;
  bool Offered(SpecialButtonState state) const;

  // what the bot notices
  void Observe(PlayerManager& pm);
  glm::vec3 Position() const;
  glm::vec3 Forward() const;
  House* Home(PlayerManager& pm) const;
  House* NearestHouse(bool withNest) const;
  glm::vec3 DoorOf(const House& house) const;
  bool NearestItem(bool food, bool branch, glm::vec3& at) const;
  bool NearestWater(glm::vec3& at) const;
  bool NearestMate(glm::vec3& at) const;
  // The child's stage (0 without one) and how far it has grown in it.
  int ChildStage() const;
  float ChildProgress() const;
  bool CarriesGoodFood(PlayerManager& pm) const;
  House* FamilyHouse(PlayerManager& pm) const;
  bool NearestCreature(bool weakOnly, glm::vec3& at, float& distance) const;
  bool Beatable(const AIScript& animal, const PlayerManager& pm) const;
  void GatherAnimals();
  void ScanForest();
  void CountKills();

  // deciding and acting
  Goal Choose(PlayerManager& pm);
  bool SeasonEnding() const;
  bool Frustrated(Goal goal) const;
  void TrackEffort(PlayerManager& pm);
  void Act(PlayerManager& pm);
  void GoTo(const glm::vec3& target, float slowWithin = 1.5f);
  void Stand();
  void ActDrink(PlayerManager& pm);
  void ActEat(PlayerManager& pm);
  void ActSleep(PlayerManager& pm);
  void ActStore(PlayerManager& pm);
  void ActGather(PlayerManager& pm);
  void ActMate(PlayerManager& pm);
  void ActChild(PlayerManager& pm);
  void FeedChild(PlayerManager& pm);
  void ActFight(PlayerManager& pm);
  void ActFlee(PlayerManager& pm);
  void ActClimb(PlayerManager& pm);
  void EndClimb();
  bool NearestTree(glm::vec3& at) const;
  bool InsideGoTo(PlayerManager& pm, const char* child);
  bool LeaveHouse(PlayerManager& pm);
  bool Unstick();
  void CareForChild();

  platform::World& world_;
  double seconds_;
  platform::Random random_;
  double playStart_ = -1.0;
  double now_ = 0.0;
  Goal goal_ = Goal::None;
  static constexpr size_t kGoals = 11;
  std::array<double, kGoals> effort_{};
  std::array<double, kGoals> frustratedUntil_{};
  double lastThink_ = 0.0;
  int hungryAtThink_ = -1;
  double goalUntil_ = 0.0;
  double nextThink_ = 0.0;
  double lastClimb_ = 0.0;
  double climbStarted_ = -1.0;
  double climbSearchStart_ = 0.0;
  bool attacking_ = false;
  double menuDelay_ = 0.0;
  double nextChildCare_ = 0.0;
  double backInsideUntil_ = 0.0;
  double nextClimbOff_ = 0.0;
  std::vector<const platform::ControlRegistry::Control*> releaseNext_;

  // the stuck check: where the body was a moment ago
  glm::vec3 checkPos_{0.0f};
  double checkAt_ = 0.0;
  double unstickUntil_ = 0.0;
  float unstickTurn_ = 1.0f;

  // the tally's last readings
  int lastHungry_ = -1;
  float lastChildGrowth_ = -1.0f;
  int lastStoredFood_ = -1;
  int lastStoredNest_ = -1;
  bool lastDead_ = false;
  int lastSeason_ = -1;
  bool lastClimbing_ = false;
  bool lastGliding_ = false;
  std::vector<int> lastAnimalStates_;
  // This frame's animals up and about, gathered once from the creatures' root: a scan of the
  // whole world per question cost more than the rest of the game's frame.
  std::vector<AIScript*> animals_;
  platform::Ref<platform::GameObject> creaturesRoot_;
  // Each of the root's children with its animal script, by child index: looking the script up
  // among a body's components every frame cost as much again.
  struct Animal {
    platform::Ref<platform::GameObject> object;
    platform::Ref<AIScript> ai;
  };
  std::vector<Animal> animalOf_;
  // What can be gathered or drunk, looked up afresh every few seconds: a walk over the whole
  // world costs as much as a few frames.
  std::vector<platform::Ref<ItemScript>> items_;
  std::vector<platform::Ref<WaterScript>> waters_;
  double nextScan_ = 0.0;
  Tally tally_;
};

}  // namespace acorn
