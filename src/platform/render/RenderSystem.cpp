/*
 * Finds the render system in the persistent scene or creates it on first use, and picks the main
 * camera by tag.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace platform {

RenderSystem& RenderSystem::Of(World& world) {
  for (const auto& root : world.persistentScene().roots()) {
    // A root with this name but no RenderSystem is passed over too.
    if (root->name() != kObjectName) continue;
    if (RenderSystem* system = root->GetComponent<RenderSystem>()) return *system;
  }
  GameObject& object = world.Create(kObjectName);
  world.DontDestroyOnLoad(object);
  return object.AddComponent<RenderSystem>();
}

Camera* RenderSystem::mainCamera() const {
  for (Camera* c : cameras_)
    if (c->gameObject().tag() == Camera::kMainCameraTag) return c;
  return nullptr;
}

}  // namespace platform
