/*
 * Runs an ice acorn from the saved record to its collection. Start keeps it unseen and untouchable
 * until ItemManager has loaded; then a picked acorn is switched off, a buried one is handed to a
 * snow heap beside it, and another is activated at once. Two loops run once a second: IdleHalo
 * measures the player's distance and sets the halo, and Idle shows the mesh by that same distance.
 */
#include "world/IceCornScript.h"

#include "core/IQuests.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/SoundManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerScript.h"
#include "world/ItemManager.h"
#include "world/PlayerBody.h"
#include "world/SnowHeapScript.h"

namespace acorn {

namespace Wait = platform::Wait;

void IceCornScript::Start() {
  if (!meshRenderer) meshRenderer = GetComponentInChildren<platform::MeshRenderer>(true);
  if (!glow) glow = GetComponentInChildren<platform::Halo>(true);
  if (meshRenderer) meshRenderer->SetEnabled(false);
  if (!collider) collider = GetComponent<platform::Collider>();
  if (collider) collider->SetEnabled(false);
  StartRoutine(WaitForLoad());
}

platform::Routine IceCornScript::WaitForLoad() {
  for (;;) {
    ItemManager* im = Managers::itemManager.get();
    // ItemManager writes isPicked while loading, so reading it earlier could bring back an acorn
    // already found.
    if (im && im->dataLoadComplete) break;
    co_await Wait::Seconds(0.1f);
  }
  if (isPicked) {
    gameObject().SetActive(false);
    co_return;
  }
  // Started for buried acorns too, so their halo shows while mesh and collider are still off.
  StartRoutine(IdleHalo());
  if (!isBurried) {
    Activate();
    co_return;
  }
  if (SnowHeapScript* heap = SnowHeapScript::AmongSiblings(gameObject())) {
    heap->Activate(gameObject());
    co_return;
  }
  // A buried acorn with no heap among its siblings is activated like an open one, or it could
  // never be collected.
  Activate();
}

void IceCornScript::Activate() {
  if (collider) collider->SetEnabled(true);
  StartRoutine(Idle());
}

platform::Routine IceCornScript::IdleHalo() {
  for (;;) {
    platform::GameObject* player = PlayerObject();
    distance = player ? glm::length(player->transform().position() - transform().position())
                      : std::numeric_limits<float>::max();
    if (glow) glow->SetEnabled(distance <= static_cast<float>(spawnRadius));
    co_await Wait::Seconds(1.0f);
  }
}

platform::Routine IceCornScript::Idle() {
  for (;;) {
    // The distance starts at the largest float, so the mesh stays hidden until IdleHalo has
    // measured it.
    if (meshRenderer) meshRenderer->SetEnabled(distance <= static_cast<float>(spawnRadius));
    co_await Wait::Seconds(1.0f);
  }
}

void IceCornScript::OnTriggerEnter(platform::Collider& other) {
  if (isPicked || !IsPlayerBody(other)) return;
  PlayerManager* pm = Managers::playerManager.get();
  ItemManager* im = Managers::itemManager.get();
  // Nothing has changed yet, so a later touch can still collect the acorn.
  if (!pm || !im) return;
  if (SoundManager* sound = Managers::soundManager.get()) {
    sound->PlayAudioClip(SoundIndex::COLLECT_GOLDCORN);
  }
  if (PlayerScript* script = pm->playerScript.get()) {
    if (platform::ParticleSystem* sparks = script->iceCornParticle.get()) sparks->Play();
  }
  im->curIceCorns += 1;
  SendQuestEvent(QuestEvent::ICE_CORN_FINDED);
  pm->ExpGain(pm->expForGoldCorn);
  // This flag is what ItemManager::SaveData records for the acorn.
  isPicked = true;
  gameObject().SetActive(false);
}

}  // namespace acorn
