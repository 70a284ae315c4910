/*
 * Turns raw key, axis and pointer events into state that stays steady for one frame. The feeding
 * calls change held state at once and mark down and up edges, while the reading calls work from
 * that state without altering it. Axis reads combine the value kept from the last frame with the
 * keys held now. Awake registers EndFrame as a frame system, and that step stores the axis values
 * and clears the edges, so events must be fed before the frame that should see them.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/World.h"

namespace platform {

Key KeyFromName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Letters, digits and function keys are found by offset, so each group must stay consecutive in
  // Key: "c" is Key::A + 2.
  if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z')
    return static_cast<Key>(static_cast<int>(Key::A) + (lower[0] - 'a'));
  if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (lower[0] - '0'));
  if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f') {
    int n = std::atoi(lower.c_str() + 1);
    if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
  }
  struct Named {
    const char* name;
    Key key;
  };
  static constexpr Named kNames[] = {
      {"space", Key::Space},       {"enter", Key::Enter},         {"return", Key::Enter},
      {"escape", Key::Escape},     {"backspace", Key::Backspace}, {"tab", Key::Tab},
      {"left", Key::Left},         {"right", Key::Right},         {"up", Key::Up},
      {"down", Key::Down},         {"leftshift", Key::LeftShift}, {"rightshift", Key::RightShift},
      {"leftctrl", Key::LeftCtrl}, {"rightctrl", Key::RightCtrl}, {"leftalt", Key::LeftAlt},
      {"rightalt", Key::RightAlt}, {"back", Key::Back},
  };
  for (const Named& n : kNames)
    if (lower == n.name) return n.key;
  return Key::None;
}

// Only roots of the persistent scene are searched. Create makes a root of the active scene, so
// without DontDestroyOnLoad later calls would not find the object.
Input& Input::Of(World& world) {
  for (const auto& root : world.persistentScene().roots()) {
    if (root->name() != kObjectName) continue;
    if (Input* input = root->GetComponent<Input>()) return *input;
  }
  GameObject& object = world.Create(kObjectName);
  world.DontDestroyOnLoad(object);
  return object.AddComponent<Input>();
}

void Input::Awake() {
  systemId_ = world().AddFrameSystem([this](float dt) { EndFrame(dt); });
}

void Input::OnDestroy() {
  // The registered callback captures this, so it must go before the component does.
  world().RemoveSystem(systemId_);
}

// ---------------------------------------------------------------- reading

const Input::Axis* Input::FindAxis(std::string_view name) const {
  for (const Axis& a : axes_)
    if (name == a.name) return &a;
  return nullptr;
}

Input::Axis* Input::FindAxis(std::string_view name) {
  return const_cast<Axis*>(std::as_const(*this).FindAxis(name));
}

float Input::Raw(const Axis& a) const {
  if (a.held) return a.heldValue;
  float v = 0.0f;
  // Two keys for one direction count once, and opposite directions cancel: A with Left gives -1, A
  // with Right gives 0.
  if (held_[Index(a.positive)] || held_[Index(a.altPositive)]) v += 1.0f;
  if (held_[Index(a.negative)] || held_[Index(a.altNegative)]) v -= 1.0f;
  return v;
}

// The value the axis reaches over this frame; EndFrame keeps it, so every read of one frame
// agrees, and a key pressed before the frame already counts in it.
float Input::Smoothed(const Axis& a, float dt) const {
  if (a.held) return a.heldValue;
  float target = Raw(a);
  float value = a.value;
  // With value 0.5, target -1 and dt 0.1, the value restarts at 0, the step is 0.3 and the result
  // is -0.3.
  if (target != 0.0f && value * target < 0.0f) value = 0.0f;  // snap on reversal
  float rate = target != 0.0f ? kAxisSensitivity : kAxisGravity;
  float step = rate * std::max(dt, 0.0f);
  // Landing on the target when it is within one step prevents overshoot.
  if (std::abs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

float Input::GetAxis(std::string_view axis) const {
  const Axis* a = FindAxis(axis);
  return a ? Smoothed(*a, world().clock().unscaledDeltaTime) : 0.0f;
}

float Input::GetAxisRaw(std::string_view axis) const {
  const Axis* a = FindAxis(axis);
  return a ? Raw(*a) : 0.0f;
}

Key Input::ButtonKey(std::string_view button) const {
  if (button == "Jump") return Key::Space;
  if (button == "Submit") return Key::Enter;
  if (button == "Cancel") return Key::Escape;
  // Unknown buttons map to None, which SetKey refuses to set, so they read as not pressed.
  return Key::None;
}

bool Input::GetButton(std::string_view button) const {
  return GetKey(ButtonKey(button));
}
bool Input::GetButtonDown(std::string_view button) const {
  return GetKeyDown(ButtonKey(button));
}
bool Input::GetButtonUp(std::string_view button) const {
  return GetKeyUp(ButtonKey(button));
}

bool Input::anyKeyDown() const {
  return std::any_of(down_.begin() + 1, down_.end(), [](bool d) { return d; });
}

const Pointer* Input::FindPointer(int id) const {
  for (const Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

// ---------------------------------------------------------------- feeding

void Input::SetKey(Key key, bool pressed) {
  size_t i = Index(key);
  // Repeated reports of the same state are dropped, so a held key gives one down edge.
  if (key == Key::None || i >= kKeyCount || held_[i] == pressed) return;
  // A press and release between two frames leaves both edges set, so a quick tap is still seen.
  held_[i] = pressed;
  (pressed ? down_ : up_)[i] = true;
}

void Input::HoldAxis(std::string_view axis, float value) {
  Axis* a = FindAxis(axis);
  if (!a) return;
  a->held = true;
  a->heldValue = std::clamp(value, -1.0f, 1.0f);
  a->value = a->heldValue;
}

void Input::ReleaseAxis(std::string_view axis) {
  Axis* a = FindAxis(axis);
  if (!a) return;
  a->held = false;
  // The axis restarts from 0, even if one of its keys is held.
  a->value = 0.0f;
}

Pointer& Input::Touch(int id, const glm::vec2& position) {
  for (Pointer& p : pointers_)
    if (p.id == id) return p;
  // A new pointer starts at the given position, so its first delta is 0. The returned reference
  // lasts only until pointers_ next changes.
  pointers_.push_back({id, position, glm::vec2(0.0f), false, false, false});
  return pointers_.back();
}

void Input::PointerDown(int id, const glm::vec2& position) {
  Pointer& p = Touch(id, position);
  p.delta += position - p.position;
  p.position = position;
  // A repeated down while held adds no edge, but an edge already set this frame survives.
  p.down = !p.held || p.down;
  p.held = true;
}

void Input::PointerMove(int id, const glm::vec2& position) {
  Pointer& p = Touch(id, position);
  p.delta += position - p.position;
  p.position = position;
}

void Input::PointerUp(int id, const glm::vec2& position) {
  Pointer& p = Touch(id, position);
  p.delta += position - p.position;
  p.position = position;
  if (p.held) p.up = true;
  p.held = false;
}

// ---------------------------------------------------------------- frame

void Input::EndFrame(float dt) {
  // Axes must be stored here, since reads compute the smoothed value without keeping it.
  for (Axis& a : axes_)
    a.value = Smoothed(a, dt);
  down_.fill(false);
  up_.fill(false);
  // Pointers that only moved and were never pressed are dropped here too.
  std::erase_if(pointers_, [](const Pointer& p) { return !p.held; });
  for (Pointer& p : pointers_) {
    p.down = false;
    p.delta = glm::vec2(0.0f);
  }
}

}  // namespace platform
