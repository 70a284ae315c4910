/*
 * Runs coroutines cooperatively. A step runs until a co_await stores a wait in the promise; Resume
 * copies that wait into the slot, and a later frame or physics pass resumes the slot once the wait
 * is over. Slots are recycled, with a generation number separating an old handle from the slot's
 * next routine. A step may start or stop other routines, so calls nest and slots_ can grow, and
 * slot references must be fetched again after a resume.
 */
#include "platform/core/Routine.h"

#include <algorithm>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"

namespace platform {

bool RoutineHandle::Running() const {
  return scheduler_ && scheduler_->Running(*this);
}

void Wait::Awaiter::await_suspend(Routine::Handle h) {
  auto& promise = h.promise();
  const Clock& clock = promise.scheduler->clock();
  RoutineWait& wait = promise.wait;
  wait.kind = kind;
  wait.frame = clock.frameCount;
  wait.fixedStep = clock.fixedStepCount;
  // Moved into the promise so that it outlives this awaiter, which may be a temporary.
  wait.predicate = std::move(predicate);
  // Deadlines are absolute: Seconds(1.5) begun at time 10 ends at the first frame pass with time
  // 11.5 or more.
  if (kind == RoutineWait::Kind::Seconds) wait.until = clock.time + amount;
  if (kind == RoutineWait::Kind::RealSeconds) wait.until = clock.unscaledTime + amount;
}

Wait::Awaiter Wait::Finished(RoutineHandle handle) {
  return Until([handle] { return !handle.Running(); });
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  Component* owner = parent.promise().owner;
  RoutineHandle handle = owner->StartRoutine(std::move(child));
  // The child was refused or ended within its first step. Returning false continues the parent
  // immediately instead of a frame later.
  if (!handle.Running()) return false;
  Wait::Finished(handle).await_suspend(parent);
  return true;
}

RoutineScheduler::~RoutineScheduler() {
  for (Slot& s : slots_) {
    if (s.used && s.handle) s.handle.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& slot = slots_[index];
  slot.handle = h;
  slot.owner = owner;
  slot.used = true;
  slot.running = false;
  slot.stopRequested = false;
  // Set before the first resume, because awaiters reach the clock and the owning component through
  // the promise.
  h.promise().scheduler = this;
  h.promise().owner = owner;
  owner->routineSlots_.push_back(index);
  // Built before Resume, which may move the slots. If the routine ends in its first step, the
  // returned handle already reads as not running.
  RoutineHandle handle(this, index, slot.generation);
  Resume(index);
  return handle;
}

bool RoutineScheduler::Running(const RoutineHandle& handle) const {
  if (handle.slot_ >= slots_.size()) return false;
  const Slot& s = slots_[handle.slot_];
  return s.used && s.generation == handle.generation_ && !s.stopRequested;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (handle.scheduler_ != this || !Running(handle)) return;
  Slot& s = slots_[handle.slot_];
  // A frame can't be destroyed while it is executing, so the stop is flagged and Resume finishes
  // the slot when the step returns. Running reports false from here on.
  if (s.running) {
    s.stopRequested = true;
    return;
  }
  Finish(handle.slot_);
}

void RoutineScheduler::StopAll(Component* owner) {
  if (owner->routineSlots_.empty()) return;
  // Works on a copy because Finish erases from the owner's list. Destroying one frame may also end
  // other routines, hence the recheck of each slot.
  std::vector<uint32_t> owned = owner->routineSlots_;
  for (uint32_t index : owned) {
    Slot& s = slots_[index];
    if (!s.used || s.owner != owner) continue;
    if (s.running) {
      s.stopRequested = true;
      continue;
    }
    Finish(index);
  }
}

void RoutineScheduler::Resume(uint32_t index) {
  Routine::Handle h = slots_[index].handle;
  slots_[index].running = true;
  h.resume();
  // The step may have started routines, which can move the slots.
  Slot& s = slots_[index];
  s.running = false;
  const RoutineWait& wait = h.promise().wait;
  s.kind = wait.kind;
  s.until = wait.until;
  s.frame = wait.frame;
  s.fixedStep = wait.fixedStep;
  // The coroutine has stored its exception and ended, so the error is only reported and the other
  // routines carry on.
  if (h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (const std::exception& e) {
      if (errorSink_) errorSink_((std::string("Routine failed: ") + e.what()).c_str());
    } catch (...) {
      if (errorSink_) errorSink_("Routine failed with an unknown error");
    }
    Finish(index);
    return;
  }
  if (h.done() || s.stopRequested) Finish(index);
}

void RoutineScheduler::Finish(uint32_t index) {
  Slot& s = slots_[index];
  Routine::Handle h = s.handle;
  Component* owner = s.owner;
  s.handle = {};
  s.owner = nullptr;
  s.used = false;
  s.stopRequested = false;
  // Outdates existing handles: one made with generation 3 no longer matches once the slot is at 4,
  // even when the slot is reused.
  ++s.generation;
  free_.push_back(index);
  if (owner) std::erase(owner->routineSlots_, index);
  // Destroying the frame runs the destructors of its locals, which may stop other routines;
  // the slot is already free by then.
  if (h) h.destroy();
}

bool RoutineScheduler::Ready(const Slot& slot) const {
  using Kind = RoutineWait::Kind;
  // A wait begun in frame 10 can first end in frame 11, even Seconds(0).
  if (slot.frame >= clock_.frameCount) return false;
  switch (slot.kind) {
    case Kind::Seconds:
      return clock_.time >= slot.until;
    case Kind::RealSeconds:
      return clock_.unscaledTime >= slot.until;
    case Kind::NextFrame:
      return true;
    case Kind::Until: {
      // The predicate may start routines and move the slots: nothing of `slot` is read after it.
      const RoutineWait& wait = slot.handle.promise().wait;
      return !wait.predicate || wait.predicate();
    }
    case Kind::NextFixedStep:
    case Kind::None:
      return false;
  }
  return false;
}

void RoutineScheduler::ResumeFrame() {
  // Slots appended during the pass are left for the next one.
  size_t count = slots_.size();
  for (size_t i = 0; i < count; ++i) {
    const Slot& s = slots_[i];
    if (!s.used || s.running || s.stopRequested) continue;
    if (!Ready(s)) continue;
    Resume(static_cast<uint32_t>(i));
  }
}

void RoutineScheduler::ResumeFixedStep() {
  size_t count = slots_.size();
  for (size_t i = 0; i < count; ++i) {
    const Slot& s = slots_[i];
    if (!s.used || s.running || s.stopRequested) continue;
    if (s.kind != RoutineWait::Kind::NextFixedStep) continue;
    // A wait begun at step count 7 resumes once the count reaches 8, so a routine advances at most
    // once per step.
    if (s.fixedStep >= clock_.fixedStepCount) continue;
    Resume(static_cast<uint32_t>(i));
  }
}

}  // namespace platform
