#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class Collider;
class GameObject;
class Transform;
class World;

// A behaviour attached to a scene object. The world calls the lifecycle hooks:
// Awake when created (or when its object first becomes active), OnEnable, Start before the
// object's first frame update, then FixedUpdate per physics step, Update and LateUpdate per
// frame, OnDisable, OnDestroy. Inactive objects and disabled components get no calls.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // lifecycle
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions drop the component from the world's per-frame calls: most components
  // have nothing to do each frame, and the world then stops visiting them.
  virtual void FixedUpdate() { ticks_ &= ~kTicksFixed; }
  virtual void Update() { ticks_ &= ~kTicksUpdate; }
  virtual void LateUpdate() { ticks_ &= ~kTicksLate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // triggers (fired by the physics step for colliders on this component's own object)
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  // routines: the first step runs inside StartRoutine
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  // components of the same object and its children
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  void Log(std::string_view line) const;
  // A fault the game survives (Log::Failure): tests fail on one they did not expect.
  void LogFailure(std::string_view line) const;

 private:
  friend class GameObject;
  friend class World;
  friend class RoutineScheduler;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyQueued_ = false;
  bool destroyed_ = false;
  std::vector<uint32_t> routineSlots_;
  static constexpr uint8_t kTicksFixed = 1, kTicksUpdate = 2, kTicksLate = 4;
  uint8_t ticks_ = kTicksFixed | kTicksUpdate | kTicksLate;  // per-frame calls it still takes
};

}  // namespace platform
