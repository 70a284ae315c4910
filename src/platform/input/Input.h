#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/input/Key.h"

namespace platform {

class World;

// One finger or the mouse. Positions are pixels from the bottom-left corner of the screen.
struct Pointer {
  int id = 0;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};  // movement since the previous frame
  bool down = false;      // went down this frame
  bool held = false;      // is down now
  bool up = false;        // went up this frame
};

// What the player pressed, on a persistent object named "Input". A backend (a headless
// script, SDL's keyboard, mouse and touch) feeds it between frames; the game reads it during
// the frame. "Down" and "up" last the whole frame, physics steps included, and are cleared at
// its end.
//
// Axes: "Horizontal" (A/D, left/right arrows) and "Vertical" (W/S, up/down arrows) run from -1
// to 1 and move toward the pressed direction at 3 units per second, back to 0 at 3 per second,
// snapping through 0 when reversed. A script can hold an axis at a value directly.
// Button: "Jump" (space).
class Input : public Component {
 public:
  static constexpr const char* kObjectName = "Input";
  static Input& Of(World& world);

  // reading
  float GetAxis(std::string_view axis) const;
  float GetAxisRaw(std::string_view axis) const;
  bool GetButton(std::string_view button) const;
  bool GetButtonDown(std::string_view button) const;
  bool GetButtonUp(std::string_view button) const;
  bool GetKey(Key key) const { return held_[Index(key)]; }
  bool GetKeyDown(Key key) const { return down_[Index(key)]; }
  bool GetKeyUp(Key key) const { return up_[Index(key)]; }
  bool anyKeyDown() const;
  const std::vector<Pointer>& pointers() const { return pointers_; }
  const Pointer* FindPointer(int id) const;

  // feeding
  void SetKey(Key key, bool pressed);
  // Holds an axis at `value` (clamped to -1 .. 1) until released; keys are ignored meanwhile.
  void HoldAxis(std::string_view axis, float value);
  void ReleaseAxis(std::string_view axis);
  void PointerDown(int id, const glm::vec2& position);
  void PointerMove(int id, const glm::vec2& position);
  void PointerUp(int id, const glm::vec2& position);

  // The frame's end: axes move on by `dt` real seconds, edges are cleared, lifted pointers go.
  void EndFrame(float dt);

  void Awake() override;
  void OnDestroy() override;

  static constexpr float kAxisSensitivity = 3.0f;
  static constexpr float kAxisGravity = 3.0f;

 private:
  struct Axis {
    const char* name;
    Key negative, positive, altNegative, altPositive;
    float value = 0.0f;
    bool held = false;
    float heldValue = 0.0f;
  };

  static size_t Index(Key key) { return static_cast<size_t>(key); }
  const Axis* FindAxis(std::string_view name) const;
  Axis* FindAxis(std::string_view name);
  float Raw(const Axis& axis) const;
  float Smoothed(const Axis& axis, float dt) const;
  Key ButtonKey(std::string_view button) const;
  Pointer& Touch(int id, const glm::vec2& position);

  std::array<bool, kKeyCount> held_{};
  std::array<bool, kKeyCount> down_{};
  std::array<bool, kKeyCount> up_{};
  std::array<Axis, 2> axes_{{{"Horizontal", Key::A, Key::D, Key::Left, Key::Right},
                             {"Vertical", Key::S, Key::W, Key::Down, Key::Up}}};
  std::vector<Pointer> pointers_;
  int systemId_ = 0;
};

}  // namespace platform
