/*
 * Builds an animal's animation clips from formulas instead of loading them, for a four-legged body
 * or a serpent. Each motion is a pose function of t, the share of the clip from 0 to 1, which a
 * clip maker samples at even keys and turns into joint tracks. Four-legged motions fill in a body
 * request and four leg requests; the poser turns the body first, recomputes the joint matrices,
 * and then bends each leg to its foot target, so a leg follows whatever the body did. Serpent
 * motions skip that step and set the rotations along the chain directly. Pose functions run only
 * while the clips are being made, and the finished clips hold plain keys.
 */
#include "content/animals/AnimalClips.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace acorn {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
using platform::JointPose;
using platform::SkeletalClip;
using platform::Skeleton;
using Pose = std::vector<JointPose>;

// A hanging leg points down, so a positive pitch swings it backwards and a negative one forwards;
// for a neck or head, positive lowers the nose.
glm::quat Pitch(float a) {  // about x: positive turns up (+y) towards forward (+z)
  return glm::angleAxis(a, glm::vec3(1, 0, 0));
}
// Positive turns forward (+z) towards +x.
glm::quat Yaw(float a) {
  return glm::angleAxis(a, glm::vec3(0, 1, 0));
}
glm::quat Roll(float a) {  // about z: positive turns up (+y) towards -x
  return glm::angleAxis(a, glm::vec3(0, 0, 1));
}
// The phase is in whole cycles, not radians, so a shift of 0.25 gives a cosine that starts at its
// peak. Looping clips pass whole multiples of t, which brings the wave back to its start at the
// end.
float Wave(float p, float shift = 0.0f) {
  return std::sin(kTwoPi * (p + shift));
}
// Input outside 0 to 1 is clamped, so callers may pass times before or after their ramp. The slope
// is zero at both ends, which keeps joints from jerking: 0.25 gives about 0.16 and 0.5 gives 0.5.
float Smooth(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}
// Floor rather than truncation, so negative phases wrap too: -0.25 becomes 0.75.
float Frac(float x) {
  return x - std::floor(x);
}
// 0 -> 1 over [a, b], then back to 0 over [c, d].
float Hump(float t, float a, float b, float c, float d) {
  // Needs a < b and c < d, or it divides by zero. b may equal c, which gives a peak with no hold:
  // with 0, 0.25, 0.25, 0.4 the value is 1 at t = 0.25 and 0.5 at t = 0.325.
  return Smooth((t - a) / (b - a)) * (1.0f - Smooth((t - c) / (d - c)));
}

// Turns pose functions into clips: the pose is computed at evenly spaced keys and every joint
// that moves gets a track.
class ClipMaker {
 public:
  ClipMaker(const Skeleton& skeleton) : skeleton_(skeleton) {}

  // The pose function receives t as a share of the clip, never seconds; length only scales the key
  // times. With 16 keys there are 17 frames, because both ends are stored.
  SkeletalClip Make(std::string name, float length, bool loop, int keys,
                    const std::function<void(float, Pose&)>& pose, float stride = 0.0f) const {
    SkeletalClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.loop = loop;
    clip.stride = stride;
    const size_t n = skeleton_.size();
    std::vector<Pose> frames(static_cast<size_t>(keys) + 1);
    for (int k = 0; k <= keys; ++k) {
      Pose& p = frames[static_cast<size_t>(k)];
      // Each frame starts from the bind pose, so a pose function sets only the joints it moves and
      // may add offsets to translations without them building up from key to key.
      p = skeleton_.bindPose;
      // A loop's last key is its first, so the cycle closes exactly.
      float t = loop && k == keys ? 0.0f : static_cast<float>(k) / keys;
      pose(t, p);
    }
    for (size_t j = 0; j < n; ++j) {
      bool turns = false, moves = false, scales = false;
      const JointPose& bind = skeleton_.bindPose[j];
      for (const Pose& f : frames) {
        // q and -q are the same turn, hence the absolute value of the dot product. The dot is the
        // cosine of half the angle between unit rotations, so turns below about 0.0028 radians
        // from the bind pose count as none.
        turns = turns || std::abs(std::abs(glm::dot(f[j].rotation, bind.rotation)) - 1.0f) > 1e-6f;
        moves = moves || glm::length(f[j].translation - bind.translation) > 1e-6f;
        scales = scales || glm::length(f[j].scale - bind.scale) > 1e-6f;
      }
      // A joint that keeps its bind pose in all frames gets no track. One that holds a constant
      // pose different from the bind still does, as the sleeping serpent needs.
      if (!turns && !moves && !scales) continue;
      platform::JointTrack track;
      track.joint = static_cast<int>(j);
      for (int k = 0; k <= keys; ++k) {
        const JointPose& f = frames[static_cast<size_t>(k)][j];
        // Times run to the full length even for a loop, whose last key repeats the pose of t = 0.
        // Channels that don't change stay empty, while those present have one entry per time.
        track.times.push_back(length * static_cast<float>(k) / keys);
        if (turns) track.rotations.push_back(f.rotation);
        if (moves) track.translations.push_back(f.translation);
        if (scales) track.scales.push_back(f.scale);
      }
      clip.tracks.push_back(std::move(track));
    }
    return clip;
  }

 private:
  // Held by reference, so the skeleton must outlive the maker.
  const Skeleton& skeleton_;
};

// ---------------------------------------------------------------- quadrupeds

// What a clip asks of a body at one moment; legs are placed by reaching for foot targets.
struct BodyPose {
  glm::vec3 rootOffset{0.0f};
  glm::quat rootTurn{1, 0, 0, 0};
  float pelvisDrop = 0.0f;  // metres
  float pelvisPitch = 0.0f, spinePitch = 0.0f, chestPitch = 0.0f;
  // Negative neck and head pitches raise the head, positive ones lower it.
  float neckPitch = 0.0f, neckYaw = 0.0f, headPitch = 0.0f, headYaw = 0.0f;
  float earPitch = 0.0f;
  float tailLift = 0.0f;  // negative straightens the tail backwards
  float tailSway = 0.0f;  // side to side
  float tailCurl = 0.0f;  // round the body (sleep)
  // In cycles, like t; it moves the sway wave along the tail.
  float tailPhase = 0.0f;
};

struct LegPose {
  bool reach = true;  // place the paw at `target` (model space), else bend by angles
  glm::vec3 target{0.0f};
  float spread = 0.0f;                           // rolls the leg outwards (radians)
  float upper = 0.0f, lower = 0.0f, paw = 0.0f;  // pitches when not reaching
  float curl = 0.0f;                             // extra paw pitch
};

class QuadrupedPoser {
 public:
  // The bind pose is worked out in model space once, to remember where each paw joint stands. The
  // skeleton and joints are kept by reference and must outlive the poser.
  QuadrupedPoser(const Skeleton& skeleton, const AnimalJoints& joints)
      : s_(skeleton), j_(joints), model_(skeleton.size()) {
    std::vector<glm::mat4> bind(skeleton.size());
    platform::LocalToModel(skeleton, skeleton.bindPose, bind);
    for (size_t k = 0; k < 4; ++k)
      neutral_[k] = glm::vec3(bind[static_cast<size_t>(joints.legs[k][2])][3]);
  }

  // The paw's standing place under its shoulder or hip.
  glm::vec3 Neutral(size_t leg) const { return neutral_[leg]; }
  const AnimalJoints& joints() const { return j_; }
  const std::vector<glm::mat4>& model() const { return model_; }

  // Expects p to hold the bind pose: the root and pelvis offsets are added to its translations,
  // while the rotations replace what was there. Calling it twice on the same pose would apply the
  // offsets twice.
  void Apply(const BodyPose& b, const std::array<LegPose, 4>& legs, Pose& p) {
    auto at = [&](int j) -> JointPose& { return p[static_cast<size_t>(j)]; };
    at(j_.root).translation += b.rootOffset;
    at(j_.root).rotation = b.rootTurn;
    at(j_.pelvis).translation.y -= b.pelvisDrop;
    at(j_.pelvis).rotation = Pitch(b.pelvisPitch);
    at(j_.spine).rotation = Pitch(b.spinePitch);
    at(j_.chest).rotation = Pitch(b.chestPitch);
    at(j_.neck).rotation = Yaw(b.neckYaw) * Pitch(b.neckPitch);
    at(j_.head).rotation = Yaw(b.headYaw) * Pitch(b.headPitch);
    // Only the left ear is tested, so a skeleton must have both ears or neither.
    if (j_.earL >= 0) {
      at(j_.earL).rotation = Pitch(b.earPitch) * Roll(0.1f * b.earPitch);
      at(j_.earR).rotation = Pitch(b.earPitch) * Roll(-0.1f * b.earPitch);
    }
    for (size_t k = 0; k < j_.tail.size(); ++k) {
      // Runs from 0 at the first tail joint to 1 at the last. The max keeps a one-joint tail from
      // dividing by zero.
      float f = static_cast<float>(k) / std::max<size_t>(j_.tail.size() - 1, 1);
      // Each joint lags the one before it by 1.2 radians, so the sway travels along the tail
      // instead of swinging it stiffly.
      float sway = b.tailSway * std::sin(kTwoPi * b.tailPhase - 1.2f * static_cast<float>(k));
      at(j_.tail[k]).rotation = Yaw(sway + b.tailCurl) * Pitch(b.tailLift * (0.3f + f));
    }
    // Must come after the body joints are set and before any leg is placed, since the legs read
    // their parent's matrix from here.
    platform::LocalToModel(s_, p, model_);
    for (size_t k = 0; k < 4; ++k)
      PlaceLeg(k, legs[k], p);
  }

 private:
  // Two-bone reach: the law of cosines gives the upper bone's angle, the lower bone then points
  // from the elbow to the target, and the paw cancels the remaining pitch. With both bones of
  // length 1 and a target 1 straight below, a front leg gets 60 degrees for the upper joint, -120
  // for the lower and 60 for the paw, which adds up to a flat paw under a level parent.
  void PlaceLeg(size_t k, const LegPose& leg, Pose& p) {
    const auto& ids = j_.legs[k];
    JointPose& upper = p[static_cast<size_t>(ids[0])];
    JointPose& lower = p[static_cast<size_t>(ids[1])];
    JointPose& paw = p[static_cast<size_t>(ids[2])];
    // A positive roll swings a hanging leg towards +x, so even legs take the minus sign and odd
    // legs the plus for spread to open both sides outwards.
    const float side = (k % 2 == 0) ? -1.0f : 1.0f;
    glm::quat roll = Roll(side * leg.spread);
    if (!leg.reach) {
      upper.rotation = roll * Pitch(leg.upper);
      lower.rotation = Pitch(leg.lower);
      paw.rotation = Pitch(leg.paw + leg.curl);
      return;
    }
    const bool front = k < 2;
    int parent = s_.parents[static_cast<size_t>(ids[0])];
    glm::mat4 parentModel = model_[static_cast<size_t>(parent)];
    glm::vec3 target = glm::vec3(glm::inverse(parentModel) * glm::vec4(leg.target, 1.0f));
    // Undoing the roll brings the target into the plane in which the leg bends. Only y and z are
    // used from here on, so a sideways remainder in x is not reached for.
    glm::vec3 d = glm::inverse(roll) * (target - upper.translation);
    const float a = j_.upperLength, bl = j_.lowerLength;
    // A target beyond the leg's length is approached along the same line, stopping just short of a
    // straight leg. The lower limit stops the leg folding onto itself and keeps the division below
    // away from zero.
    float dist = std::clamp(std::hypot(d.y, d.z), 0.25f * (a + bl), 0.999f * (a + bl));
    float towards = std::atan2(-d.z, -d.y);  // from straight down, positive backwards
    // With bones of very unequal length, the shortest allowed distance may form no triangle; the
    // clamp then keeps acos from returning NaN.
    float c = std::clamp((a * a + dist * dist - bl * bl) / (2.0f * a * dist), -1.0f, 1.0f);
    float bend = std::acos(c);
    // Elbows point back, knees forward.
    float upperAngle = front ? towards + bend : towards - bend;
    // Angles are measured from straight down and positive backwards, which is why both parts carry
    // a minus sign.
    glm::vec2 elbow(-std::cos(upperAngle) * a, -std::sin(upperAngle) * a);  // (y, z)
    glm::vec2 rest(-std::cos(towards) * dist - elbow.x, -std::sin(towards) * dist - elbow.y);
    float lowerAngle = std::atan2(-rest.y, -rest.x);
    // The parent's own pitch, so a planted paw lies flat whatever the body does.
    glm::vec3 parentForward = glm::normalize(glm::vec3(parentModel[2]));
    // Pitch(a) sends forward to (0, -sin a, cos a), so this recovers a.
    float parentPitch = std::atan2(-parentForward.y, parentForward.z);
    upper.rotation = roll * Pitch(upperAngle);
    // lowerAngle is measured in the parent's frame, but the joint turns relative to the upper
    // bone, so that bone's angle is taken off.
    lower.rotation = Pitch(lowerAngle - upperAngle);
    paw.rotation = Pitch(-lowerAngle - parentPitch + leg.curl);
  }

  const Skeleton& s_;
  const AnimalJoints& j_;
  // Joint matrices as of the latest Apply, taken after the body was posed and before the legs
  // were.
  std::vector<glm::mat4> model_;
  std::array<glm::vec3, 4> neutral_{};
};

struct Gait {
  float stride;                  // metres per cycle
  float duty;                    // share of the cycle a paw is on the ground
  std::array<float, 4> offsets;  // front_l, front_r, back_l, back_r
  float lift;                    // paw lift in the swing, metres
  float bob;                     // body rise and fall, metres
  int bobsPerCycle;
  float flex;    // spine flex (radians)
  float spread;  // legs rolled outwards
  float drop;    // pelvis lowered, metres
  float headUp;  // head pitched up (negative pitch)
  float tail;    // tail lift: below 0 the tail streams out behind
};

// Where a paw is at `phase` of a gait, relative to its standing place: on the ground it moves
// back at exactly the speed the body moves forward, so it stays put in the world.
glm::vec3 FootAt(const Gait& g, float phase, float pawHeight) {
  // The distance the body covers while the paw is down. For the walk that is 2.4 * 0.62, about
  // 1.49 leg lengths, so the paw goes from 0.74 ahead of its standing place to 0.74 behind.
  float sweep = g.stride * g.duty;
  if (phase < g.duty) return {0.0f, pawHeight, sweep * (0.5f - phase / g.duty)};
  // The swing starts and ends where the ground phase ends and starts, with zero lift at both
  // moments, so the path has no jump.
  float s = (phase - g.duty) / (1.0f - g.duty);
  float z = -sweep * 0.5f + sweep * Smooth(s);
  return {0.0f, pawHeight + g.lift * std::sin(kPi * s), z};
}

SkeletalClip GaitClip(const ClipMaker& maker, QuadrupedPoser& poser, const char* name,
                      const Gait& g, float speedForLength) {
  const AnimalJoints& j = poser.joints();
  auto pose = [&](float t, Pose& p) {
    BodyPose b;
    // bobsPerCycle must be whole for the body's height to match at the loop's seam.
    float bob = std::sin(kTwoPi * t * static_cast<float>(g.bobsPerCycle));
    b.pelvisDrop = g.drop - g.bob * bob;
    b.spinePitch = g.flex * Wave(t, 0.25f);
    b.pelvisPitch = -0.5f * g.flex * Wave(t, 0.25f);
    b.chestPitch = 0.3f * g.flex * Wave(t, 0.25f);
    // The neck takes back most of the spine's flex so the head stays steadier than the back.
    b.neckPitch = -b.spinePitch * 0.8f - g.headUp;
    b.headPitch = -0.2f * g.headUp;
    b.tailSway = 0.12f;
    b.tailPhase = t;
    b.tailLift = g.tail + 0.15f * bob;
    b.earPitch = -0.1f;
    std::array<LegPose, 4> legs;
    for (size_t k = 0; k < 4; ++k) {
      // At t = 0 the walk's phases are 0.25, 0.75, 0 and 0.5; with a duty of 0.62 only the front
      // right paw is in the air.
      float phase = Frac(t + g.offsets[k]);
      glm::vec3 n = poser.Neutral(k);
      float side = (k % 2 == 0) ? -1.0f : 1.0f;
      glm::vec3 foot = FootAt(g, phase, j.pawHeight);
      legs[k].target = glm::vec3(n.x + side * g.spread * 0.05f, foot.y, n.z + foot.z);
      legs[k].spread = g.spread;
      // The extra curl is zero at lift-off and touchdown, so the paw meets the ground flat.
      legs[k].curl =
          phase >= g.duty ? 0.5f * std::sin(kPi * (phase - g.duty) / (1.0f - g.duty)) : 0.0f;
    }
    poser.Apply(b, legs, p);
  };
  // One cycle lasts as long as the body needs to cover one stride at the given speed; the floor of
  // 0.01 prevents division by zero.
  return maker.Make(name, g.stride / std::max(speedForLength, 0.01f), true, 16, pose, g.stride);
}

// Feet planted at their standing places (optionally spread), for the clips that stand.
std::array<LegPose, 4> Standing(const QuadrupedPoser& poser, float spread = 0.0f) {
  std::array<LegPose, 4> legs;
  for (size_t k = 0; k < 4; ++k) {
    glm::vec3 n = poser.Neutral(k);
    // The height is the ground height for a paw, not the bind pose's, so lowering the pelvis bends
    // the legs and leaves the paws where they are.
    legs[k].target = glm::vec3(n.x, poser.joints().pawHeight, n.z);
    legs[k].spread = spread;
  }
  return legs;
}

std::vector<SkeletalClip> QuadrupedClips(const AnimalDescription& d, const Skeleton& skeleton,
                                         const AnimalJoints& j) {
  ClipMaker maker(skeleton);
  QuadrupedPoser poser(skeleton, j);
  const float leg = d.legLength, L = d.bodyLength;
  std::vector<SkeletalClip> clips;

  // gaits: a walk in lateral sequence, a half-bound for the run and the climb
  // A running squirrel streams its tail out behind, which also keeps its head in view.
  //        stride      duty   front_l front_r back_l back_r  lift        bob
  Gait walk{leg * 2.4f, 0.62f,       {0.25f, 0.75f, 0.0f, 0.5f},
            leg * 0.2f, leg * 0.03f, 2,
            0.03f,      0.0f,        leg * 0.04f,
            0.0f,       -0.35f};
  // The back paws land almost together and the front pair half a cycle later. With a duty of 0.24
  // no paw is down from t = 0.24 to 0.42 or from 0.74 to 0.94, which gives the leaps.
  Gait run{leg * 4.8f,  0.24f,       {0.5f, 0.58f, 0.0f, 0.06f},
           leg * 0.35f, leg * 0.12f, 1,
           0.22f,       0.0f,        leg * 0.12f,
           0.1f,        -0.9f};
  // Legs rolled well outwards and a lowered pelvis keep the body close to the surface.
  Gait climb{leg * 3.2f,  0.42f,       {0.5f, 0.56f, 0.0f, 0.06f},
             leg * 0.25f, leg * 0.03f, 1,
             0.15f,       0.55f,       leg * 0.3f,
             0.25f,       -0.6f};
  // The leg length cancels out of the durations: 2.4 / 8 gives a walk cycle of 0.3 s, the run
  // takes 0.12 s and the climb 0.16 s.
  clips.push_back(GaitClip(maker, poser, "walk", walk, leg * 8.0f));
  clips.push_back(GaitClip(maker, poser, "run", run, leg * 40.0f));
  clips.push_back(GaitClip(maker, poser, "climb", climb, leg * 20.0f));

  auto standingClip =
      [&](const char* name, float length, bool loop, int keys,
          const std::function<void(float, BodyPose&, std::array<LegPose, 4>&)>& fn) {
        // Each key starts from a level body with planted paws, so a motion states only its
        // differences. Capturing by reference works because Make calls the function before it
        // returns.
        clips.push_back(maker.Make(name, length, loop, keys, [&](float t, Pose& p) {
          BodyPose b;
          std::array<LegPose, 4> legs = Standing(poser);
          fn(t, b, legs);
          poser.Apply(b, legs, p);
        }));
      };

  standingClip("idle", 4.0f, true, 16, [&](float t, BodyPose& b, std::array<LegPose, 4>&) {
    b.pelvisDrop = leg * 0.02f * (1.0f + Wave(t * 2.0f));  // breathing
    // A look to one side and then to the other; both humps are back at zero before t = 1, so the
    // loop closes.
    b.neckYaw = 0.35f * Hump(t, 0.15f, 0.3f, 0.4f, 0.55f) - 0.3f * Hump(t, 0.6f, 0.7f, 0.8f, 0.95f);
    b.neckPitch = -0.1f;
    b.headPitch = 0.08f * Wave(t * 2.0f);
    b.earPitch = -0.15f * Hump(t, 0.45f, 0.48f, 0.5f, 0.53f);
    b.tailSway = 0.08f;
    b.tailPhase = t;
  });
  standingClip("eat", 1.0f, true, 8, [&](float t, BodyPose& b, std::array<LegPose, 4>& legs) {
    // Sitting up on the haunches, the front paws at the mouth, nibbling.
    b.pelvisDrop = leg * 0.35f;
    b.pelvisPitch = -0.75f;
    b.spinePitch = -0.15f;
    b.neckPitch = 0.55f;
    b.headPitch = 0.25f + 0.08f * Wave(t * 2.0f);
    b.tailLift = 0.2f;
    for (size_t k = 0; k < 2; ++k) {
      // The front legs are bent by angles because the paws leave the ground and should move with
      // the raised chest.
      legs[k].reach = false;
      legs[k].upper = -1.2f;
      legs[k].lower = -0.9f + 0.1f * Wave(t * 2.0f);
      legs[k].paw = -0.5f;
    }
    for (size_t k = 2; k < 4; ++k)
      legs[k].target.z += L * 0.15f;
  });
  standingClip("drink", 1.2f, true, 8, [&](float t, BodyPose& b, std::array<LegPose, 4>& legs) {
    b.chestPitch = 0.25f;
    b.spinePitch = 0.1f;
    b.neckPitch = 0.75f + 0.1f * Wave(t * 2.0f);
    b.headPitch = 0.35f;
    b.tailLift = 0.1f;
    for (size_t k = 0; k < 2; ++k)
      legs[k].target.z += L * 0.12f;
  });
  standingClip("dig", 0.5f, true, 8, [&](float t, BodyPose& b, std::array<LegPose, 4>& legs) {
    b.chestPitch = 0.3f;
    b.neckPitch = 0.3f;
    for (size_t k = 0; k < 2; ++k) {
      // The two paws work half a cycle apart. Each goes from 0.25 body lengths ahead to 0.15
      // behind, lifted during the first half and on the ground in the second, then returns forward
      // within one key interval.
      float ph = Frac(t + 0.5f * static_cast<float>(k));
      legs[k].target.z += L * 0.25f - L * 0.4f * ph;
      legs[k].target.y += leg * 0.25f * std::max(0.0f, std::sin(kTwoPi * ph));
    }
  });
  standingClip("sleep", 3.0f, true, 8, [&](float t, BodyPose& b, std::array<LegPose, 4>& legs) {
    // Curled up: low on the ground, head tucked down, the tail wrapped round.
    b.pelvisDrop = leg * 0.6f - leg * 0.02f * Wave(t);
    b.spinePitch = 0.25f;
    b.chestPitch = 0.2f;
    b.neckPitch = 0.9f;
    b.neckYaw = 0.5f;
    b.headPitch = 0.3f;
    b.tailLift = -0.9f;
    b.tailCurl = 0.45f;
    b.earPitch = -0.4f;
    for (LegPose& l : legs)
      l.target.y += leg * 0.05f;
  });
  standingClip("glide", 1.0f, true, 8, [&](float t, BodyPose& b, std::array<LegPose, 4>& legs) {
    // Legs spread flat to the sides, stretching the membranes; the tail straight out behind.
    b.neckPitch = -0.35f;
    b.tailLift = -1.4f;
    b.tailSway = 0.05f;
    b.tailPhase = t;
    b.earPitch = -0.5f;
    for (size_t k = 0; k < 4; ++k) {
      bool front = k < 2;
      legs[k].reach = false;
      // About 83 degrees, so the legs stand out almost level; the upper pitches then send the
      // front pair forwards and the back pair backwards.
      legs[k].spread = 1.45f + 0.04f * Wave(t);
      legs[k].upper = front ? -0.65f : 0.6f;
      legs[k].lower = 0.0f;
      legs[k].paw = 0.0f;
    }
  });
  standingClip("jump", 0.6f, false, 12, [&](float t, BodyPose& b, std::array<LegPose, 4>& legs) {
    // The crouch is deepest at 0.15 s and the stretch holds from 0.27 to 0.36 s. The root isn't
    // moved, so the clip holds no travel through the air.
    float crouch = Hump(t, 0.0f, 0.25f, 0.25f, 0.4f), stretch = Hump(t, 0.3f, 0.45f, 0.6f, 1.0f);
    b.pelvisDrop = leg * (0.45f * crouch - 0.1f * stretch);
    b.spinePitch = -0.25f * stretch;
    b.neckPitch = -0.3f * stretch;
    b.tailLift = -0.8f * stretch;
    for (size_t k = 0; k < 4; ++k) {
      bool front = k < 2;
      legs[k].target.z += (front ? 1.0f : -1.0f) * L * 0.3f * stretch;
      legs[k].target.y += leg * 0.2f * stretch;
    }
  });
  standingClip("attack", 0.4f, false, 10, [&](float t, BodyPose& b, std::array<LegPose, 4>& legs) {
    float lunge = Hump(t, 0.0f, 0.35f, 0.6f, 1.0f);
    b.rootOffset.z = L * 0.35f * lunge;
    b.chestPitch = 0.25f * lunge;
    b.neckPitch = -0.2f * lunge;
    b.headPitch = -0.2f * lunge;
    b.earPitch = -0.6f * lunge;
    b.tailLift = 0.4f * lunge;
    for (size_t k = 0; k < 2; ++k) {
      // The second paw starts later, at 0.1 s against 0.04 s, but both are fully out at 0.14 s.
      float swipe = Hump(t, 0.1f + 0.15f * static_cast<float>(k), 0.35f, 0.5f, 0.8f);
      legs[k].target.z += L * 0.5f * swipe - b.rootOffset.z;
      legs[k].target.y += leg * 0.6f * swipe;
    }
    for (size_t k = 2; k < 4; ++k)
      legs[k].target.z -= b.rootOffset.z;
  });
  standingClip("damage", 0.35f, false, 8, [&](float t, BodyPose& b, std::array<LegPose, 4>& legs) {
    float flinch = Hump(t, 0.0f, 0.2f, 0.4f, 1.0f);
    b.rootOffset.z = -L * 0.2f * flinch;
    b.rootTurn = Roll(0.25f * flinch);
    b.neckPitch = -0.5f * flinch;
    b.earPitch = -0.8f * flinch;
    b.tailLift = 0.5f * flinch;
    for (LegPose& l : legs)
      l.target.z -= b.rootOffset.z;
  });
  standingClip("die", 0.8f, false, 10, [&](float t, BodyPose& b, std::array<LegPose, 4>& legs) {
    // The fall is complete at 80% of the clip, which is 0.64 s, and the last keys hold the fallen
    // pose instead of returning to standing.
    float fall = Smooth(t / 0.8f);
    b.rootTurn = Roll(1.45f * fall);
    b.rootOffset =
        glm::vec3(-d.bodyWidth * 0.2f * fall, d.bodyWidth * 0.35f * fall - leg * 0.7f * fall, 0.0f);
    b.neckPitch = 0.3f * fall;
    b.earPitch = -0.5f * fall;
    b.tailLift = -0.9f * fall;
    for (size_t k = 0; k < 4; ++k) {
      // Bent by angles, since targets on the ground would pull the legs out of line as the body
      // rolls over.
      legs[k].reach = false;
      legs[k].upper = (k < 2 ? -0.5f : 0.5f) * fall;
      legs[k].lower = 0.2f * fall;
    }
  });
  return clips;
}

// ---------------------------------------------------------------- serpent

std::vector<SkeletalClip> SerpentClips(const AnimalDescription& d, const Skeleton& skeleton,
                                       const AnimalJoints& j) {
  ClipMaker maker(skeleton);
  std::vector<SkeletalClip> clips;
  // The chain needs at least two joints, because the position along it is divided by n - 1.
  const size_t n = j.chain.size();
  const float waves = 1.5f, wavelength = d.bodyLength / waves;
  auto chain = [&](Pose& p, const std::function<glm::quat(size_t, float)>& turn) {
    for (size_t k = 0; k < n; ++k) {
      float f = static_cast<float>(k) / static_cast<float>(n - 1);
      p[static_cast<size_t>(j.chain[k])].rotation = turn(k, f);
    }
  };
  // A wave that runs from the head to the tail as fast as the body moves: one wavelength a cycle.
  auto slither = [&](float amplitude) {
    // The amplitude is captured by value because the returned function outlives the call that made
    // it; the rest refers to locals that last until all clips are built.
    return [&, amplitude](float t, Pose& p) {
      chain(p, [&](size_t k, float f) {
        // The swing grows from 40% of the amplitude at the first joint to all of it at the last.
        // In one cycle a crest moves two thirds of the chain, which is one wavelength and so the
        // stride given to the clip.
        float a = amplitude * (0.4f + 0.6f * f) * std::sin(kTwoPi * (f * waves - t));
        return Yaw(k == 0 ? 0.4f * a : a);
      });
      p[static_cast<size_t>(j.head)].rotation = Yaw(-0.3f * amplitude * std::sin(-kTwoPi * t));
    };
  };
  // Walk and run share a stride, so the shorter run cycle means a faster body: for a length of 1.2
  // the wavelength is 0.8, giving 0.8 per second against about 1.33.
  clips.push_back(maker.Make("walk", 1.0f, true, 16, slither(0.32f), wavelength));
  clips.push_back(maker.Make("run", 0.6f, true, 16, slither(0.45f), wavelength));
  clips.push_back(maker.Make("climb", 1.0f, true, 16, slither(0.32f), wavelength));
  // At rest a snake lies in loose curves, never in a straight line.
  auto raised = [&](float lift, float sway, float t, Pose& p) {
    chain(p, [&](size_t k, float f) {
      // The first three joints share the lift and the next two give half of it back: a lift of 0.5
      // becomes three turns of -0.167 and two of 0.125. A negative lift reverses both.
      float up = k < 3 ? -lift / 3.0f : (k < 5 ? lift / 4.0f : 0.0f);
      float rest = 0.4f * std::sin(kTwoPi * 1.1f * f + 0.8f);
      return Yaw(rest + sway * std::sin(kTwoPi * t - 0.5f * static_cast<float>(k))) * Pitch(up);
    });
  };
  auto still = [&](const char* name, float length, float lift, float sway) {
    clips.push_back(maker.Make(name, length, true, 12,
                               [&, lift, sway](float t, Pose& p) { raised(lift, sway, t, p); }));
  };
  still("idle", 3.0f, 0.5f, 0.08f);
  still("glide", 1.0f, 0.2f, 0.05f);
  clips.push_back(maker.Make("eat", 1.0f, true, 8, [&](float t, Pose& p) {
    raised(-0.3f, 0.02f, t, p);
    p[static_cast<size_t>(j.head)].rotation = Pitch(0.3f + 0.1f * Wave(t * 2.0f));
  }));
  clips.push_back(maker.Make("drink", 1.0f, true, 8, [&](float t, Pose& p) {
    raised(-0.3f, 0.02f, t, p);
    p[static_cast<size_t>(j.head)].rotation = Pitch(0.4f + 0.05f * Wave(t * 2.0f));
  }));
  clips.push_back(
      maker.Make("dig", 1.0f, true, 8, [&](float t, Pose& p) { raised(-0.2f, 0.1f, t, p); }));
  clips.push_back(maker.Make("sleep", 3.0f, true, 8, [&](float, Pose& p) {
    // The turns add up to 1.3 circles however many joints there are; with 13 joints each turns
    // about 0.63 radians.
    chain(p, [&](size_t, float) { return Yaw(kTwoPi * 1.3f / static_cast<float>(n)); });
  }));
  auto strike = [&](float t, Pose& p) {
    // The windows overlap from 0.35 to 0.5, so the coil releases into the lunge without a pause
    // between them.
    float coil = Hump(t, 0.0f, 0.3f, 0.35f, 0.5f), lunge = Hump(t, 0.35f, 0.55f, 0.7f, 1.0f);
    raised(0.9f * coil + 0.4f * lunge, 0.0f, t, p);
    p[static_cast<size_t>(j.root)].translation.z += d.bodyLength * 0.25f * lunge;
  };
  clips.push_back(maker.Make("attack", 0.5f, false, 12, strike));
  clips.push_back(maker.Make("jump", 0.5f, false, 12, strike));
  clips.push_back(maker.Make("damage", 0.35f, false, 8, [&](float t, Pose& p) {
    float flinch = Hump(t, 0.0f, 0.2f, 0.4f, 1.0f);
    // Neighbouring joints turn opposite ways, so the body kinks into a zigzag instead of curling
    // to one side.
    chain(p, [&](size_t k, float) { return Yaw(0.3f * flinch * (k % 2 ? 1.0f : -1.0f)); });
  }));
  clips.push_back(maker.Make("die", 0.8f, false, 10, [&](float t, Pose& p) {
    float fall = Smooth(t / 0.8f);
    // About 160 degrees, so it ends nearly on its back, again by 80% of the clip.
    p[static_cast<size_t>(j.root)].rotation = Roll(2.8f * fall);
    p[static_cast<size_t>(j.root)].translation.y += d.bodyWidth * fall;
    chain(p, [&](size_t k, float) { return Yaw(0.25f * fall * std::sin(static_cast<float>(k))); });
  }));
  return clips;
}

}  // namespace

// Both kinds of body yield the same thirteen clip names but in a different order, so a clip should
// be found by name and not by index.
std::vector<SkeletalClip> MakeAnimalClips(const AnimalDescription& description,
                                          const Skeleton& skeleton, const AnimalJoints& joints) {
  return description.serpent ? SerpentClips(description, skeleton, joints)
                             : QuadrupedClips(description, skeleton, joints);
}

}  // namespace acorn
