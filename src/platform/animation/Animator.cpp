/*
 * Runs a state machine driven by named parameters. Each Advance takes at most one transition,
 * moves the current state's normalised time on, then calls the handlers of the events it passed.
 * Transition names are turned into indices on first use and again after states or transitions are
 * added, so a step compares integers. Entering a state, by transition or by Play, sets a flag that
 * lets events at its very start fire once.
 */
#include "platform/animation/Animator.h"

#include <cmath>

#include "platform/core/World.h"

namespace platform {

namespace {
// currentState returns a reference, so the empty name has to outlive the call.
const std::string kNoState;
}

// ---------------------------------------------------------------- parameters

Animator::Param* Animator::Find(std::string_view name) {
  for (Param& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

const Animator::Param* Animator::Find(std::string_view name) const {
  return const_cast<Animator*>(this)->Find(name);
}

Animator::Param& Animator::Ensure(std::string_view name, ParamType type) {
  // The first setter to use a name fixes its type; later setters change only the value. The type
  // matters because only a Trigger is cleared by a transition.
  if (Param* p = Find(name)) return *p;
  params_.push_back({std::string(name), type, 0.0f});
  return params_.back();
}

void Animator::SetBool(std::string_view name, bool value) {
  Ensure(name, ParamType::Bool).value = value ? 1.0f : 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
  Ensure(name, ParamType::Float).value = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  Ensure(name, ParamType::Int).value = static_cast<float>(value);
}
void Animator::SetTrigger(std::string_view name) {
  Ensure(name, ParamType::Trigger).value = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = Find(name)) p->value = 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
  const Param* p = Find(name);
  return p && p->value != 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
  const Param* p = Find(name);
  return p ? p->value : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  const Param* p = Find(name);
  return p ? static_cast<int>(p->value) : 0;
}
bool Animator::IsTriggerSet(std::string_view name) const {
  const Param* p = Find(name);
  return p && p->type == ParamType::Trigger && p->value != 0.0f;
}

// ---------------------------------------------------------------- states

void Animator::AddState(State state) {
  if (state.length <= 0.0f) state.length = 1.0f;
  states_.push_back(std::move(state));
  // A new state may be the one that an already resolved transition failed to find, so the lookup
  // is done again.
  transitionsStale_ = true;
}

void Animator::AddTransition(Transition transition) {
  transitions_.push_back(std::move(transition));
  transitionsStale_ = true;
}

// Null only while there are no states, since the index starts at 0 and is only ever set to an
// existing state.
const Animator::State* Animator::Current() const {
  return current_ < states_.size() ? &states_[current_] : nullptr;
}

const std::string& Animator::currentState() const {
  const State* s = Current();
  return s ? s->name : kNoState;
}

// An unknown name leaves the current state running. Naming the current state restarts it, which a
// transition cannot do.
void Animator::Play(std::string_view state, float normalizedTime) {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name != state) continue;
    current_ = i;
    normalizedTime_ = normalizedTime;
    justEntered_ = true;
    return;
  }
}

bool Animator::Holds(const Condition& c, const Param* p) const {
  // A parameter nobody has set counts as 0, so IfNot holds for it, and so does Less with a
  // threshold of 0.5.
  float v = p ? p->value : 0.0f;
  switch (c.test) {
    case Test::If:
      return v != 0.0f;
    case Test::IfNot:
      return v == 0.0f;
    case Test::Greater:
      return v > c.threshold;
    case Test::Less:
      return v < c.threshold;
    case Test::Equals:
      return v == c.threshold;
    case Test::NotEqual:
      return v != c.threshold;
  }
  return false;
}

int Animator::FirstStateNamed(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return kNoSuchState;
}

// Names are compared once here instead of on every step; a parameter that a condition names
// before anything sets it is looked up again once parameters have been added.
void Animator::ResolveTransitions() {
  if (transitionsStale_) {
    sameName_.resize(states_.size());
    for (size_t i = 0; i < states_.size(); ++i)
      sameName_[i] = FirstStateNamed(states_[i].name);
    resolved_.assign(transitions_.size(), {});
    for (size_t i = 0; i < transitions_.size(); ++i) {
      const Transition& t = transitions_[i];
      Resolved& r = resolved_[i];
      r.from = t.from.empty() ? kAnyState : FirstStateNamed(t.from);
      r.to = FirstStateNamed(t.to);
      r.params.assign(t.conditions.size(), -1);
    }
    transitionsStale_ = false;
    paramsResolved_ = 0;
  }
  // Parameters are only ever appended, so an unchanged count means there is no new name to look
  // up. Indices found earlier stay valid even when the array moves.
  if (paramsResolved_ == params_.size()) return;
  for (size_t i = 0; i < transitions_.size(); ++i) {
    const std::vector<Condition>& conditions = transitions_[i].conditions;
    std::vector<int>& params = resolved_[i].params;
    for (size_t c = 0; c < conditions.size(); ++c) {
      if (params[c] >= 0) continue;
      if (const Param* p = Find(conditions[c].parameter))
        params[c] = static_cast<int>(p - params_.data());
    }
  }
  paramsResolved_ = params_.size();
}

// One transition per step at most, so a chain of states plays one state per frame.
void Animator::TakeTransitions() {
  ResolveTransitions();
  // Without states the current one is nameless: only transitions from any state to a named
  // one are tried (their triggers are still used up).
  const bool none = current_ >= states_.size();
  // kNameless matches no resolved `from`, not even kNoSuchState, which leaves just the transitions
  // from any state.
  const int here = none ? kNameless : sameName_[current_];
  for (size_t i = 0; i < transitions_.size(); ++i) {
    const Resolved& r = resolved_[i];
    if (r.from != kAnyState && r.from != here) continue;
    // Without this, a transition from any state whose conditions stay true would restart its own
    // target on every step.
    if (r.to == here || (none && transitions_[i].to.empty())) continue;
    const std::vector<Condition>& conditions = transitions_[i].conditions;
    bool all = true;
    for (size_t c = 0; c < conditions.size(); ++c) {
      const Param* p = r.params[c] >= 0 ? &params_[static_cast<size_t>(r.params[c])] : nullptr;
      all = all && Holds(conditions[c], p);
    }
    if (!all) continue;
    // Triggers are cleared only after all conditions hold, so a transition that fails leaves them
    // set for a later one or a later step.
    for (int index : r.params) {
      Param* p = index >= 0 ? &params_[static_cast<size_t>(index)] : nullptr;
      if (p && p->type == ParamType::Trigger) p->value = 0.0f;  // a trigger is used up once
    }
    if (r.to >= 0) {
      current_ = static_cast<size_t>(r.to);
      normalizedTime_ = 0.0f;
      justEntered_ = true;
    }
    // The first match wins, so the order in which transitions were added is their priority.
    return;
  }
}

// ---------------------------------------------------------------- events

void Animator::SetEventHandler(std::string_view handler, std::function<void()> fn) {
  // One function per handler name: setting it again replaces the earlier one.
  for (auto& [name, existing] : handlers_) {
    if (name != handler) continue;
    existing = std::move(fn);
    return;
  }
  handlers_.emplace_back(std::string(handler), std::move(fn));
}

// Fires every event whose time lies in (from, to], counting each cycle of a looping state.
void Animator::FireEvents(float from, float to) {
  const State* s = Current();
  // A step of zero length still goes on for a freshly entered state, so its event at 0 is not
  // lost.
  if (!s || s->events.empty() || (to <= from && !justEntered_)) return;
  size_t stateIndex = current_;
  // Going from 0.9 to 2.1 with an event at 0.5 tries 0.5, 1.5 and 2.5, and only 1.5 lies in the
  // range.
  for (float cycle = std::floor(from); cycle <= std::floor(to); cycle += 1.0f) {
    // A state that does not loop ends at 1, whose floor would open a second cycle and fire an
    // event at 0 again.
    if (!s->loop && cycle > 0.0f) break;
    for (const Event& e : s->events) {
      float at = cycle + e.normalizedTime;
      // The start of a freshly entered state counts, so an event at 0 fires on entry.
      if (at < from || at > to || (at == from && !justEntered_)) continue;
      for (auto& [name, fn] : handlers_)
        if (name == e.handler && fn) fn();
      // The remaining events belong to the state just left, so they are dropped.
      if (current_ != stateIndex) return;  // a handler switched the state
    }
  }
}

// ---------------------------------------------------------------- playback

void Animator::Advance(float dt) {
  TakeTransitions();
  const State* s = Current();
  if (!s) return;
  size_t index = current_;
  float from = normalizedTime_;
  // Time is counted in cycles: 0.5 s at speed 2 in a state of length 4 adds 0.25.
  float to = from + dt * speed / s->length;
  if (!s->loop) to = std::min(to, 1.0f);
  // Stored before the handlers run, so that a handler calling Play has its start time kept.
  normalizedTime_ = to;
  FireEvents(from, to);
  // If a handler switched to another state, the flag stays set for that state's first step.
  if (current_ == index) justEntered_ = false;
}

void Animator::LateUpdate() {
  Advance(world().clock().deltaTime);
}

}  // namespace platform
