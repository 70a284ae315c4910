/*
 * Moves a collectible item through its life: DISABLED while it is away, SPAWNING while it grows at
 * its home spot, IDLE while it lies ready, and back to DISABLED when the player goes far off or
 * the item is used up. Each state has a routine, and StartStateRoutine keeps one handle for
 * whichever is current. The state is set before its routine starts, since Disabled and Idle end
 * when they find another. Picking and dropping change only the parent, place, size and collider.
 */
#include "world/ItemScript.h"

#include <algorithm>
#include <limits>

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/ScreenState.h"
#include "family/ChildManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "world/ItemManager.h"
#include "world/PlayerBody.h"
#include "world/SeasonManager.h"
#include "world/SnowHeapScript.h"

namespace acorn {

namespace Wait = platform::Wait;

void ItemScript::Start() {
  // Home spot and full size are taken before any routine scales the item. Only x is read, as later
  // scaling is uniform.
  baseScale = transform().localScale().x;
  spawnCenter = transform().position();
  spawnRot = transform().eulerAngles();
  if (!meshRenderer) meshRenderer = GetComponentInChildren<platform::MeshRenderer>(true);
  if (!collider) collider = GetComponent<platform::BoxCollider>();
  if (!collider) collider = GetComponentInChildren<platform::BoxCollider>(true);
  StartRoutine(WaitForLoad());
}

void ItemScript::SetCollider(bool on) {
  if (collider) collider->SetEnabled(on);
}

void ItemScript::ShowMesh(bool shown) {
  if (meshRenderer) meshRenderer->SetEnabled(shown);
}

bool ItemScript::MeshShown() const {
  return meshRenderer && meshRenderer->enabled();
}

void ItemScript::SetUniformScale(float scale) {
  transform().SetLocalScale(glm::vec3(scale));
}

float ItemScript::DistanceToPlayer(const glm::vec3& from) const {
  platform::GameObject* player = PlayerObject();
  // A missing player counts as infinitely far, so nothing spawns and a lying item goes away.
  if (!player) return std::numeric_limits<float>::max();
  return glm::length(player->transform().position() - from);
}

bool ItemScript::InWinterScene() const {
  ScreenState* wm = Managers::screen.get();
  SeasonManager* sm = Managers::seasonManager.get();
  return wm && sm && wm->levelName == sm->seasonScenes[1];
}

float ItemScript::RollChance() const {
  PlayerManager* pm = Managers::playerManager.get();
  float bonus = 0.0f;
  // Ids below 10 take the food bonus, the others the branch bonus: a chance of 0.3 with a bonus of
  // 0.1 wins on rolls below 0.4.
  if (pm) bonus = ToInt(itemId) < 10 ? pm->foodChanceInc : pm->branchChanceInc;
  return spawnChance + bonus;
}

void ItemScript::StartStateRoutine(platform::Routine routine) {
  platform::RoutineHandle previous = stateRoutine_;
  // The caller can be the previous routine itself, as when Disabled hands over to Spawning, so the
  // next one is started and stored before the old one is stopped.
  stateRoutine_ = StartRoutine(std::move(routine));
  if (previous.Running()) StopRoutine(previous);
}

// ---------------------------------------------------------------- carrying

void ItemScript::Pick() {
  PlayerManager* pm = Managers::playerManager.get();
  // Switched off even when there is no slot to hang the item in.
  SetCollider(false);
  if (!pm || !pm->slotToPick) return;
  gameObject().SetParent(pm->slotToPick.get());
  transform().SetPosition(pm->slotToPick->transform().position());
  transform().SetEulerAngles(pickRotateOverride);
  // Set after the new parent, because the scale is local to the slot.
  SetUniformScale(pickScale);
}

void ItemScript::Drop() {
  PlayerManager* pm = Managers::playerManager.get();
  SetCollider(true);
  if (!pm || !pm->slotToDrop) return;
  gameObject().SetParent(pm->slotToDrop.get());
  if (platform::GameObject* player = PlayerObject()) {
    // A little above the player's own position; with no player the item stays where it was.
    transform().SetPosition(player->transform().position() + player->transform().up() * 0.1f);
  }
  SetUniformScale(baseScale);
}

void ItemScript::ChildPick() {
  ChildManager* cm = Managers::childManager.get();
  SetCollider(false);
  platform::GameObject* slot = cm ? cm->slotToPick.get() : nullptr;
  if (!slot) return;
  gameObject().SetParent(slot);
  transform().SetPosition(slot->transform().position());
  transform().SetEulerAngles(pickRotateOverride);
  SetUniformScale(cm->childPickScale);
}

void ItemScript::Respawn(bool eating) {
  // In the winter forest this ends a food item for good, since Disabled does not bring back food
  // that no longer exists. Elsewhere the item waits out spawnInterval and, with respawned cleared,
  // must win its roll again.
  isExisted = false;
  respawned = false;
  PlayerManager* pm = Managers::playerManager.get();
  if (pm && pm->slotToDrop) gameObject().SetParent(pm->slotToDrop.get());
  state = ItemState::DISABLED;
  StartStateRoutine(Disabled(spawnInterval, eating));
}

void ItemScript::Activate() {
  // Unlike Respawn, this keeps isExisted and respawned and has no pause, so the item can appear as
  // soon as the player is near.
  state = ItemState::DISABLED;
  StartStateRoutine(Disabled(0.0f, false));
}

// ---------------------------------------------------------------- routines

platform::Routine ItemScript::WaitForLoad() {
  ShowMesh(false);
  for (;;) {
    ItemManager* im = Managers::itemManager.get();
    if (im && im->dataLoadComplete) break;
    co_await Wait::Seconds(0.1f);
  }
  ShowMesh(true);
  // An item already used up leaves the heap alone and goes on to Disabled.
  if (isBurried && isExisted) {
    if (SnowHeapScript* heap = SnowHeapScript::AmongSiblings(gameObject())) {
      heap->Activate(gameObject());
      co_return;
    }
  }
  state = ItemState::DISABLED;
  StartStateRoutine(Disabled(0.0f, false));
}

// Shrinking and growing run at a step per 0.01 s of game time however long the frames are: a
// wait of 0.01 s ends at the next frame, so counting steps per wait would tie the look to the
// frame rate (a fifth of a second at 100 frames a second, a third at 60).
float ItemScript::StepsSince(double& last) const {
  double now = world().clock().time;
  // A frame of 1/60 s gives about 1.67 steps, so at 0.05 a step the scale changes by about 0.083.
  auto steps = static_cast<float>((now - last) / 0.01);
  last = now;
  return steps;
}

platform::Routine ItemScript::Disabled(float pause, bool eating) {
  SetCollider(false);
  float scale = baseScale;
  float step = 0.05f;
  if (eating) {
    // Shrinks away from the child's mouth, from the size it holds it at.
    ChildManager* cm = Managers::childManager.get();
    scale = cm ? cm->childPickScale : 1.0f;
    // From a scale of 1 this takes 100 steps, about a second, against 20 steps for an item that is
    // not being eaten.
    step = 0.01f;
  }
  // A hidden item has nothing to shrink and goes straight to the pause.
  if (MeshShown()) {
    double last = world().clock().time;
    while (scale > 0.0f) {
      co_await Wait::Seconds(0.01f);
      scale = std::max(0.0f, scale - step * StepsSince(last));
      SetUniformScale(scale);
    }
  }
  ShowMesh(false);
  if (pause != 0.0f) co_await Wait::Seconds(pause);
  for (;;) {
    // Checked on each round, because the state may have changed during a wait.
    if (state != ItemState::DISABLED) co_return;
    PlayerManager* pm = Managers::playerManager.get();
    float radius = pm ? pm->itemSpawnRadius : 120.0f;
    // Measured from the home spot, where the item will appear, not from where it was last dropped.
    if (!(DistanceToPlayer(spawnCenter) < radius)) {
      co_await Wait::Seconds(1.0f);
      continue;
    }
    float r = world().random().Value();
    if (isFood && InWinterScene()) {
      // Winter food is not rolled for: it appears if it still exists, otherwise the routine ends
      // here.
      if (!isExisted) co_return;
      break;
    }
    // An item that has won its roll needs no second one until Respawn or Idle clears the flag.
    if (r < RollChance() || respawned) break;
    // After a lost roll, both the distance and the chance are tried anew.
    co_await Wait::Seconds(spawnInterval);
    co_await Wait::Seconds(1.0f);
  }
  respawned = true;
  state = ItemState::SPAWNING;
  StartStateRoutine(Spawning());
}

platform::Routine ItemScript::Spawning() {
  float scale = 0.0f;
  // Set to nothing before the mesh is shown, so the item does not flash at its old size or place.
  SetUniformScale(scale);
  ShowMesh(true);
  transform().SetPosition(spawnCenter);
  transform().SetEulerAngles(spawnRot);
  double last = world().clock().time;
  while (scale < baseScale) {
    co_await Wait::Seconds(0.01f);
    scale = std::min(baseScale, scale + 0.05f * StepsSince(last));
    SetUniformScale(scale);
  }
  // Only a full-grown item gets its collider back.
  SetCollider(true);
  state = ItemState::IDLE;
  StartStateRoutine(Idle());
}

platform::Routine ItemScript::Idle() {
  for (;;) {
    co_await Wait::Seconds(1.0f);
    if (state != ItemState::IDLE) co_return;
    PlayerManager* pm = Managers::playerManager.get();
    float radius = pm ? pm->itemSpawnRadius : 120.0f;
    // Measured from where the item lies now, which may be where the player dropped it; Spawning
    // later puts it back at its home spot.
    if (DistanceToPlayer(transform().position()) > radius) {
      // The next appearance must win a new roll.
      respawned = false;
      state = ItemState::DISABLED;
      StartStateRoutine(Disabled(0.0f, false));
      co_return;
    }
  }
}

}  // namespace acorn
