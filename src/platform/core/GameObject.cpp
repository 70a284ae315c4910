/*
 * Maintains the object tree and reports to the world when an object's effective activity changes.
 * Each object sits in exactly one owning list, its parent's children or its scene's roots, and a
 * move takes it out of one and puts it in the other. Activity is computed from the parent chain on
 * demand, so the code compares it before and after a change to decide whether the world must hear
 * of it.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace platform {

namespace {

// The caller supplies the assignment because scene_ is private and this free function has no
// access to it.
void SetSceneRecursive(GameObject& object, Scene& scene, void (*assign)(GameObject&, Scene&)) {
  assign(object, scene);
  for (const auto& c : object.children())
    SetSceneRecursive(*c, scene, assign);
}

}  // namespace

GameObject::GameObject(World& world, Scene& scene, std::string name)
    : world_(world), scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Children first, then our components, so nothing outlives what it points up to.
  children_.clear();
  components_.clear();
}

void GameObject::SetLayer(int layer) {
  layer_ = std::clamp(layer, 0, 31);
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive parent both values are false, so only the object's own flag changes and the
  // world is not called.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  if (was == now || !scene_->live()) return;
  if (now) {
    world_.OnActivated(*this);
  } else {
    world_.OnDeactivated(*this);
  }
}

// Hands ownership to the caller, who must put the object in another list or it is destroyed.
// scene_ keeps its old value; null means the object was in neither list.
std::unique_ptr<GameObject> GameObject::Detach() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  return self;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // The walk starts at the new parent itself, so parenting an object to itself is refused too.
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) return;  // would make a loop
  }
  // World values must be read before the move, while the old parent chain still defines them.
  glm::vec3 pos = transform_.position();
  glm::quat rot = transform_.rotation();
  glm::vec3 scale = transform_.lossyScale();
  bool was = activeInHierarchy();
  bool wasLive = scene_->live();

  std::unique_ptr<GameObject> self = Detach();
  if (!self) return;
  Scene& target = parent ? *parent->scene_ : *scene_;
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(std::move(self));
  } else {
    target.roots_.push_back(std::move(self));
  }
  // Children hold their own scene pointer, so the whole subtree has to be switched.
  if (&target != scene_) {
    SetSceneRecursive(*this, target, [](GameObject& o, Scene& s) { o.scene_ = &s; });
  }
  transform_.ParentChanged();
  if (worldPositionStays) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
    glm::vec3 parentScale = parent ? parent->transform_.lossyScale() : glm::vec3(1.0f);
    // Divides out the new parent's scale: world scale 2 under a parent of scale 4 becomes local
    // 0.5. An axis where the parent is 0 keeps the world value to avoid dividing by zero.
    transform_.SetLocalScale({parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                              parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                              parentScale.z != 0 ? scale.z / parentScale.z : scale.z});
  }
  bool now = activeInHierarchy();
  // scene_ is the target by now, so a change is reported only when both the old and new scenes are
  // live.
  if (!scene_->live() || !wasLive || was == now) return;
  if (now) {
    world_.OnActivated(*this);
  } else {
    world_.OnDeactivated(*this);
  }
}

GameObject& GameObject::CreateChild(std::string name) {
  auto child = std::make_unique<GameObject>(world_, *scene_, std::move(name));
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

GameObject* GameObject::FindChild(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (const auto& c : children_) {
    if (c->name_ != head) continue;
    if (slash == std::string_view::npos) return c.get();
    // Sibling names may repeat, so if the rest of the path fails under one match, the next sibling
    // is tried.
    if (GameObject* found = c->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

int GameObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void GameObject::Attach(std::unique_ptr<Component> component, Cloner cloner) {
  Component& c = *component;
  // The owner is set before the world is told, because the component reaches its object and world
  // through this pointer.
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  cloners_.push_back(cloner);
  world_.OnComponentAttached(c);
}

}  // namespace platform
