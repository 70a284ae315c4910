#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/animation/Skeleton.h"

namespace platform {

// Keys of one joint: translation, rotation and scale at shared key times. A property with no
// keys keeps the pose it is sampled over (usually the bind pose).
struct JointTrack {
  int joint = 0;
  std::vector<float> times;  // seconds, ascending
  std::vector<glm::vec3> translations;
  std::vector<glm::quat> rotations;
  std::vector<glm::vec3> scales;
};

// A clip of joint curves. A looping clip's keys should run from 0 to `length` with the last
// key equal to the first, so the cycle closes.
struct SkeletalClip {
  std::string name;
  float length = 1.0f;
  bool loop = true;
  // For a gait: metres the animal moves in one cycle, so playback can follow the distance
  // moved and the feet do not slide. 0 for clips that play by time.
  float stride = 0.0f;
  std::vector<JointTrack> tracks;

  // Writes the pose at `time` seconds into `out`: joints without a track, and properties
  // without keys, are copied from `rest`. Time wraps on a looping clip and is held at the ends
  // of a clip that plays once. Allocates nothing.
  void Sample(float time, std::span<const JointPose> rest, std::span<JointPose> out) const;
  float Wrap(float time) const;
};

}  // namespace platform
