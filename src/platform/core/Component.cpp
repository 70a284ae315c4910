/*
 * Passes a component's calls on to its game object and that object's world, which supply the
 * transform, routines and log.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const {
  return gameObject_->transform();
}

World& Component::world() const {
  return gameObject_->world();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already switched here, so isActiveAndEnabled() gives the new answer during this
  // call; without an object only the flag changes.
  if (gameObject_) world().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!routine.Valid()) return {};
  // A scene that isn't live refuses routines even from an enabled component; the refused coroutine
  // is destroyed without running a step.
  if (!isActiveAndEnabled() || !gameObject_->scene().live()) {
    LogFailure("Routine not started: " + gameObject_->name() + " is inactive or disabled");
    return {};
  }
  return world().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
  world().routines().Stop(handle);
  handle.Reset();
}

void Component::StopAllRoutines() {
  world().routines().StopAll(this);
}

void Component::Log(std::string_view line) const {
  gameObject_->world().log().Write(line);
}

void Component::LogFailure(std::string_view line) const {
  gameObject_->world().log().Failure(line);
}

}  // namespace platform
