/*
 * Covers an object with snow until the player digs it out. Awake gathers the heap's parts and
 * hides them, and Activate shows them over an object. Entering the trigger registers this heap
 * with ZoneLink and shows its button; Deactivate starts the coroutine that uncovers the object,
 * sinks the heap and destroys it. diggedObj carries the covered object from Activate to Disable.
 */
#include "world/SnowHeapScript.h"

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "world/IceCornScript.h"
#include "world/ItemScript.h"
#include "world/PlayerBody.h"
#include "world/ZoneLink.h"

namespace acorn {

void SnowHeapScript::Awake() {
  _colliders.clear();
  for (platform::Collider* c : gameObject().GetComponentsInChildren<platform::Collider>(true)) {
    _colliders.emplace_back(c);
  }
  if (!_mesh) _mesh = GetComponentInChildren<platform::MeshRenderer>(true);
  SetParts(false);
}

void SnowHeapScript::SetParts(bool on) {
  for (auto& c : _colliders) {
    if (c) c->SetEnabled(on);
  }
  if (_mesh) _mesh->SetEnabled(on);
}

void SnowHeapScript::Activate(platform::GameObject& obj) {
  diggedObj = &obj;
  if (obj.GetComponent<ItemScript>()) obj.SetActive(false);
  SetParts(true);
}

void SnowHeapScript::Deactivate() {
  StartRoutine(Disable());
}

SnowHeapScript* SnowHeapScript::AmongSiblings(platform::GameObject& object) {
  platform::GameObject* parent = object.parent();
  if (!parent) return nullptr;
  for (const auto& child : parent->children()) {
    if (child.get() == &object) continue;
    if (auto* heap = child->GetComponent<SnowHeapScript>()) return heap;
  }
  return nullptr;
}

void SnowHeapScript::OnTriggerEnter(platform::Collider& other) {
  if (!IsPlayerBody(other)) return;
  ZoneLink::SetSnowHeap(this);
  ZoneLink::ShowSpecialButton(SpecialButtonState::SNOW_HEAP);
}

void SnowHeapScript::OnTriggerExit(platform::Collider& other) {
  // With two heaps close together the last one entered is the registered one, so leaving the other
  // must not hide its button.
  if (!IsPlayerBody(other) || ZoneLink::SnowHeap() != this) return;
  ZoneLink::SetSpecialState(SpecialButtonState::DISABLE);
  ZoneLink::HideSpecialButton();
}

platform::Routine SnowHeapScript::Disable() {
  ZoneLink::SetSpecialState(SpecialButtonState::DISABLE);
  ZoneLink::HideSpecialButton();
  // The object is uncovered before the sinking starts, so it comes into view as the heap goes
  // down.
  if (platform::GameObject* covered = diggedObj.get()) {
    if (covered->GetComponent<ItemScript>()) covered->SetActive(true);
    if (auto* ice = covered->GetComponent<IceCornScript>()) ice->Activate();
  }
  if (_mesh && _mesh->enabled()) {
    PlayerManager* pm = Managers::playerManager.get();
    float digging = pm ? pm->diggingSpeed : 2.5f;
    float elapsed = 0.0f;
    while (elapsed < digging) {
      float dt = world().clock().deltaTime;
      float s = transform().localScale().x;
      // Each frame sinks the heap by 2 * s * dt / digging: at scale 1, 2.5 s and a dt of 0.05 that
      // is 0.04, or 2 units over 50 frames. A zero dt moves nothing and adds no elapsed time.
      if (dt > 0.0f)
        transform().Translate(-transform().up() * (2.0f * s / (digging / dt)),
                              platform::Space::World);
      elapsed += dt;
      co_await platform::Wait::NextFrame();
    }
  }
  SetParts(false);
  world().Destroy(gameObject());
  SetEnabled(false);
  co_return;
}

}  // namespace acorn
