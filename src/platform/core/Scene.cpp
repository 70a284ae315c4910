/*
 * Builds a scene's list of root objects and searches it by path, and numbers registered scenes by
 * their position in the registry.
 */
#include "platform/core/Scene.h"

namespace platform {

GameObject& Scene::Create(std::string name) {
  roots_.push_back(std::make_unique<GameObject>(world_, *this, std::move(name)));
  return *roots_.back();
}

GameObject* Scene::FindPath(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name() != head) continue;
    if (slash == std::string_view::npos) return root.get();
    // Roots may share a name: if this one lacks the rest of the path, the search goes on to the
    // next.
    if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

int SceneRegistry::Register(std::string name, SceneBuilder builder, ScenePreparation prepare) {
  entries_.push_back({std::move(name), std::move(builder), std::move(prepare)});
  return static_cast<int>(entries_.size()) - 1;
}

int SceneRegistry::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    // With duplicate names the earliest registration wins.
    if (entries_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace platform
