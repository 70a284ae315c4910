/*
 * Each step measures ground speed, picks a clip, moves the phase on, samples into target_, mixes
 * that with the fadeFrom_ snapshot into local_, and turns the result into the model-space matrices
 * that feed the palette and the attachments. Motion clip names become indices when clips or
 * motions arrive, so stepping mostly works with integers. Setup has to come before Attach and
 * SetJointOffset, which do nothing without a skeleton. phase_ counts cycles, not seconds, so two
 * clips of different length can be sampled at the same point of the gait.
 */
#include "platform/animation/SkeletonAnimator.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

namespace {

// A jump of more than this in one step is a teleport (a respawn, entering a house), not a stride.
constexpr float kTeleportDistance = 2.0f;
// How quickly the measured speed follows the real one (per second).
constexpr float kSpeedResponse = 12.0f;

// The clamp lets callers pass a raw ratio: anything below 0 gives 0 and above 1 gives 1. The curve
// is flat at both ends, so 0.25 becomes 0.156 and 0.5 stays 0.5.
float SmoothStep01(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

}  // namespace

// ---------------------------------------------------------------- set-up

void SkeletonAnimator::Setup(std::shared_ptr<const Skeleton> skeleton,
                             std::shared_ptr<const std::vector<SkeletalClip>> clips) {
  skeleton_ = std::move(skeleton);
  clips_ = std::move(clips);
  size_t n = skeleton_ ? skeleton_->size() : 0;
  if (skeleton_) {
    // The pose buffers get their size here. Later copies write through begin() and never resize,
    // so they rely on it.
    local_ = skeleton_->bindPose;
    target_ = fast_ = fadeFrom_ = local_;
  }
  model_.assign(n, glm::mat4(1.0f));
  // Refilled in place, so whoever holds the pointer from palette() sees the new matrices.
  palette_->assign(n, glm::mat4(1.0f));
  // Motions may be added before the clips are known; their indices are then -1 until this pass
  // looks them up again.
  for (size_t i = 0; i < motions_.size(); ++i)
    Resolve(resolved_[i], motions_[i]);
  // With -1 the next Step takes its clip as the first one: phase from 0 and no cross-fade.
  playing_ = -1;
  fade_ = 1.0f;
  if (skeleton_) {
    LocalToModel(*skeleton_, local_, model_);
    BuildPalette(*skeleton_, model_, *palette_);
  }
}

// An empty name gives -1, which is how the optional clips of a motion stay switched off. Among
// clips of the same name the first wins.
int SkeletonAnimator::ClipIndex(std::string_view name) const {
  if (!clips_ || name.empty()) return -1;
  for (size_t i = 0; i < clips_->size(); ++i)
    if ((*clips_)[i].name == name) return static_cast<int>(i);
  return -1;
}

const SkeletalClip* SkeletonAnimator::FindClip(std::string_view name) const {
  int i = ClipIndex(name);
  return i >= 0 ? &(*clips_)[static_cast<size_t>(i)] : nullptr;
}

// ---------------------------------------------------------------- motions

void SkeletonAnimator::Resolve(Resolved& r, const Motion& m) const {
  r.state = m.state;
  r.clip = ClipIndex(m.clip);
  r.fastClip = ClipIndex(m.fastClip);
  r.altClip = ClipIndex(m.altClip);
  r.slowSpeed = m.slowSpeed;
  // Keeps the blend range in Step from being zero: with both speeds at 2, fastSpeed becomes 2.001.
  r.fastSpeed = std::max(m.fastSpeed, m.slowSpeed + 1e-3f);
  r.altBool = m.altBool;
  r.altTilt = m.altTilt;
}

void SkeletonAnimator::AddMotion(Motion motion) {
  motions_.push_back(std::move(motion));
  resolved_.emplace_back();
  Resolve(resolved_.back(), motions_.back());
}

// The first motion added for a state wins. The pointer goes into resolved_, so it must not be kept
// across AddMotion.
const SkeletonAnimator::Resolved* SkeletonAnimator::MotionFor(const std::string& state) const {
  for (const Resolved& r : resolved_)
    if (r.state == state) return &r;
  return nullptr;
}

void SkeletonAnimator::Attach(GameObject& object, std::string_view joint, const glm::vec3& offset,
                              bool followRotation) {
  int index = skeleton_ ? skeleton_->Find(joint) : -1;
  if (index < 0) return;
  attachments_.push_back({&object, index, offset, followRotation});
}

// Holds one entry per joint, so a second call replaces the turn instead of adding to it. The range
// check here is what lets Step index the pose without one.
void SkeletonAnimator::SetJointOffset(int joint, const glm::quat& rotation) {
  if (!skeleton_ || joint < 0 || static_cast<size_t>(joint) >= skeleton_->size()) return;
  for (auto& [j, q] : offsets_) {
    if (j != joint) continue;
    q = rotation;
    return;
  }
  offsets_.emplace_back(joint, rotation);
}

const std::string& SkeletonAnimator::currentClip() const {
  static const std::string kNone;
  if (!clips_ || playing_ < 0) return kNone;
  return (*clips_)[static_cast<size_t>(playing_)].name;
}

// ---------------------------------------------------------------- stepping

void SkeletonAnimator::MeasureSpeed(float dt) {
  const Transform& t = transform();
  glm::vec3 position = t.position();
  float moved = hasLastPosition_ ? glm::length(position - lastPosition_) : 0.0f;
  // Stored before the checks on dt, so ground covered during a zero-length step is dropped and
  // doesn't show up as a burst of speed in the next.
  lastPosition_ = position;
  hasLastPosition_ = true;
  if (moved > kTeleportDistance || dt <= 0.0f) moved = 0.0f;
  // The length of the matrix's first column is the object's world scale along x. At scale 0.5,
  // moving 0.1 in 0.05 s counts as 0.2 of its own units, or 4 per second.
  float scale = glm::length(glm::vec3(t.localToWorldMatrix()[0]));
  float instant = scale > 1e-6f ? moved / scale / std::max(dt, 1e-6f) : 0.0f;
  if (dt <= 0.0f) return;
  // The exponential makes the smoothing independent of the frame rate. At 1/60 s a step closes
  // about 18% of the gap.
  speed_ += (instant - speed_) * (1.0f - std::exp(-kSpeedResponse * dt));
}

bool SkeletonAnimator::UseAlternative(const Resolved& motion) const {
  if (motion.altClip < 0) return false;
  if (!motion.altBool.empty() && animator_ && animator_->GetBool(motion.altBool)) return true;
  if (motion.altTilt <= 0.0f) return false;
  glm::vec3 up = transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
  // up.y is the cosine of the tilt, which shrinks as the tilt grows: with altTilt 60 the other
  // clip plays once up.y drops below 0.5.
  return up.y < std::cos(glm::radians(motion.altTilt));
}

// With a stride, speed 3 over stride 1.5 for 0.1 s adds 0.2 of a cycle; without one, a 2 s clip
// adds 0.05 in the same time. The phase isn't wrapped, so it keeps growing past 1 for loops.
void SkeletonAnimator::Advance(const SkeletalClip& clip, float stride, float dt) {
  if (stride > 0.0f)
    phase_ += speed_ * dt / stride;
  else
    phase_ += dt * timeScale / std::max(clip.length, 1e-3f);
}

// Needs a valid clip index. Both gaits are sampled at the same fraction of their length: at phase
// 0.25 a 1 s walk is read at 0.25 s and a 0.6 s run at 0.15 s, so their footfalls can line up.
void SkeletonAnimator::Pose(int clip, int fastClip, float fastWeight) {
  const SkeletalClip& slow = (*clips_)[static_cast<size_t>(clip)];
  slow.Sample(phase_ * slow.length, skeleton_->bindPose, target_);
  if (fastClip >= 0 && fastWeight > 0.0f) {
    const SkeletalClip& fast = (*clips_)[static_cast<size_t>(fastClip)];
    fast.Sample(phase_ * fast.length, skeleton_->bindPose, fast_);
    BlendPoses(target_, fast_, fastWeight, target_);
  }
  if (fade_ < 1.0f)
    BlendPoses(fadeFrom_, target_, SmoothStep01(fade_), local_);
  else
    std::copy(target_.begin(), target_.end(), local_.begin());
}

void SkeletonAnimator::Step(float dt) {
  if (!skeleton_ || !clips_ || clips_->empty()) return;
  if (!animator_) animator_ = GetComponent<Animator>();
  MeasureSpeed(dt);

  const Resolved* motion = animator_ ? MotionFor(animator_->currentState()) : nullptr;
  if (!motion) {
    // The look-up is repeated only while it finds nothing or after fallbackClip has been changed.
    if (fallback_.clip < 0 || fallback_.state != fallbackClip) {
      fallback_.state = fallbackClip;
      fallback_.clip = ClipIndex(fallbackClip);
    }
    motion = &fallback_;
  }
  int clip = motion->clip, fastClip = motion->fastClip;
  if (UseAlternative(*motion)) {
    clip = motion->altClip;
    fastClip = -1;
  }
  // A motion whose clip wasn't found keeps what is playing, or takes clip 0 at the start; the
  // check for empty clips above makes 0 valid.
  if (clip < 0) clip = playing_ >= 0 ? playing_ : 0;
  // A one-shot plays out unless another one-shot takes over.
  if (playing_ >= 0 && clip != playing_ && !(*clips_)[static_cast<size_t>(playing_)].loop &&
      phase_ < 1.0f && (*clips_)[static_cast<size_t>(clip)].loop) {
    clip = playing_;
    fastClip = -1;
  }

  if (clip != playing_) {
    const bool bothLoop = playing_ >= 0 && (*clips_)[static_cast<size_t>(playing_)].loop &&
                          (*clips_)[static_cast<size_t>(clip)].loop;
    // Loops keep their place in the cycle so a walk fades into a run in step; anything else
    // starts from its beginning.
    if (!bothLoop) phase_ = 0.0f;
    // The very first clip has no earlier pose to fade from. Otherwise the snapshot is local_,
    // which may itself be halfway through a fade, so interrupting one causes no jump.
    if (playing_ >= 0) {
      std::copy(local_.begin(), local_.end(), fadeFrom_.begin());
      fade_ = 0.0f;
    }
    playing_ = clip;
  } else if (fade_ < 1.0f) {
    // Runs from the step after the change, so the change itself still shows the old pose. With
    // fadeSeconds 0.2 and steps of 0.05 s the fade takes four more.
    fade_ = std::min(1.0f, fade_ + dt / std::max(fadeSeconds, 1e-3f));
  }

  const SkeletalClip& slow = (*clips_)[static_cast<size_t>(clip)];
  float fastWeight = 0.0f;
  float stride = slow.stride;
  if (fastClip >= 0) {
    // With slowSpeed 2 and fastSpeed 6, a measured speed of 4 gives weight 0.5, and strides of 1
    // and 2 then blend to 1.5. Blending the stride too keeps the feet in step with the mixed gait.
    fastWeight =
        SmoothStep01((speed_ - motion->slowSpeed) / (motion->fastSpeed - motion->slowSpeed));
    float fastStride = (*clips_)[static_cast<size_t>(fastClip)].stride;
    if (stride > 0.0f && fastStride > 0.0f) stride += (fastStride - stride) * fastWeight;
  }
  Advance(slow, stride, dt);
  if (!slow.loop) phase_ = std::min(phase_, 1.0f);
  // The joints are for the picture and for what hangs on them (a mouth, a seat): in a run
  // without a window, a body with nothing attached keeps its clip and phase going but needs
  // no pose. This is most of a headless frame's work for the forest's animals.
  if (attachments_.empty() && !world().framesDrawn()) return;
  Pose(clip, fastClip, fastWeight);
  // Offsets go on a copy, so the next cross-fade starts from the clips' own pose.
  const std::vector<JointPose>* posed = &local_;
  if (!offsets_.empty()) {
    // Pose is done with fast_ by now, so it serves as scratch space.
    std::copy(local_.begin(), local_.end(), fast_.begin());
    for (const auto& [joint, q] : offsets_)
      fast_[static_cast<size_t>(joint)].rotation = fast_[static_cast<size_t>(joint)].rotation * q;
    posed = &fast_;
  }
  LocalToModel(*skeleton_, *posed, model_);
  if (world().framesDrawn()) BuildPalette(*skeleton_, model_, *palette_);  // the renderers' own
  PlaceAttachments();
}

void SkeletonAnimator::PlaceAttachments() {
  for (Attachment& a : attachments_) {
    GameObject* object = a.object.get();
    if (!object) continue;
    // model_ is in this object's space, which is why the results are set as local values and the
    // attached object has to be its child.
    const glm::mat4& m = model_[static_cast<size_t>(a.joint)];
    object->transform().SetLocalPosition(glm::vec3(m * glm::vec4(a.offset, 1.0f)));
    if (a.followRotation) object->transform().SetLocalRotation(glm::quat_cast(glm::mat3(m)));
  }
}

void SkeletonAnimator::LateUpdate() {
  Step(world().clock().deltaTime);
}

}  // namespace platform
