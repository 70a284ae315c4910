#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/SkeletalClip.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

class Animator;
class GameObject;

// Poses a skeleton from the Animator on the same object: each Animator state plays a clip (a
// "motion"), a change of state cross-fades from the pose on screen to the new clip, and the
// result becomes the joint palette that the object's skinned renderers draw with. The
// Animator keeps its parameters, transitions and events (the glide's "OpenWings" still fires
// from there); this component only turns its current state into joints.
//
// Gaits follow the ground covered: a clip with a stride advances by the distance the object
// moved (in its own scale) over that stride, so the feet stay put on the ground at any speed. A
// motion may blend a second, faster gait in by that measured speed (walk into run) and may
// swap in another clip while an Animator bool is set or the body is tilted (climbing a
// trunk). A clip that plays once (an attack, a flinch) plays out even when the Animator has
// already moved on to a looping state; another one-shot (death) cuts in at once.
//
// Index: set-up / motions / output / stepping
class SkeletonAnimator : public Component {
 public:
  struct Motion {
    std::string state;     // the Animator state
    std::string clip;      // what it plays
    std::string fastClip;  // optional gait blended in from slowSpeed to fastSpeed (m/s)
    float slowSpeed = 0.0f;
    float fastSpeed = 0.0f;
    std::string altBool;  // optional Animator bool: while it is set, altClip plays instead
    std::string altClip;
    float altTilt = 0.0f;  // > 0: altClip also plays while the object's up axis is tilted more
                           // than this many degrees from the world's (on a trunk)
  };

  // set-up: the clips are shared by every animal of a kind.
  void Setup(std::shared_ptr<const Skeleton> skeleton,
             std::shared_ptr<const std::vector<SkeletalClip>> clips);
  const Skeleton* skeleton() const { return skeleton_.get(); }
  const SkeletalClip* FindClip(std::string_view name) const;

  // motions: a state without one plays `fallbackClip`.
  void AddMotion(Motion motion);
  std::string fallbackClip = "idle";
  float fadeSeconds = 0.2f;
  float timeScale = 1.0f;  // for the clips that play by time

  // Places `object` (a child of this object) at a joint each step, `offset` in the joint's
  // space; with `followRotation` it also turns with the joint.
  void Attach(GameObject& object, std::string_view joint, const glm::vec3& offset,
              bool followRotation = false);

  // An additive turn of one joint on top of whatever the clips do (a head turned towards
  // something); identity removes it.
  void SetJointOffset(int joint, const glm::quat& rotation);

  // output
  const std::shared_ptr<std::vector<glm::mat4>>& palette() const { return palette_; }
  const std::vector<JointPose>& localPose() const { return local_; }
  const std::vector<glm::mat4>& modelPose() const { return model_; }
  const std::string& currentClip() const;
  float measuredSpeed() const { return speed_; }  // m/s in the object's own scale, smoothed
  float phase() const { return phase_; }          // cycles of the current clip played
  float fadeWeight() const { return fade_; }      // 1 once the last cross-fade has finished

  // stepping: Step is what LateUpdate runs with the frame's time. In a world that draws no
  // frames the output above is left as it was, unless something is attached.
  void Step(float dt);
  void LateUpdate() override;

 private:
  struct Resolved {
    std::string state;
    int clip = -1, fastClip = -1, altClip = -1;
    float slowSpeed = 0.0f, fastSpeed = 0.0f;
    std::string altBool;
    float altTilt = 0.0f;
  };
  struct Attachment {
    Ref<GameObject> object;
    int joint = -1;
    glm::vec3 offset{0.0f};
    bool followRotation = false;
  };

  int ClipIndex(std::string_view name) const;
  void Resolve(Resolved& r, const Motion& m) const;
  const Resolved* MotionFor(const std::string& state) const;
  void MeasureSpeed(float dt);
  bool UseAlternative(const Resolved& motion) const;
  void Advance(const SkeletalClip& clip, float stride, float dt);
  void Pose(int clip, int fastClip, float fastWeight);
  void PlaceAttachments();

  std::shared_ptr<const Skeleton> skeleton_;
  std::shared_ptr<const std::vector<SkeletalClip>> clips_;
  std::vector<Motion> motions_;
  std::vector<Resolved> resolved_;
  Resolved fallback_;
  std::vector<Attachment> attachments_;
  std::vector<std::pair<int, glm::quat>> offsets_;
  Ref<Animator> animator_;

  std::vector<JointPose> local_, target_, fast_, fadeFrom_;
  std::vector<glm::mat4> model_;
  std::shared_ptr<std::vector<glm::mat4>> palette_ = std::make_shared<std::vector<glm::mat4>>();

  int playing_ = -1;  // the clip chosen last step
  float phase_ = 0.0f;
  float fade_ = 1.0f;
  float speed_ = 0.0f;
  glm::vec3 lastPosition_{0.0f};
  bool hasLastPosition_ = false;
};

}  // namespace platform
