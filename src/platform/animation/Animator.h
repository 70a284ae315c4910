#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

// Parameters and a small state machine that a renderer reads to pose a procedural skeleton:
// the game sets bools, floats, ints and triggers; states switch on conditions over them; the
// current state's name and normalised time tell the renderer which pose to draw and where in
// it. A state may call named handlers at set normalised times (the glide pose opens the wings
// this way).
//
// Index: parameters / states and transitions / events / playback
class Animator : public Component {
 public:
  enum class ParamType { Bool, Float, Int, Trigger };
  enum class Test { If, IfNot, Greater, Less, Equals, NotEqual };

  struct Condition {
    std::string parameter;
    Test test = Test::If;
    float threshold = 0.0f;
  };
  struct Transition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<Condition> conditions;  // all must hold; triggers used here are consumed
  };
  struct Event {
    float normalizedTime = 0.0f;  // 0 .. 1 within one cycle of the state
    std::string handler;
  };
  struct State {
    std::string name;
    float length = 1.0f;  // seconds per cycle at speed 1
    bool loop = true;
    std::vector<Event> events;
  };

  // parameters: setting an unknown name adds it; reading one gives false / 0.
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool IsTriggerSet(std::string_view name) const;

  // states and transitions: the first state added is the entry state.
  void AddState(State state);
  void AddTransition(Transition transition);
  const std::string& currentState() const;
  float normalizedTime() const { return normalizedTime_; }  // grows past 1 on looping states
  void Play(std::string_view state, float normalizedTime = 0.0f);

  // events
  void SetEventHandler(std::string_view handler, std::function<void()> fn);

  // playback
  float speed = 1.0f;
  // Takes transitions, then moves the state's time on by dt * speed and fires the events
  // whose time was passed. The frame loop calls it after Update.
  void Advance(float dt);
  void LateUpdate() override;

 private:
  struct Param {
    std::string name;
    ParamType type;
    float value = 0.0f;  // bools, ints and triggers are stored as 0 / 1 / the integer
  };

  Param* Find(std::string_view name);
  const Param* Find(std::string_view name) const;
  Param& Ensure(std::string_view name, ParamType type);
  // A transition with its names looked up: states by the first state of that name (as Play
  // finds them), parameters by index (they are never removed).
  struct Resolved {
    int from = kAnyState;
    int to = kNoSuchState;
    std::vector<int> params;  // per condition; -1 while the parameter does not exist
  };
  static constexpr int kAnyState = -1;
  static constexpr int kNoSuchState = -2;
  static constexpr int kNameless = -3;

  bool Holds(const Condition& c, const Param* p) const;
  int FirstStateNamed(std::string_view name) const;
  void ResolveTransitions();
  void TakeTransitions();
  void FireEvents(float from, float to);
  const State* Current() const;

  std::vector<Param> params_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<Resolved> resolved_;
  std::vector<int> sameName_;  // per state: the first state with its name
  bool transitionsStale_ = true;
  size_t paramsResolved_ = 0;  // params_.size() when the transitions were resolved
  std::vector<std::pair<std::string, std::function<void()>>> handlers_;
  size_t current_ = 0;
  float normalizedTime_ = 0.0f;
  bool justEntered_ = true;
};

}  // namespace platform
