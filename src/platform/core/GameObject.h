/*
 * Defines the scene tree node and the templates that add, find and copy its components. Ownership
 * runs downward through unique_ptr lists, while parent, scene and world are plain back references.
 * AddComponent builds the concrete type, records a matching cloning function while that type is
 * still known, and gives both to Attach, which informs the world. Lookups use dynamic_cast, so
 * asking for a base class also finds derived components. The Component lookup templates are
 * defined at the end because they need the complete GameObject.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;
class World;

// A named object of a scene: a transform, ordered children and components.
class GameObject : public Object {
 public:
  GameObject(World& world, Scene& scene, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  // Clamped to 0..31, so 40 is stored as 31.
  void SetLayer(int layer);
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return world_; }
  Scene& scene() const { return *scene_; }

  // activity
  bool activeSelf() const { return activeSelf_; }
  // True only if this object and every ancestor have their own flag set; walks to the root on each
  // call.
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool destroyQueued() const { return destroyQueued_; }

  // hierarchy
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  // Returns null for an index past the end.
  GameObject* child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
  }
  // With worldPositionStays the local values are recomputed to keep the world pose; otherwise they
  // are kept and the object may jump. A null parent makes it a root of its current scene, and a
  // parent below this object is ignored.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  GameObject& CreateChild(std::string name);
  // A direct or deeper child by a "/"-separated path of names, active or not.
  GameObject* FindChild(std::string_view path) const;
  // Position in the parent's children, or among the scene roots when there is no parent; -1 if not
  // found there.
  int SiblingIndex() const;

  // components
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  // Appends to out without clearing it, which lets the recursion gather into one vector.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // The unfiltered list: the lookups above skip components marked destroyed, this does not.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Scene;
  using Cloner = Component& (*)(const Component&, GameObject&);

  void Attach(std::unique_ptr<Component> component, Cloner cloner);
  std::unique_ptr<GameObject> Detach();
  template <class T>
  static Component& CloneInto(const Component& source, GameObject& target);

  World& world_;
  // A pointer rather than a reference because reparenting can move the object to another scene.
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyQueued_ = false;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;  // a parent owns its children
  std::vector<std::unique_ptr<Component>> components_;
  // Parallel to components_: entry i copies component i, so both must be added to and removed from
  // together. An entry is null when the type can be neither copied nor default constructed.
  std::vector<Cloner> cloners_;
};

// Goes through AddComponent so the copy is attached like any new component and gets its own
// cloner. The base copy constructor carries over only the enabled flag, so lifecycle state starts
// afresh.
template <class T>
Component& GameObject::CloneInto(const Component& source, GameObject& target) {
  if constexpr (std::is_copy_constructible_v<T>) {
    return target.AddComponent<T>(static_cast<const T&>(source));
  } else {
    // A component that holds something uncopyable starts fresh on the copy.
    return target.AddComponent<T>();
  }
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  Cloner cloner = nullptr;
  // The concrete type is lost once the pointer becomes a Component, so the function that can copy
  // it is chosen here.
  if constexpr (std::is_default_constructible_v<T> || std::is_copy_constructible_v<T>) {
    cloner = &GameObject::CloneInto<T>;
  }
  Attach(std::move(component), cloner);
  // The reference stays valid after the move, since only ownership changes hands and the heap
  // object stays put.
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

// Depth first, with this object's own components before any child's, so the first match in sibling
// order wins.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& c : children_) {
    // This object is already known to be active, so the child's own flag decides for its whole
    // subtree.
    if (!includeInactive && !c->activeSelf_) continue;
    if (T* found = c->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  for (const auto& c : children_) {
    if (!includeInactive && !c->activeSelf_) continue;
    c->GetComponentsInChildren<T>(out, includeInactive);
  }
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  GetComponentsInChildren<T>(out, includeInactive);
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace platform
