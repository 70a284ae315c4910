#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "core/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace platform {
class Animator;
class Collider;
class MeshRenderer;
class ParticleSystem;
}  // namespace platform

namespace acorn {

class AIScript;
class House;
class ItemScript;
class PlayerManager;
class PlayerMove;
class SnowHeapScript;

// Everything the squirrel does besides moving: biting, being hurt, dying and coming back,
// eating, drinking, sleeping, carrying things, going in and out of a house, digging snow,
// taking a mate and starting a family. Its body-state routine makes it hungry, tired, thirsty
// and, in winter, cold over time.
class PlayerScript : public platform::Component {
 public:
  // Which of the HUD's action buttons can be used, worked out by UpdateButtons.
  struct Buttons {
    bool pick = false;
    bool eat = false;
  };

  platform::Ref<platform::GameObject> center;  // the body's middle; origin of the bite box
  platform::Animator* _animator = nullptr;
  float attackCooldown = 0.0f;
  bool attackButtonPressed = false;
  glm::vec3 attackBox{1.3f};
  float hungryIncCooldown = 0.0f;
  float sleepIncCooldown = 0.0f;
  float freezeIncCooldown = 0.0f;
  float drinkWaterCooldown = 0.0f;
  platform::Ref<platform::ParticleSystem> levelParticle, poisonParticle, goldCornParticle,
      questParticle, diggingParticle, iceCornParticle;
  platform::Ref<House> curTargetHouse;
  bool picked = false;
  platform::Ref<platform::GameObject> pickedItemObj;
  platform::Ref<platform::GameObject> curFamilyObj;
  bool haveFamilyObj = false;
  std::vector<platform::Ref<platform::GameObject>> items;
  std::vector<platform::Ref<platform::GameObject>> foods;
  float curActionCooldown = 0.0f;
  float curActionInterval = 1.0f;
  platform::RoutineHandle actionPauseCor;
  platform::RoutineHandle aiBarRoutine;  // the enemy bar over the creature bitten last
  bool childButtonsEnable = true;
  platform::Ref<SnowHeapScript> snowHeap;
  Buttons buttons;

  // lifecycle
  void Start() override;
  void Update() override;

  // action pauses
  void StartPause(ActionPauseType pause);

  // buttons
  void AttackButton();
  void EatButton();
  void PickButton();
  void DrinkingButton();
  void SnowHeapButton();
  void FamilyCreateButton();
  void ChildCreateButton();
  void SleepButton();
  void EnterHouseButton();
  void ExitHouseButton();
  // The paths the two controls run, also taken when the squirrel walks in or out through the
  // opening (HouseRoom): entering `house`, and leaving the current house, at its exit spot or
  // (`toExit` false, for a body already out of the trunk) where the body is.
  void EnterHouse(House& house);
  void LeaveHouse(bool toExit = true);
  void UpdateButtons();

  // body
  void Damage(int amount, bool animate);
  void Respawn();
  void CountDeath(PlayerManager& pm);
  // One tick of the body-state routine (the routine runs it every 0.1 s of game time).
  void BodyStateTick();

  // frost decals
  bool CheckFreezeTextureIndex();
  void UpdateFreezeTexture();
  void FreezeBar() const;  // the HUD's freeze bar shows the new warmth

  // the reach of the body: items, foods and the mate within it
  void ReachEnter(platform::Collider& other);
  void ReachExit(platform::Collider& other);

  ItemScript* pickedItem() const;
  PlayerMove* move() const;

 private:
  platform::Routine BodyState();
  platform::Routine ActionPause(ActionPauseType pause);
  platform::Routine EnemyBarRoutine();
  void TargetCreature(AIScript& creature);
  void EndPause(ActionPauseType pause);
  void BodyHunger(PlayerManager& pm);
  void BodySleep(PlayerManager& pm);
  void BodyThirst(PlayerManager& pm);
  void BodyWarmth(PlayerManager& pm);
  void ChangeWarmth(float delta);
  bool OnFooting() const;
  bool Winter() const;
  platform::GameObject* FirstEdibleFood() const;
  void Eat(platform::GameObject& food, ItemScript& item);
  void PutDownCarried();
  void PlaceAt(const platform::GameObject& mark);
  void CameraToTarget();
  void WearNest(House& house, int wear);
  void StopLocomotion(bool idle);
  void Bool(const char* name, bool value);
  void Trigger(const char* name);
  platform::MeshRenderer* BodyRenderer() const;
  platform::MeshRenderer* WingsRenderer() const;
  void ChildEatOffer(ItemScript* carried);
  void MateOffer();
  void Forget(std::vector<platform::Ref<platform::GameObject>>& list,
              const platform::GameObject* object);

  bool firstTick_ = true;
  platform::RoutineHandle bodyState_;
};

}  // namespace acorn
