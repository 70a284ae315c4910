/*
 * Plays clips of keyframes onto the transforms of an object and its children. Update passes the
 * frame's time to Advance, which adds it to an unwrapped clock, folds that into the clip's length
 * with Wrapped and gives the result to Apply; Sample takes the same path without touching the
 * clock. Apply finds the target of each curve and writes the value interpolated for that time.
 * AddClip sorts the keys because the lookup is a binary search.
 */
#include "platform/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

namespace {

// Index of the last key at or before `time`, and the blend toward the next one.
template <class Keys>
std::pair<size_t, float> Locate(const Keys& keys, float time) {
  if (time <= keys.front().time) return {0, 0.0f};
  if (time >= keys.back().time) return {keys.size() - 1, 0.0f};
  // The first key later than `time`, so the one before it starts the span. Keys at 0, 1 and 3 with
  // time 1.5 give index 1 and a blend of 0.5 / 2 = 0.25.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const auto& k) { return t < k.time; });
  size_t i = static_cast<size_t>(next - keys.begin()) - 1;
  float span = keys[i + 1].time - keys[i].time;
  return {i, span > 0.0f ? (time - keys[i].time) / span : 0.0f};
}

}  // namespace

glm::vec3 AnimationCurve::SampleVector(float time) const {
  if (keys.empty()) return glm::vec3(0.0f);
  auto [i, f] = Locate(keys, time);
  // Also covers the last key, which has no successor to blend with.
  if (f == 0.0f) return keys[i].value;
  return glm::mix(keys[i].value, keys[i + 1].value, f);
}

glm::quat AnimationCurve::SampleRotation(float time) const {
  if (keys.empty()) return glm::quat(1, 0, 0, 0);
  auto [i, f] = Locate(keys, time);
  if (f == 0.0f) return keys[i].rotation;
  return glm::slerp(keys[i].rotation, keys[i + 1].rotation, f);
}

void Animation::AddClip(AnimationClip clip) {
  // Wrapped takes remainders by the length, and a remainder by zero is not a number.
  if (clip.length <= 0.0f) clip.length = 1.0f;
  for (AnimationCurve& c : clip.curves)
    std::sort(
        c.keys.begin(), c.keys.end(),
        [](const AnimationCurve::Key& a, const AnimationCurve::Key& b) { return a.time < b.time; });
  clips_.push_back(std::move(clip));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  for (const AnimationClip& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

bool Animation::Play(std::string_view name) {
  const AnimationClip* clip = GetClip(name);
  if (!clip) return false;
  // Kept as an index because adding a clip later may move the array.
  playing_ = static_cast<int>(clip - clips_.data());
  time_ = 0.0f;
  Apply(*clip, 0.0f);
  return true;
}

void Animation::Stop() {
  playing_ = -1;
}

bool Animation::IsPlaying(std::string_view name) const {
  return playing_ >= 0 && clips_[playing_].name == name;
}

void Animation::Sample(std::string_view name, float time) {
  if (const AnimationClip* clip = GetClip(name)) Apply(*clip, Wrapped(*clip, time));
}

float Animation::Wrapped(const AnimationClip& clip, float time) {
  float len = clip.length;
  switch (clip.wrap) {
    case AnimationClip::Wrap::Loop:
      // fmod keeps the sign of its input, so the length is added and the remainder taken again:
      // -0.5 in a clip of length 2 becomes 1.5.
      return std::fmod(std::fmod(time, len) + len, len);
    case AnimationClip::Wrap::PingPong: {
      // One period is there and back. With length 2, time 3 is one second into the way back and
      // gives 1.
      float t = std::fmod(std::fmod(time, 2.0f * len) + 2.0f * len, 2.0f * len);
      return t <= len ? t : 2.0f * len - t;
    }
    case AnimationClip::Wrap::Once:
    case AnimationClip::Wrap::ClampForever:
      return std::clamp(time, 0.0f, len);
  }
  return time;
}

void Animation::Advance(float dt) {
  if (playing_ < 0) return;
  const AnimationClip& clip = clips_[playing_];
  time_ += dt * speed;
  Apply(clip, Wrapped(clip, time_));
  if (clip.wrap == AnimationClip::Wrap::Once && time_ >= clip.length) playing_ = -1;
}

void Animation::Update() {
  Advance(world().clock().deltaTime);
}

void Animation::Apply(const AnimationClip& clip, float time) {
  for (const AnimationCurve& curve : clip.curves) {
    GameObject* target = curve.path.empty() ? &gameObject() : gameObject().FindChild(curve.path);
    // A curve whose child is absent is skipped, and the others still apply.
    if (!target || curve.keys.empty()) continue;
    Transform& t = target->transform();
    switch (curve.property) {
      case AnimationCurve::Property::LocalPosition:
        t.SetLocalPosition(curve.SampleVector(time));
        break;
      case AnimationCurve::Property::LocalRotation:
        t.SetLocalRotation(curve.SampleRotation(time));
        break;
      case AnimationCurve::Property::LocalScale:
        t.SetLocalScale(curve.SampleVector(time));
        break;
    }
  }
}

}  // namespace platform
