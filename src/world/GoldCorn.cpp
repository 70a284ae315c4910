/*
 * Lets the player collect a golden acorn by touch and hides it while the player is far away. Start
 * fills in the mesh and halo left unset and begins Idle, which compares the player's distance with
 * spawnRadius once a second. A touch by the player's body plays the effects, raises the count,
 * tells the quests, gives experience and switches the object off.
 */
#include "world/GoldCorn.h"

#include "core/IQuests.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/SoundManager.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerScript.h"
#include "world/PlayerBody.h"

namespace acorn {

void GoldCorn::Start() {
  if (!meshRenderer) meshRenderer = GetComponentInChildren<platform::MeshRenderer>(true);
  if (!glow) glow = GetComponentInChildren<platform::Halo>(true);
  StartRoutine(Idle());
}

void GoldCorn::Show(bool shown) {
  if (meshRenderer) meshRenderer->SetEnabled(shown);
  if (glow) glow->SetEnabled(shown);
}

platform::Routine GoldCorn::Idle() {
  for (;;) {
    platform::GameObject* player = PlayerObject();
    // With no player the distance is 1e30, beyond any int radius, so the acorn hides.
    float distance =
        player ? glm::length(player->transform().position() - transform().position()) : 1e30f;
    if (distance > static_cast<float>(spawnRadius)) {
      Show(false);
    } else if (meshRenderer && !meshRenderer->enabled()) {
      Show(true);
    }
    co_await platform::Wait::Seconds(1.0f);
  }
}

void GoldCorn::OnTriggerEnter(platform::Collider& other) {
  if (isPiked || !IsPlayerBody(other)) return;
  PlayerManager* pm = Managers::playerManager.get();
  // Leaves isPiked false, so a later touch can still collect the acorn.
  if (!pm) return;
  if (SoundManager* sound = Managers::soundManager.get()) {
    sound->PlayAudioClip(SoundIndex::COLLECT_GOLDCORN);
  }
  if (PlayerScript* script = pm->playerScript.get()) {
    if (platform::ParticleSystem* sparks = script->goldCornParticle.get()) sparks->Play();
  }
  pm->curGoldCorns += 1;
  SendQuestEvent(QuestEvent::GOLD_CORN_FINDED);
  pm->ExpGain(pm->expForGoldCorn);
  isPiked = true;
  gameObject().SetActive(false);
}

}  // namespace acorn
