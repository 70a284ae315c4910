/*
 * Turns a bite, a blow taken, a death and a return to life into changes of the shared
 * PlayerManager, with animation, sound and HUD updates alongside. AttackButton hits one creature
 * and makes it pm->aiTarget, which EnemyBarRoutine then watches until the fight ends. Damage is
 * the one way into death here: at zero health it sets isDead, and Respawn clears that flag once
 * the body is placed and its stats are refilled.
 */
#include "player/PlayerScript.h"

#include <algorithm>

#include "core/GameMath.h"
#include "core/IDamageable.h"
#include "core/IGameHud.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "creatures/AIScript.h"
#include "family/ChildManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "player/PlayerMove.h"
#include "player/PlayerScriptShared.h"
#include "services/AdScript.h"
#include "services/AnalyticsScript.h"
#include "world/House.h"

// The player's attack, the damage it takes, its death and its respawn.

namespace acorn {

using namespace player_script;

// ---------------------------------------------------------------- attack and damage

void PlayerScript::AttackButton() {
  PlayerManager* pm = Player();
  // attackCooldown counts up from the last bite, so a bite is allowed once it has reached
  // attackInterval, not once it has run down to zero.
  if (!pm || pm->actionPause || attackCooldown < pm->attackInterval || !OnFooting()) return;
  StartPause(ActionPauseType::ATTACK);
  attackCooldown = 0.0f;
  PlaySound(world().random().Range(0, 2) == 0 ? SoundIndex::PLAYER_ATTACK1
                                              : SoundIndex::PLAYER_ATTACK2);
  Bool("horIdle", false);
  Bool("move", false);
  Bool("horMove", false);
  Bool("fly", false);
  Trigger("Attack");
  Bool("idle", true);

  glm::vec3 origin = center ? center->transform().position() : transform().position();
  // The box is centred half the range ahead: with attackRange 2 it sits 1 unit in front of the
  // body's middle. Its identity rotation keeps it aligned with the world axes whichever way the
  // squirrel faces.
  glm::vec3 boxCenter = origin + transform().forward() * (pm->attackRange * 0.5f);
  std::vector<platform::Collider*> found;
  platform::PhysicsSystem::Of(world()).OverlapBox(boxCenter, attackBox, glm::quat(1, 0, 0, 0),
                                                  found);
  // One bite reaches one creature. The first collider on the creature layer ends the loop, in the
  // order the query returned them, with no sorting by distance.
  for (platform::Collider* c : found) {
    if (c->gameObject().layer() != platform::layers::kCreatures) continue;
    IDamageable* target = c->gameObject().GetComponent<IDamageable>();
    if (target)
      target->Damage(TruncToInt(pm->attackMultiplier * static_cast<float>(pm->attackDamage)));
    if (AIScript* creature = c->gameObject().GetComponent<AIScript>()) TargetCreature(*creature);
    if (ChildManager* cm = Family()) cm->PlayerAttack(c->gameObject());
    return;
  }
}

// The enemy bar follows the creature bitten last while it fights. The child hears of the bite
// through the child manager once the family has a child.
void PlayerScript::TargetCreature(AIScript& creature) {
  PlayerManager* pm = Player();
  if (!pm) return;
  IGameHud* hud = Hud();
  // Another bite on the same creature with the bar still up only refreshes it. Otherwise the old
  // routine is stopped first, so that a single routine watches aiTarget, and the target is set
  // before the new one starts because the routine reads it at once.
  if (!(hud && hud->EnemyBarShown()) || pm->aiTarget.get() != &creature) {
    if (aiBarRoutine) StopRoutine(aiBarRoutine);
    pm->aiTarget = &creature;
    creature.aggressionEnable = true;
    aiBarRoutine = StartRoutine(EnemyBarRoutine());
  }
  if (hud) hud->EnemyBarUpdate();
}

platform::Routine PlayerScript::EnemyBarRoutine() {
  PlayerManager* pm = Player();
  if (!pm || !pm->aiTarget) co_return;
  if (IGameHud* hud = Hud()) hud->ShowEnemyBar(pm->aiTarget->aiId);
  for (;;) {
    // The check comes once a second, so the bar can outlast the creature by up to that long. The
    // target is read afresh after each wait since it may have gone meanwhile.
    co_await platform::Wait::Seconds(1.0f);
    AIScript* target = pm->aiTarget.get();
    if (!target || target->curHealth <= 0 || !target->aggressionEnable || pm->curHealth <= 0) {
      if (IGameHud* hud = Hud()) hud->HideEnemyBar();
      co_return;
    }
  }
}

void PlayerScript::Damage(int amount, bool animate) {
  PlayerManager* pm = Player();
  if (!pm) return;
  // The clamp holds health within 0 and the maximum: a blow of 8 at health 5 leaves 0, not -3.
  pm->curHealth = std::clamp(pm->curHealth - amount, 0, pm->maxHealth);
  IGameHud* hud = Hud();
  if (hud) hud->HealthBarUpdate();
  if (pm->curHealth > 0) {
    if (animate && OnFooting() && !(_animator && _animator->GetBool("fly"))) Trigger("TakeDamage");
    return;
  }
  StartPause(ActionPauseType::DIE);
  if (pm->wingsObj) pm->wingsObj->SetActive(false);
  if (PlayerMove* m = move(); m && m->wingsObj) m->wingsObj->SetActive(false);
  pm->curHealth = 0;
  pm->sleeping = true;
  // Blows that land on a dead squirrel come through here again; isDead keeps the death count, the
  // animation and the screen block to once per death.
  if (!pm->isDead) {
    pm->isDead = true;
    CountDeath(*pm);
    StopLocomotion(false);
    Bool("dead", true);
    Trigger("Die");
    if (HaveChild()) Family()->ChangeState(ChildState::DISABLED);
    if (hud) hud->BlockScreen(ActionPauseType::DIE, false);
  }
  if (pm->house && pm->haveWife) {
    // The mate waits at the house the player last knew; it shows there now.
    pm->familyHouseId = pm->house->houseId;
    pm->house->HouseStateUpdate();
  }
}

// A death makes a break due at once and counts in the play statistics.
void PlayerScript::CountDeath(PlayerManager& pm) {
  if (AnalyticsScript* stats = pm.analyticsScript.get()) ++stats->deaths;
  if (AdScript* ads = pm.adScript.get()) {
    ads->isDeadAd = true;
    ads->adPause = true;
  }
}

void PlayerScript::Respawn() {
  PlayerManager* pm = Player();
  if (!pm) return;
  // A known house takes the squirrel back in, with all that EnterHouseButton does, its quest event
  // included; the start position serves only when there is none.
  if (pm->house)
    EnterHouseButton();
  else
    transform().SetPosition(pm->playerStartPos);
  pm->curHealth = pm->maxHealth / 2;
  pm->curHungry = pm->maxHungry / 3;
  // Sleep is only ever raised here: 40 becomes 100, while 150 stays 150.
  pm->curSleep = std::max(pm->curSleep, kRespawnSleep);
  Trigger("Respawn");
  Bool("dead", false);
  Bool("idle", true);
  if (IGameHud* hud = Hud()) {
    hud->HealthBarUpdate();
    hud->HungryBarUpdate();
    hud->SleepBarUpdate();
  }
  pm->isDead = false;
}

}  // namespace acorn
