/*
 * Caches the figure's mesh, animator and marker once at start, then runs an endless routine that
 * compares the distance to the player with the item spawn radius. The routine only switches the
 * components on and off, so the object itself stays active and can go on checking.
 */
#include "family/FamilyHideScript.h"

#include <glm/geometric.hpp>

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "world/PlayerBody.h"

namespace acorn {

namespace {

constexpr float kCheckInterval = 1.0f;

}  // namespace

void FamilyHideScript::Start() {
  if (platform::GameObject* body = gameObject().FindChild("Body"))
    mesh = body->GetComponent<platform::MeshRenderer>();
  // Used when there is no "Body" child or it carries no mesh renderer.
  if (!mesh) mesh = GetComponentInChildren<platform::MeshRenderer>(true);
  animator = GetComponent<platform::Animator>();
  if (HasIcon()) {
    platform::GameObject* icon = gameObject().FindChild("Icon");
    iconMesh = icon ? icon->GetComponent<platform::MeshRenderer>() : nullptr;
  }
  StartRoutine(HideFar());
}

void FamilyHideScript::CheckDistance() {
  PlayerManager* pm = Managers::playerManager.get();
  platform::GameObject* player = acorn::PlayerObject();
  if (!pm || !player) return;
  float d = glm::length(transform().position() - player->transform().position());
  // A figure exactly at the radius counts as near.
  if (d > pm->itemSpawnRadius) {
    if (mesh) mesh->SetEnabled(false);
    if (animator) animator->SetEnabled(false);
    if (iconMesh) iconMesh->SetEnabled(false);
    return;
  }
  // The mesh's own enabled flag records whether the figure is hidden, so nothing is switched again
  // while it stays near.
  if (mesh && !mesh->enabled()) {
    mesh->SetEnabled(true);
    if (animator) animator->SetEnabled(true);
    if (iconMesh) iconMesh->SetEnabled(true);
  }
}

platform::Routine FamilyHideScript::HideFar() {
  for (;;) {
    CheckDistance();
    co_await platform::Wait::Seconds(kCheckInterval);
  }
}

}  // namespace acorn
