/*
 * Drives the player on two clocks: Update runs each frame for the attack timer, waking and attack
 * presses, while a routine begun in Start applies hunger, sleep, thirst and cold once per kTick.
 * Timed actions go through StartPause, which raises the shared actionPause flag and hands over to
 * a routine that ends in EndPause, where the flag drops. Vital values live in PlayerManager, while
 * the counters that pace them belong to this component. In winter the warmth value also selects
 * the frost decals on body and wings.
 */
#include "player/PlayerScript.h"

#include <algorithm>

#include "core/GameMath.h"
#include "core/IGameHud.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/ScreenState.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerMove.h"
#include "player/PlayerScriptShared.h"
#include "world/ItemScript.h"
#include "world/SeasonManager.h"

// The player's actions and body state: its life, the timed action pauses, the body-state tick
// and the frost decals. Its other concerns:
//   PlayerScriptCombat.cpp  attack, damage, death and respawn
//   PlayerScriptItems.cpp   eating, carrying and the reach zone
//   PlayerScriptHome.cpp    houses, sleep, drink, digging and the family

namespace acorn {

using namespace player_script;

// ---------------------------------------------------------------- lifecycle

void PlayerScript::Start() {
  _animator = GetComponent<platform::Animator>();
  attackBox = glm::vec3(1.3f);
  bodyState_ = StartRoutine(BodyState());
}

void PlayerScript::Update() {
  PlayerManager* pm = Player();
  if (!pm) return;
  if (attackCooldown < pm->attackInterval) attackCooldown += world().clock().deltaTime;
  // Awake again (the sleep's screen has lifted, or the next season is loading): up from the nest.
  if (!pm->sleeping && _animator && _animator->GetBool("sleep")) Bool("sleep", false);
  // A press made during sleep is dropped, so it can't turn into an attack on waking.
  if (pm->sleeping) {
    attackButtonPressed = false;
    return;
  }
  if (attackButtonPressed) AttackButton();
}

PlayerMove* PlayerScript::move() const {
  return GetComponent<PlayerMove>();
}

ItemScript* PlayerScript::pickedItem() const {
  return pickedItemObj ? pickedItemObj->GetComponent<ItemScript>() : nullptr;
}

bool PlayerScript::OnFooting() const {
  PlayerMove* m = move();
  return m && m->hitGround;
}

bool PlayerScript::Winter() const {
  SeasonManager* sm = Managers::seasonManager.get();
  return sm && sm->curSeason == Season::WINTER;
}

// Does nothing without an animator, so callers need no check of their own.
void PlayerScript::Bool(const char* name, bool value) {
  if (_animator) _animator->SetBool(name, value);
}

void PlayerScript::Trigger(const char* name) {
  if (_animator) _animator->SetTrigger(name);
}

void PlayerScript::StopLocomotion(bool idle) {
  Bool("horIdle", false);
  Bool("move", false);
  Bool("horMove", false);
  Bool("fly", false);
  Bool("idle", idle);
}

// ---------------------------------------------------------------- action pauses

void PlayerScript::StartPause(ActionPauseType pause) {
  // The enum's value is the pause length in milliseconds: 1500 gives an interval of 1.5 seconds. A
  // running pause is stopped first, so it never reaches its EndPause and can't lower actionPause
  // in the middle of the new one.
  PlayerManager* pm = Player();
  if (!pm) return;
  curActionCooldown = 0.0f;
  curActionInterval = static_cast<float>(ToInt(pause)) / 1000.0f;
  pm->actionPause = true;
  StopRoutine(actionPauseCor);
  actionPauseCor = StartRoutine(ActionPause(pause));
}

platform::Routine PlayerScript::ActionPause(ActionPauseType pause) {
  PlayerManager* pm = Player();
  // Digging takes its length from the player's stats, replacing the one StartPause derived from
  // the enum.
  if (pause == ActionPauseType::DIGGING) curActionInterval = pm->diggingSpeed;
  if (ShowsProgress(pause)) {
    if (IGameHud* hud = Hud()) hud->ShowActionProgress(pause);
  }
  // Death may have cut off an eating or digging pause before its EndPause, so its progress
  // display, animation flags and particles are cleared here.
  if (pause == ActionPauseType::DIE) {
    if (IGameHud* hud = Hud()) hud->HideActionProgress();
    Bool("eat", false);
    Bool("dig", false);
    if (diggingParticle) diggingParticle->Stop();
    Bool("idle", true);
  }
  co_await platform::Wait::NextFrame();
  // With an interval of 0.5 and frames of 0.2 the counter goes 0, 0.2, 0.4, 0.6: three waits,
  // showing progress 0, 0.4 and 0.8. A zero interval skips the loop and so the division. Death
  // ends the wait early, but EndPause still runs.
  while (curActionCooldown < curActionInterval && !pm->isDead) {
    if (ShowsProgress(pause)) {
      if (IGameHud* hud = Hud()) hud->SetActionProgress(curActionCooldown / curActionInterval);
    }
    curActionCooldown += world().clock().deltaTime;
    co_await platform::Wait::NextFrame();
  }
  EndPause(pause);
}

void PlayerScript::EndPause(ActionPauseType pause) {
  PlayerManager* pm = Player();
  if (ShowsProgress(pause)) {
    if (IGameHud* hud = Hud()) hud->HideActionProgress();
    Bool("eat", false);
    Bool("drink", false);
    Bool("dig", false);
    if (diggingParticle) diggingParticle->Stop();
    Bool("idle", true);
  }
  // The house is entered before actionPause is cleared below.
  if (pause == ActionPauseType::TAKE_WIFE) {
    if (pm->wifeObjs) world().Destroy(*pm->wifeObjs);
    EnterHouseButton();
  }
  pm->actionPause = false;
}

// ---------------------------------------------------------------- body state

platform::Routine PlayerScript::BodyState() {
  for (;;) {
    BodyStateTick();
    co_await platform::Wait::Seconds(kTick);
  }
}

void PlayerScript::BodyStateTick() {
  PlayerManager* pm = Player();
  if (!pm) return;
  // Comes before the sleep test, so a game that starts in winter with the player asleep still gets
  // its decals.
  if (firstTick_) {
    firstTick_ = false;
    if (Winter()) UpdateFreezeTexture();
  }
  // Sleep freezes the counters at their present values; they carry on from there after waking.
  if (pm->sleeping) return;
  BodyHunger(*pm);
  BodySleep(*pm);
  BodyThirst(*pm);
  if (Winter()) BodyWarmth(*pm);
}

// Counters fire on the first tick at which they have already reached their interval, and
// restart at 0 instead of rising on that tick.
void PlayerScript::BodyHunger(PlayerManager& pm) {
  // With a tick of 0.5 and an interval of 1, two ticks raise the counter and the third fires.
  if (hungryIncCooldown < pm.hungryIncInterval) {
    hungryIncCooldown += kTick;
    return;
  }
  hungryIncCooldown = 0.0f;
  // The firing that empties the store does no harm: 3 less 5 clamps to 0, and damage starts at the
  // next firing.
  if (pm.curHungry == 0) {
    Damage(pm.healthLostValue, false);
    return;
  }
  pm.curHungry = std::clamp(pm.curHungry - pm.hungryIncValue, 0, pm.maxHungry);
  if (IGameHud* hud = Hud()) hud->HungryBarUpdate();
}

void PlayerScript::BodySleep(PlayerManager& pm) {
  if (sleepIncCooldown < pm.sleepIncInterval) {
    sleepIncCooldown += kTick;
    return;
  }
  // Restarted before the tests below, so an exhausted player who is airborne or busy is tried
  // again only after another full interval.
  sleepIncCooldown = 0.0f;
  if (pm.curSleep > 0) {
    pm.curSleep = std::max(pm.curSleep - pm.sleepIncValue, 0);
  } else if (OnFooting() && !pm.actionPause) {
    // Too tired to go on: it sleeps where it stands, but never in mid-air.
    SleepButton();
  }
  if (IGameHud* hud = Hud()) hud->SleepBarUpdate();
}

void PlayerScript::BodyThirst(PlayerManager& pm) {
  // Unlike the other counters this one doesn't restart here, so thirsty is set again on every tick
  // once the interval is reached.
  if (drinkWaterCooldown < pm.drinkWaterInterval)
    drinkWaterCooldown += kTick;
  else
    pm.thirsty = true;
}

void PlayerScript::BodyWarmth(PlayerManager& pm) {
  FreezeStats& f = pm.freezeStats;
  // curFreeze is the warmth left, so indoors it rises, on every tick and without touching the
  // outdoor counter.
  if (pm.insideHouse) {
    f.curFreeze = std::min(f.curFreeze + f.warmIncValue, f.maxFreeze);
    UpdateFreezeTexture();
    FreezeBar();
    return;
  }
  if (freezeIncCooldown < f.freezeIncInterval) {
    freezeIncCooldown += kTick;
    return;
  }
  freezeIncCooldown = 0.0f;
  // Resistance is added to the change: 50 with a change of -5 and a resistance of 2 becomes 47.
  // Reaching 0 hurts on this same firing, unlike hunger.
  f.curFreeze = std::clamp(f.curFreeze + f.freezeIncValue + pm.freezeResist, 0.0f, f.maxFreeze);
  FreezeBar();
  if (f.curFreeze <= 0.0f) Damage(f.healthLostValue, false);
  UpdateFreezeTexture();
}

void PlayerScript::FreezeBar() const {
  ScreenState* wm = Managers::screen.get();
  if (wm && wm->Hud()) wm->Hud()->FreezeBarUpdate(0.0f, false);
}

// A positive delta warms. The decals are left alone here and follow at a later winter body tick.
void PlayerScript::ChangeWarmth(float delta) {
  PlayerManager* pm = Player();
  FreezeStats& f = pm->freezeStats;
  f.curFreeze = std::clamp(f.curFreeze + delta, 0.0f, f.maxFreeze);
  FreezeBar();
}

// ---------------------------------------------------------------- frost decals

bool PlayerScript::CheckFreezeTextureIndex() {
  // Records the new stage as well as testing for it, so a second call at the same stage returns
  // false. Outside winter the index returns to 0 without reporting a change.
  PlayerManager* pm = Player();
  if (!pm) return false;
  FreezeStats& f = pm->freezeStats;
  if (!Winter()) {
    f.curFreezeTextureIndex = 0;
    return false;
  }
  int stage = f.Stage();
  if (stage == f.curFreezeTextureIndex) return false;
  f.curFreezeTextureIndex = stage;
  return true;
}

platform::MeshRenderer* PlayerScript::BodyRenderer() const {
  platform::GameObject* body = gameObject().FindChild("PlayerBody");
  return body ? body->GetComponent<platform::MeshRenderer>() : nullptr;
}

platform::MeshRenderer* PlayerScript::WingsRenderer() const {
  platform::GameObject* wings = gameObject().FindChild("wings");
  return wings ? wings->GetComponent<platform::MeshRenderer>() : nullptr;
}

void PlayerScript::UpdateFreezeTexture() {
  if (!CheckFreezeTextureIndex()) return;
  platform::MeshRenderer* body = BodyRenderer();
  platform::MeshRenderer* wings = WingsRenderer();
  if (!body || !wings) return;
  const FreezeStats& f = Player()->freezeStats;
  // Each list is checked on its own, so a stage beyond the end of one leaves that part's decal as
  // it was. A negative stage would turn into a huge index and fail both checks.
  auto stage = static_cast<size_t>(f.curFreezeTextureIndex);
  if (stage < f.freezeBodyTextures.size())
    body->material().SetTexture(platform::Material::kDecalTex, f.freezeBodyTextures[stage]);
  if (stage < f.freezeWingsTextures.size())
    wings->material().SetTexture(platform::Material::kDecalTex, f.freezeWingsTextures[stage]);
}

}  // namespace acorn
