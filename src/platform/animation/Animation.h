#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace platform {

// Keyframes of one transform property of the object or of a child found by path.
struct AnimationCurve {
  enum class Property { LocalPosition, LocalRotation, LocalScale };
  struct Key {
    float time = 0.0f;
    glm::vec3 value{0.0f};           // position and scale
    glm::quat rotation{1, 0, 0, 0};  // rotation
  };
  std::string path;  // "" is the object itself, else a "/"-separated child path
  Property property = Property::LocalPosition;
  std::vector<Key> keys;  // sorted by time

  glm::vec3 SampleVector(float time) const;    // linear between keys, held beyond the ends
  glm::quat SampleRotation(float time) const;  // spherical between keys
};

struct AnimationClip {
  enum class Wrap { Once, Loop, PingPong, ClampForever };
  std::string name;
  float length = 1.0f;
  Wrap wrap = Wrap::Once;
  std::vector<AnimationCurve> curves;
};

// Simple clip playback: named clips of transform keyframes, one playing at a time.
class Animation : public Component {
 public:
  void AddClip(AnimationClip clip);
  const AnimationClip* GetClip(std::string_view name) const;

  // Starts the clip from its beginning; false when there is no such clip.
  bool Play(std::string_view name);
  bool Play() { return clips_.empty() ? false : Play(clips_.front().name); }
  void Stop();
  bool isPlaying() const { return playing_ >= 0; }
  bool IsPlaying(std::string_view name) const;
  float time() const { return time_; }
  // Poses the object as the clip is at `time` seconds, playing or not.
  void Sample(std::string_view name, float time);

  float speed = 1.0f;
  // Moves the playing clip on; a Once clip stops after posing its last frame.
  void Advance(float dt);
  void Update() override;

 private:
  void Apply(const AnimationClip& clip, float time);
  static float Wrapped(const AnimationClip& clip, float time);

  std::vector<AnimationClip> clips_;
  int playing_ = -1;
  float time_ = 0.0f;
};

}  // namespace platform
