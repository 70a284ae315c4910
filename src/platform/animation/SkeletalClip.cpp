/*
 * Poses joints from keyed tracks. Sample lays down the rest pose, folds the time into the clip
 * with Wrap, then overwrites the properties that have keys. Locate runs once per track, as its
 * translations, rotations and scales share the same key times.
 */
#include "platform/animation/SkeletalClip.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The key at or before `time` and the fraction toward the next one.
struct KeySpan {
  size_t i = 0;
  float f = 0.0f;
};

KeySpan Locate(const std::vector<float>& times, float time) {
  if (times.size() < 2 || time <= times.front()) return {0, 0.0f};
  if (time >= times.back()) return {times.size() - 1, 0.0f};
  auto next = std::upper_bound(times.begin(), times.end(), time);
  size_t i = static_cast<size_t>(next - times.begin()) - 1;
  float span = times[i + 1] - times[i];
  return {i, span > 0.0f ? (time - times[i]) / span : 0.0f};
}

glm::vec3 Lerp(const std::vector<glm::vec3>& keys, KeySpan k) {
  // A property with fewer keys than times holds its last key.
  if (k.f == 0.0f || k.i + 1 >= keys.size()) return keys[std::min(k.i, keys.size() - 1)];
  return glm::mix(keys[k.i], keys[k.i + 1], k.f);
}

glm::quat Nlerp(const std::vector<glm::quat>& keys, KeySpan k) {
  if (k.f == 0.0f || k.i + 1 >= keys.size()) return keys[std::min(k.i, keys.size() - 1)];
  glm::quat a = keys[k.i], b = keys[k.i + 1];
  // q and -q are the same rotation; flipping one makes the blend take the shorter way.
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(a * (1.0f - k.f) + b * k.f);
}

}  // namespace

float SkeletalClip::Wrap(float time) const {
  if (length <= 0.0f) return 0.0f;
  // floor also handles negative time: -0.5 with length 2 gives 1.5. Exactly `length` gives 0.
  if (loop) return time - std::floor(time / length) * length;
  return std::clamp(time, 0.0f, length);
}

void SkeletalClip::Sample(float time, std::span<const JointPose> rest,
                          std::span<JointPose> out) const {
  size_t n = std::min(rest.size(), out.size());
  // Skipped when the caller poses in place, with `rest` and `out` the same array.
  if (out.data() != rest.data()) std::copy_n(rest.begin(), n, out.begin());
  float t = Wrap(time);
  for (const JointTrack& track : tracks) {
    // Tracks for joints beyond the given arrays are ignored.
    if (track.joint < 0 || static_cast<size_t>(track.joint) >= n || track.times.empty()) continue;
    KeySpan k = Locate(track.times, t);
    JointPose& pose = out[static_cast<size_t>(track.joint)];
    if (!track.translations.empty()) pose.translation = Lerp(track.translations, k);
    if (!track.rotations.empty()) pose.rotation = Nlerp(track.rotations, k);
    if (!track.scales.empty()) pose.scale = Lerp(track.scales, k);
  }
}

}  // namespace platform
