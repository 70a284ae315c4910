#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {

class World;

// One loaded scene: its root objects in order. A scene being loaded in the background is
// "staged": its objects exist but get no lifecycle calls until it activates.
class Scene {
 public:
  Scene(World& world, std::string name, int buildIndex)
      : world_(world), name_(std::move(name)), buildIndex_(buildIndex) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool live() const { return live_; }
  World& world() const { return world_; }

  GameObject& Create(std::string name);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // An object by "/"-separated path from a root, active or not.
  GameObject* FindPath(std::string_view path) const;

 private:
  friend class World;
  friend class GameObject;

  World& world_;
  std::string name_;
  int buildIndex_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// Progress of a background scene load. Activation waits while allowSceneActivation is false;
// the progress then rests at 0.9 like a load that has done everything but switch over.
struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
};

using SceneBuilder = std::function<void(Scene&)>;
using SceneLoadedHandler = std::function<void(Scene&)>;
// Work a background load does before it builds its scene, a piece per frame: each call works
// for about the given milliseconds (all of it when the budget is infinite) and returns the
// share done, 1 when nothing is left.
using ScenePreparation = std::function<float(double budgetMs)>;

// Scenes by name and build index, each built by code.
class SceneRegistry {
 public:
  int Register(std::string name, SceneBuilder builder, ScenePreparation prepare = nullptr);
  int Count() const { return static_cast<int>(entries_.size()); }
  int IndexOf(std::string_view name) const;  // -1 when unknown
  const std::string& NameOf(int index) const { return entries_.at(index).name; }
  const SceneBuilder& BuilderOf(int index) const { return entries_.at(index).builder; }
  const ScenePreparation& PreparationOf(int index) const { return entries_.at(index).prepare; }

 private:
  struct Entry {
    std::string name;
    SceneBuilder builder;
    ScenePreparation prepare;
  };
  std::vector<Entry> entries_;
};

}  // namespace platform
