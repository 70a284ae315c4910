#include "content/animals/AnimalGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "content/animals/AnimalClips.h"
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/SquirrelGenerator.h"
#include "content/textures/ImageFill.h"
#include "content/textures/Noise.h"

namespace acorn {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
using Uv = SquirrelUvLayout;
using platform::JointPose;
using platform::Skeleton;

// Ears use the right half of the limbs' rectangle, so an animal with bare ears can paint them
// apart from its legs; the squirrel's skins paint the whole rectangle as fur.
constexpr UvRect kEars{{0.625f, 0.5f}, {0.75f, 0.75f}};
constexpr UvRect kLegs{{0.5f, 0.5f}, {0.625f, 0.75f}};
// Within the dark rectangle: the eyes, the nose (which an animal with coloured eyes paints
// black) and the white of the catch-light, which every painter puts at (0.3, 0.3) of it.
constexpr UvRect kEye{{0.75f, 0.5f}, {0.8875f, 0.6375f}};
constexpr UvRect kNose{{0.9f, 0.65f}, {1.0f, 0.75f}};
constexpr UvRect kGlint{{0.8225f, 0.5725f}, {0.8275f, 0.5775f}};
// The flank's fur, for the muscles over the legs and the neck: the body's colour without the
// back's stripe or the belly.
constexpr UvRect kFlank{{0.0f, 0.15f}, {0.5f, 0.28f}};

// ---------------------------------------------------------------- influences

// Up to four joints and their weights for one vertex.
struct Influence {
  std::array<int, 4> joint{0, 0, 0, 0};
  std::array<float, 4> weight{0, 0, 0, 0};

  static Influence Of(int j) {
    Influence i;
    i.joint[0] = j;
    i.weight[0] = 1.0f;
    return i;
  }
  static Influence Between(int a, int b, float t) {
    Influence i;
    i.joint = {a, b, 0, 0};
    i.weight = {1.0f - t, t, 0, 0};
    return i;
  }
  // a weighted by (1 - t) together with b weighted by t, keeping the four heaviest joints.
  static Influence Mix(const Influence& a, const Influence& b, float t) {
    std::array<std::pair<int, float>, 8> all{};
    int n = 0;
    auto add = [&](int j, float w) {
      if (w <= 0.0f) return;
      for (int k = 0; k < n; ++k) {
        if (all[k].first != j) continue;
        all[k].second += w;
        return;
      }
      all[n++] = {j, w};
    };
    for (int k = 0; k < 4; ++k) {
      add(a.joint[k], a.weight[k] * (1.0f - t));
      add(b.joint[k], b.weight[k] * t);
    }
    for (int k = 1; k < n; ++k)  // heaviest first
      for (int m = k; m > 0 && all[m].second > all[m - 1].second; --m)
        std::swap(all[m], all[m - 1]);
    Influence out;
    for (int k = 0; k < std::min(n, 4); ++k) {
      out.joint[k] = all[k].first;
      out.weight[k] = all[k].second;
    }
    return out;
  }
};

// Collects a skinned mesh: shapes go through a MeshBuilder, and each shape's new vertices are
// weighed right after it is added.
class SkinBuilder {
 public:
  MeshBuilder mesh;

  size_t Mark() const { return mesh.VertexCount(); }
  // fn(index from `first`, position) -> Influence, for every vertex added since `first`.
  template <class Fn>
  void Weigh(size_t first, Fn&& fn) {
    for (size_t i = first; i < mesh.VertexCount(); ++i)
      weights_.push_back(fn(i - first, mesh.Position(i)));
  }
  void WeighAll(size_t first, const Influence& influence) {
    Weigh(first, [&](size_t, const glm::vec3&) { return influence; });
  }

  platform::SkinnedMesh Take() {
    platform::SkinnedMesh out;
    out.mesh = mesh.Take();
    out.skin.joints.reserve(weights_.size());
    out.skin.weights.reserve(weights_.size());
    for (const Influence& w : weights_) {
      out.skin.joints.emplace_back(w.joint[0], w.joint[1], w.joint[2], w.joint[3]);
      out.skin.weights.emplace_back(w.weight[0], w.weight[1], w.weight[2], w.weight[3]);
    }
    out.skin.Normalize();
    // The painters fill pictures top row first and the renderer uploads them bottom row first,
    // so texture v runs the other way from the painted layout's v.
    for (glm::vec2& uv : out.mesh.uvs)
      uv.y = 1.0f - uv.y;
    weights_.clear();
    return out;
  }

 private:
  std::vector<Influence> weights_;
};

// Nearest point of a joint chain (model positions): the two joints around it and the blend.
Influence ChainInfluence(const glm::vec3& p, const std::vector<int>& chain,
                         const std::vector<glm::vec3>& at) {
  float best = 1e30f;
  Influence out = Influence::Of(chain.front());
  for (size_t k = 0; k + 1 < chain.size(); ++k) {
    glm::vec3 a = at[static_cast<size_t>(chain[k])], b = at[static_cast<size_t>(chain[k + 1])];
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    float d = glm::length(p - (a + ab * t));
    if (d >= best) continue;
    best = d;
    out = Influence::Between(chain[k], chain[k + 1], t);
  }
  return out;
}

// A limb's skin: each bone carries the skin along its own length, and only over `region` (a
// part of the segment) on either side of a joint does the weight slide to the next bone, half
// and half at the joint itself. A linear blend along whole bones would bend a thigh like
// rubber and pinch a folded knee; the chain's last joint takes its end whole (a paw, a head).
Influence JointInfluence(const glm::vec3& p, const std::vector<int>& chain,
                         const std::vector<glm::vec3>& at, float region) {
  float best = 1e30f, bestT = 0.0f;
  size_t seg = 0;
  for (size_t k = 0; k + 1 < chain.size(); ++k) {
    glm::vec3 a = at[static_cast<size_t>(chain[k])], b = at[static_cast<size_t>(chain[k + 1])];
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    float d = glm::length(p - (a + ab * t));
    if (d >= best) continue;
    best = d;
    bestT = t;
    seg = k;
  }
  auto smooth = [](float x) { return x * x * (3.0f - 2.0f * x); };
  const int bone = chain[seg];
  if (bestT >= 0.5f) {
    float f = std::clamp((bestT - (1.0f - region)) / region, 0.0f, 1.0f);
    float share = seg + 2 == chain.size() ? 1.0f : 0.5f;
    return Influence::Between(bone, chain[seg + 1], smooth(f) * share);
  }
  if (seg == 0) return Influence::Of(bone);
  float f = std::clamp((region - bestT) / region, 0.0f, 1.0f);
  return Influence::Between(bone, chain[seg - 1], smooth(f) * 0.5f);
}

// A surface whose normals come from its own shape (central differences), turned to face away
// from `inside(u, v)`.
template <class PointFn, class InsideFn>
void AddShape(MeshBuilder& b, int columns, int rows, const UvRect& uv, PointFn&& point,
              InsideFn&& inside) {
  b.AddSurface(columns, rows, [&](float u, float v) {
    const float e = 0.004f;
    glm::vec3 p = point(u, v);
    glm::vec3 du = point(std::min(u + e, 1.0f), v) - point(std::max(u - e, 0.0f), v);
    glm::vec3 dv = point(u, std::min(v + e, 1.0f)) - point(u, std::max(v - e, 0.0f));
    glm::vec3 n = glm::cross(du, dv);
    glm::vec3 out = p - inside(u, v);
    if (glm::length(n) < 1e-9f) n = out;
    n = glm::normalize(n);
    if (glm::dot(n, out) < 0.0f) n = -n;
    return MeshBuilder::Vertex{p, n, uv.At(u, v)};
  });
}

// A tapered capsule from a to b: radius ra round a and rb round b, with round ends, so two
// capsules meeting at a joint overlap in a ball and a bent joint shows no crease or gap.
void AddCapsule(MeshBuilder& m, const glm::vec3& a, const glm::vec3& b, float ra, float rb,
                int sides, int rings, const UvRect& uv) {
  const glm::vec3 axis = glm::normalize(b - a);
  const glm::vec3 side = glm::normalize(
      glm::cross(axis, std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
  const glm::vec3 up = glm::cross(side, axis);
  const float length = glm::length(b - a), total = ra + length + rb;
  auto along = [&](float v) { return -ra + v * total; };
  auto radius = [&](float t) {
    if (t < 0.0f) return std::sqrt(std::max(ra * ra - t * t, 0.0f));
    if (t > length) return std::sqrt(std::max(rb * rb - (t - length) * (t - length), 0.0f));
    return ra + (rb - ra) * (t / length);
  };
  AddShape(
      m, sides, rings, uv,
      [&](float u, float v) {
        float t = along(v), angle = u * 2.0f * kPi;
        glm::vec3 radial = side * std::cos(angle) + up * std::sin(angle);
        return a + axis * t + radial * radius(t);
      },
      [&](float, float v) { return a + axis * std::clamp(along(v), 0.0f, length); });
}

int Segments(float detail, int full) {
  return std::max(4, static_cast<int>(std::lround(full * detail)));
}

// ---------------------------------------------------------------- quadruped layout

struct Body {
  const AnimalDescription& d;
  Skeleton skeleton;
  AnimalJoints joints;
  std::vector<glm::vec3> at;  // model position of each joint in the bind pose
  std::vector<glm::vec3> tailCurve;
  float bodyY = 0.0f;
  glm::vec3 headCentre{0.0f};

  explicit Body(const AnimalDescription& description) : d(description) {}

  int Joint(const char* name, int parent, const glm::vec3& modelPosition) {
    glm::vec3 local = parent >= 0 ? modelPosition - at[static_cast<size_t>(parent)] : modelPosition;
    JointPose pose;
    pose.translation = local;
    at.push_back(modelPosition);
    return skeleton.AddJoint(name, parent, pose);
  }
};

// The tail's spine in the bind pose, base first. A bushy tail rises behind the rump in an S and
// flicks its tip backwards, so from behind and above the back and the head stay in view.
std::vector<glm::vec3> TailCurve(const AnimalDescription& d, const glm::vec3& base) {
  float s = d.tailLength;
  std::vector<glm::vec3> pts;
  if (d.tailShape == TailShape::Bushy) {
    // Along the ground behind, then up into a loop whose top stays below the line from the
    // play camera to the head.
    const float shape[8][2] = {{0.0f, 0.0f},   {-0.2f, -0.12f}, {-0.44f, -0.14f}, {-0.64f, -0.02f},
                               {-0.7f, 0.16f}, {-0.6f, 0.3f},   {-0.42f, 0.28f},  {-0.36f, 0.14f}};
    for (const auto& p : shape)
      pts.push_back(base + glm::vec3(0.0f, p[1] * s, p[0] * s));
    return pts;
  }
  if (d.tailShape == TailShape::Brush) {
    // A wolf carries its brush low: out behind the rump, then hanging towards the hocks.
    for (int k = 0; k < 6; ++k) {
      float t = k / 5.0f;
      pts.push_back(base + glm::vec3(0.0f, -s * (0.12f * t + 0.45f * t * t), -s * 0.78f * t));
    }
    return pts;
  }
  // Thin and short tails hang back and a little down.
  for (int k = 0; k < 6; ++k) {
    float t = k / 5.0f;
    float droop = d.tailShape == TailShape::Thin ? 0.25f : 0.15f;
    pts.push_back(base + glm::vec3(0.0f, -droop * s * t * t + 0.05f * s * t, -s * t));
  }
  return pts;
}

glm::vec3 CurveAt(const std::vector<glm::vec3>& pts, float t) {
  float f = t * static_cast<float>(pts.size() - 1);
  int i = std::min(static_cast<int>(f), static_cast<int>(pts.size()) - 2);
  float s = f - static_cast<float>(i);
  glm::vec3 p0 = pts[static_cast<size_t>(std::max(i - 1, 0))];
  glm::vec3 p1 = pts[static_cast<size_t>(i)], p2 = pts[static_cast<size_t>(i + 1)];
  glm::vec3 p3 = pts[static_cast<size_t>(std::min(i + 2, static_cast<int>(pts.size()) - 1))];
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s * s +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * s * s * s);
}

void BuildQuadrupedSkeleton(Body& b) {
  const AnimalDescription& d = b.d;
  AnimalJoints& j = b.joints;
  float L = d.bodyLength, W = d.bodyWidth, H = d.bodyHeight, leg = d.legLength;
  b.bodyY = leg + H * 0.22f;
  j.root = b.Joint("root", -1, {0.0f, 0.0f, 0.0f});
  j.pelvis = b.Joint("pelvis", j.root, {0.0f, b.bodyY, -L * 0.38f});
  j.spine = b.Joint("spine", j.pelvis, {0.0f, b.bodyY + H * 0.05f, 0.0f});
  j.chest = b.Joint("chest", j.spine, {0.0f, b.bodyY, L * 0.38f});
  glm::vec3 neck(0.0f, b.bodyY + H * 0.28f, L * 0.52f);
  j.neck = b.Joint("neck", j.chest, neck);
  glm::vec3 head = neck + glm::vec3(0.0f, d.neckLength * 0.8f, d.neckLength * 0.6f);
  j.head = b.Joint("head", j.neck, head);
  b.headCentre = head + glm::vec3(0.0f, d.headSize * 0.22f, d.headSize * 0.3f);
  const float hs = d.headSize;
  j.earL = b.Joint("ear_l", j.head, b.headCentre + glm::vec3(-hs * 0.28f, hs * 0.34f, -hs * 0.12f));
  j.earR = b.Joint("ear_r", j.head, b.headCentre + glm::vec3(hs * 0.28f, hs * 0.34f, -hs * 0.12f));

  if (d.tailShape != TailShape::None) {
    glm::vec3 base(0.0f, b.bodyY + H * 0.12f, -L * 0.58f);
    b.tailCurve = TailCurve(d, base);
    int parent = j.pelvis;
    const int count = 6;
    for (int k = 0; k < count; ++k) {
      std::string name = "tail_" + std::to_string(k);
      parent = b.Joint(name.c_str(), parent, CurveAt(b.tailCurve, k / float(count - 1)));
      j.tail.push_back(parent);
    }
  }

  j.pawHeight = d.legThickness * 0.35f;
  j.upperLength = (leg - j.pawHeight) * 0.5f;
  j.lowerLength = (leg - j.pawHeight) * 0.5f;
  j.bodyLength = L;
  const char* names[4] = {"front_l", "front_r", "back_l", "back_r"};
  for (int k = 0; k < 4; ++k) {
    bool front = k < 2;
    float side = (k % 2 == 0) ? -1.0f : 1.0f;
    float z = front ? L * 0.4f : -L * 0.36f;
    float x = side * W * (front ? 0.3f : 0.33f);
    int parent = front ? j.chest : j.pelvis;
    std::string n = names[k];
    int upper = b.Joint((n + "_upper").c_str(), parent, {x, leg, z});
    int lower = b.Joint((n + "_lower").c_str(), upper, {x, leg - j.upperLength, z});
    int paw = b.Joint((n + "_paw").c_str(), lower, {x, j.pawHeight, z});
    j.legs[static_cast<size_t>(k)] = {upper, lower, paw};
  }
}

// ---------------------------------------------------------------- quadruped mesh

void AddTorso(Body& b, SkinBuilder& s) {
  const AnimalDescription& d = b.d;
  float L = d.bodyLength, W = d.bodyWidth, H = d.bodyHeight;
  float z0 = -L * 0.64f, z1 = L * 0.62f;
  auto centre = [&](float t) {
    float z = z0 + (z1 - z0) * t;
    // The back arches a little over the hips and the chest sits lower than the rump.
    float y = b.bodyY + H * (0.06f * std::sin(kPi * t) - 0.05f * t);
    return glm::vec3(0.0f, y, z);
  };
  // u along the body (rump to chest), v around one side from the back (0) to the belly (1);
  // the other side mirrors it and shares the texture.
  auto point = [&](float u, float v, float side) {
    float along = std::pow(std::max(std::sin(kPi * u), 0.0f), 0.55f);
    float haunch = 1.0f + 0.12f * std::exp(-std::pow((u - 0.22f) / 0.16f, 2.0f));
    float rx = W * 0.5f * along * haunch, ry = H * 0.5f * along;
    float a = v * kPi;
    float c = std::cos(a);
    // Under the body the keel of the chest drops and the belly tucks up before the hind legs.
    if (c < 0.0f) {
      float keel = d.chestDepth * std::exp(-std::pow((u - 0.72f) / 0.17f, 2.0f));
      float tuck = d.waistTuck * std::exp(-std::pow((u - 0.4f) / 0.14f, 2.0f));
      ry *= 1.0f + 2.0f * (keel - tuck);
    }
    return centre(u) + glm::vec3(side * rx * std::sin(a), ry * c, 0.0f);
  };
  const int along = Segments(d.detail, 14), around = Segments(d.detail, 8);
  const std::vector<int> spine{b.joints.pelvis, b.joints.spine, b.joints.chest};
  for (float side : {1.0f, -1.0f}) {
    size_t first = s.Mark();
    AddShape(
        s.mesh, along, around, Uv::kBody, [&](float u, float v) { return point(u, v, side); },
        [&](float u, float) { return centre(u); });
    s.Weigh(first, [&](size_t i, const glm::vec3&) {
      float u = static_cast<float>(i % static_cast<size_t>(along + 1)) / static_cast<float>(along);
      Influence w = ChainInfluence(centre(u), spine, b.at);
      // The front of the chest bends a little with the neck.
      if (u > 0.9f) w = Influence::Mix(w, Influence::Of(b.joints.neck), (u - 0.9f) * 3.0f);
      return w;
    });
  }
}

void AddNeckAndHead(Body& b, SkinBuilder& s) {
  const AnimalDescription& d = b.d;
  const AnimalJoints& j = b.joints;
  const float hs = d.headSize;
  const int seg = Segments(d.detail, 10), rings = Segments(d.detail, 7);
  // A distant body keeps the eyes and the nose and leaves out what only shows near: the
  // catch-lights and the cheeks.
  const bool fine = d.detail >= 0.6f;
  glm::vec3 neckBase =
      b.at[static_cast<size_t>(j.neck)] + glm::vec3(0.0f, -d.bodyHeight * 0.14f, -0.01f);
  glm::vec3 neckTop = b.headCentre - glm::vec3(0.0f, hs * 0.1f, hs * 0.15f);
  size_t first = s.Mark();
  // The neck wears the flank's fur; thick at the shoulders and as wide as the skull at the top,
  // with round ends sunk into both.
  AddCapsule(s.mesh, neckBase, neckTop, d.bodyHeight * 0.4f, hs * 0.4f, seg, Segments(d.detail, 6),
             kFlank);
  const std::vector<int> neckChain{j.chest, j.neck, j.head};
  s.Weigh(first,
          [&](size_t, const glm::vec3& p) { return JointInfluence(p, neckChain, b.at, 0.45f); });

  first = s.Mark();
  const glm::vec3 c = b.headCentre;
  s.mesh.AddEllipsoid(c, {hs * 0.5f, hs * 0.45f, hs * 0.52f}, seg + 4, rings + 2, Uv::kHead);
  // Muzzle, nose, cheeks and big dark eyes: the face must read from the play camera.
  glm::vec3 nose;
  if (d.snoutLength < hs * 0.45f) {
    // A rodent's short round muzzle.
    glm::vec3 muzzle = c + glm::vec3(0.0f, -hs * 0.12f, hs * 0.36f + d.snoutLength * 0.35f);
    float muzzleLength = d.snoutLength * 0.6f + hs * 0.12f;
    s.mesh.AddEllipsoid(muzzle, {hs * 0.24f, hs * 0.2f, muzzleLength}, seg, rings, Uv::kLight);
    nose = muzzle + glm::vec3(0.0f, hs * 0.08f, muzzleLength * 0.92f);
  } else {
    // A long snout tapers from the skull to the nose: a wide base under the eyes, a narrower
    // bridge and a rounded tip, overlapping so the face has no step.
    const float L = d.snoutLength;
    glm::vec3 base = c + glm::vec3(0.0f, -hs * 0.12f, hs * 0.34f);
    s.mesh.AddEllipsoid(base + glm::vec3(0.0f, 0.0f, L * 0.2f), {hs * 0.3f, hs * 0.25f, L * 0.55f},
                        seg, rings, Uv::kLight);
    glm::vec3 tip = base + glm::vec3(0.0f, -hs * 0.03f, L * 0.85f);
    s.mesh.AddEllipsoid(tip - glm::vec3(0.0f, 0.0f, L * 0.22f), {hs * 0.17f, hs * 0.15f, L * 0.4f},
                        seg, rings, Uv::kLight);
    nose = tip + glm::vec3(0.0f, hs * 0.07f, L * 0.1f);
  }
  s.mesh.AddEllipsoid(nose, glm::vec3(hs * 0.11f, hs * 0.08f, hs * 0.08f), fine ? 6 : 4,
                      fine ? 4 : 3, kNose);
  const float eyeSize = d.eyeSize;
  for (float side : {-1.0f, 1.0f}) {
    // Big dark eyes, set forward on the sides of the head, with the fur's cheeks under them.
    glm::vec3 eye = c + glm::vec3(side * hs * 0.32f, hs * 0.1f, hs * 0.3f);
    glm::vec3 eyeRadii = glm::vec3(hs * 0.13f, hs * 0.145f, hs * 0.12f) * eyeSize;
    s.mesh.AddEllipsoid(eye, eyeRadii, fine ? 8 : 6, fine ? 5 : 4, kEye);
    if (!fine) continue;
    // The catch-light: a speck of white high on the front of each eye, so it reads as an eye
    // and not a dark patch.
    s.mesh.AddEllipsoid(eye + glm::vec3(side * hs * 0.02f, hs * 0.06f, hs * 0.1f) * eyeSize,
                        glm::vec3(hs * 0.035f * eyeSize), 4, 3, kGlint);
    s.mesh.AddEllipsoid(c + glm::vec3(side * hs * 0.28f, -hs * 0.14f, hs * 0.2f),
                        {hs * 0.17f, hs * 0.14f, hs * 0.18f}, 6, 4, Uv::kHead);
  }
  s.WeighAll(first, Influence::Of(j.head));

  if (d.earSize <= 0.0f) return;
  for (int k = 0; k < 2; ++k) {
    int ear = k == 0 ? j.earL : j.earR;
    float side = k == 0 ? -1.0f : 1.0f;
    glm::vec3 base = b.at[static_cast<size_t>(ear)];
    glm::vec3 up = glm::normalize(glm::vec3(side * 0.3f, 1.0f, -0.1f));
    glm::vec3 tip = base + up * d.earSize;
    first = s.Mark();
    if (d.earShape == EarShape::Round) {
      // A round ear is a thin dish facing forward, rooted in the skull.
      const float e = d.earSize;
      s.mesh.AddEllipsoid(base + up * (e * 0.45f), {e * 0.5f, e * 0.55f, e * 0.16f}, 8, 5, kEars);
    } else {
      s.mesh.AddTube(base - up * (hs * 0.1f), tip, d.earSize * 0.36f, d.earSize * 0.04f, 6, 2,
                     kEars);
    }
    if (d.earShape == EarShape::Tufted) {
      s.mesh.AddTube(tip - up * (d.earSize * 0.3f), tip + up * (d.earSize * 0.5f),
                     d.earSize * 0.17f, 0.0f, 5, 1, kEars);
    }
    s.WeighAll(first, Influence::Of(ear));
  }
}

void AddLegs(Body& b, SkinBuilder& s) {
  const AnimalDescription& d = b.d;
  const AnimalJoints& j = b.joints;
  const float t = d.legThickness;
  const int sides = Segments(d.detail, 8), rings = Segments(d.detail, 6);
  // The knee's and the wrist's blend reaches about a leg's radius either side of the joint.
  const float knee = std::clamp(0.6f * t / std::max(j.upperLength, 1e-4f), 0.2f, 0.45f);
  for (size_t k = 0; k < 4; ++k) {
    bool front = k < 2;
    const auto& leg = j.legs[k];
    glm::vec3 upper = b.at[static_cast<size_t>(leg[0])], lower = b.at[static_cast<size_t>(leg[1])];
    glm::vec3 paw = b.at[static_cast<size_t>(leg[2])];
    int parent = front ? j.chest : j.pelvis;
    const std::vector<int> chain{leg[0], leg[1], leg[2]};
    if (!front) {
      // The haunch: the big thigh of a hind leg, which shows from behind.
      size_t first = s.Mark();
      s.mesh.AddEllipsoid(upper + glm::vec3(0.0f, d.bodyHeight * 0.1f, -0.005f),
                          {d.bodyWidth * 0.2f, d.bodyHeight * 0.36f, d.bodyLength * 0.26f},
                          sides + 2, rings, kFlank);
      s.Weigh(first, [&](size_t, const glm::vec3& p) {
        float up = std::clamp((p.y - upper.y) / (d.bodyHeight * 0.4f), 0.0f, 1.0f);
        return Influence::Mix(Influence::Between(leg[0], leg[1], 0.15f * (1.0f - up)),
                              Influence::Of(parent), 0.25f + 0.5f * up);
      });
    } else {
      // The shoulder and upper arm: the muscle that makes a foreleg thick where it leaves the
      // chest, fading from the chest's weight at its top to the leg's at its bottom.
      size_t first = s.Mark();
      glm::vec3 centre = upper + glm::vec3(0.0f, -j.upperLength * 0.2f, t * 0.1f);
      s.mesh.AddEllipsoid(centre, {t * 0.6f, j.upperLength * 0.8f, t * 0.8f}, sides + 1, rings,
                          kFlank);
      s.Weigh(first, [&](size_t, const glm::vec3& p) {
        float up =
            std::clamp((p.y - (upper.y - j.upperLength)) / (j.upperLength * 1.4f), 0.0f, 1.0f);
        return Influence::Mix(Influence::Between(leg[0], leg[1], 0.3f * (1.0f - up)),
                              Influence::Of(parent), 0.6f * up);
      });
    }
    size_t first = s.Mark();
    AddCapsule(s.mesh, upper + glm::vec3(0.0f, t * 0.4f, 0.0f), lower, t * 0.6f, t * 0.48f, sides,
               rings, kLegs);
    AddCapsule(s.mesh, lower, paw, t * 0.46f, t * 0.34f, sides, rings, kLegs);
    float pawLong = front ? 0.75f : 1.0f;
    s.mesh.AddEllipsoid(paw + glm::vec3(0.0f, -j.pawHeight * 0.3f, t * 0.3f * pawLong),
                        {t * 0.4f, t * 0.28f, t * 0.62f * pawLong}, sides, 4, kLegs);
    s.Weigh(first, [&](size_t, const glm::vec3& p) {
      Influence w = JointInfluence(p, chain, b.at, knee);
      // The top of the leg blends into the body so the shoulder does not tear open.
      float top = std::clamp((p.y - (upper.y - t)) / (t * 1.4f), 0.0f, 1.0f);
      return Influence::Mix(w, Influence::Of(parent), 0.5f * top);
    });
  }
}

void AddTail(Body& b, SkinBuilder& s) {
  const AnimalDescription& d = b.d;
  if (d.tailShape == TailShape::None || b.joints.tail.empty()) return;
  const bool bushy = d.tailShape == TailShape::Bushy || d.tailShape == TailShape::Brush;
  const float r0 = d.tailThickness;
  auto radius = [&](float v) {
    switch (d.tailShape) {
      case TailShape::Bushy:
        return r0 * (0.35f + 0.65f * std::sin(kPi * (0.1f + 0.85f * v)));
      case TailShape::Brush:  // slim at the root, fullest two thirds down
        return r0 * (0.4f + 0.6f * std::sin(kPi * (0.08f + 0.75f * v)));
      case TailShape::Short:
        return r0 * (1.0f - 0.6f * v);
      default:
        return r0 * (1.0f - 0.85f * v);
    }
  };
  auto frame = [&](float v, glm::vec3& tangent, glm::vec3& normal) {
    glm::vec3 ahead = CurveAt(b.tailCurve, std::min(v + 0.01f, 1.0f));
    glm::vec3 behind = CurveAt(b.tailCurve, std::max(v - 0.01f, 0.0f));
    tangent = glm::normalize(ahead - behind);
    normal = glm::normalize(glm::cross(tangent, glm::vec3(1, 0, 0)));
  };
  // Fluff: the bushy tail's outline is lumpy, like tufts of long hair, and the hair ends in
  // points round the edge.
  auto fluff = [&](float u, float v) {
    if (!bushy) return 1.0f;
    float tufts = Noise::Fbm(7, u * 6.0f, v * 9.0f, 2, 6) - 0.5f;
    float points = Noise::Fbm(8, u * 14.0f, v * 22.0f, 2, 14) - 0.5f;
    return 1.0f + 0.2f * tufts + 0.1f * points;
  };
  const int around = Segments(d.detail, bushy ? 10 : 6), along = Segments(d.detail, 16);
  size_t first = s.Mark();
  AddShape(
      s.mesh, around, along, Uv::kTail,
      [&](float u, float v) {
        glm::vec3 tangent, normal;
        frame(v, tangent, normal);
        float a = u * 2.0f * kPi;
        // A little wider than deep, the way a squirrel's tail hair lies.
        glm::vec3 radial = glm::vec3(1, 0, 0) * std::cos(a) * 0.8f + normal * std::sin(a) * 0.95f;
        float tipClose = v > 0.93f ? std::sqrt(std::max(0.0f, 1.0f - (v - 0.93f) / 0.07f)) : 1.0f;
        return CurveAt(b.tailCurve, v) + radial * radius(v) * fluff(u, v) * tipClose;
      },
      [&](float, float v) { return CurveAt(b.tailCurve, v); });
  const std::vector<int>& tail = b.joints.tail;
  s.Weigh(first, [&](size_t i, const glm::vec3&) {
    float v = static_cast<float>(i / static_cast<size_t>(around + 1)) / static_cast<float>(along);
    float f = v * static_cast<float>(tail.size() - 1);
    size_t k = std::min(static_cast<size_t>(f), tail.size() - 2);
    Influence w = Influence::Between(tail[k], tail[k + 1], f - static_cast<float>(k));
    if (v < 0.08f) w = Influence::Mix(w, Influence::Of(b.joints.pelvis), 0.5f * (1.0f - v / 0.08f));
    return w;
  });
}

// The gliding membranes, folded along the flanks in the bind pose: the inner edge rides the
// spine, the outer edge the wrists and ankles, so spreading the legs opens them.
platform::SkinnedMesh BuildWings(Body& b) {
  const AnimalDescription& d = b.d;
  const AnimalJoints& j = b.joints;
  SkinBuilder s;
  const std::vector<int> spine{j.pelvis, j.spine, j.chest};
  for (int k = 0; k < 2; ++k) {
    float side = k == 0 ? -1.0f : 1.0f;
    // The outer edge rides the paws: the spread legs then pull the skin a leg's length out.
    int front = j.legs[static_cast<size_t>(k)][2], back = j.legs[static_cast<size_t>(k + 2)][2];
    glm::vec3 fw = b.at[static_cast<size_t>(front)], bw = b.at[static_cast<size_t>(back)];
    auto point = [&](float u, float v) {
      float z = fw.z + (bw.z - fw.z) * v;
      float x = side * (d.bodyWidth * 0.46f + 0.01f * u);
      float top = b.bodyY + d.bodyHeight * 0.1f;
      float bottom = fw.y + (bw.y - fw.y) * v - 0.01f;
      // The outer edge bows in between the wrist and the ankle, like a stretched skin.
      float y = top + (bottom - top) * u + 0.25f * (top - bottom) * u * std::sin(kPi * v);
      return glm::vec3(x, y, z);
    };
    for (float facing : {1.0f, -1.0f}) {
      size_t first = s.Mark();
      AddShape(
          s.mesh, 5, 6, UvRect{}, [&](float u, float v) { return point(u, v); },
          [&](float u, float v) { return point(u, v) - glm::vec3(side * facing, 0.0f, 0.0f); });
      s.Weigh(first, [&](size_t i, const glm::vec3& p) {
        float u = static_cast<float>(i % 6) / 5.0f, v = static_cast<float>(i / 6) / 6.0f;
        Influence inner = ChainInfluence(glm::vec3(0.0f, p.y, p.z), spine, b.at);
        Influence outer = Influence::Between(front, back, v);
        return Influence::Mix(inner, outer, std::clamp(u * 1.15f, 0.0f, 1.0f));
      });
    }
  }
  return s.Take();
}

// ---------------------------------------------------------------- serpent

void BuildSerpent(Body& b, SkinBuilder& s) {
  const AnimalDescription& d = b.d;
  AnimalJoints& j = b.joints;
  const float length = d.bodyLength, r = d.bodyWidth * 0.5f;
  const int n = std::clamp(d.spineJoints, 4, platform::kMaxSkinJoints - 3);
  const float front = length * 0.42f, seg = length / static_cast<float>(n);
  j.root = b.Joint("root", -1, {0.0f, 0.0f, 0.0f});
  int parent = j.root;
  for (int k = 0; k < n; ++k) {
    std::string name = "spine_" + std::to_string(k);
    parent = b.Joint(name.c_str(), parent, {0.0f, r, front - seg * static_cast<float>(k)});
    j.chain.push_back(parent);
  }
  j.head = b.Joint("head", j.chain.front(), {0.0f, r, front + d.headSize * 0.2f});
  j.chest = j.chain.front();
  j.bodyLength = length;
  float tailEnd = front - length;
  auto radiusAt = [&](float v) {  // v 0 at the neck, 1 at the tail tip
    // A slim neck behind the wider head, the full body from a sixth of the way along, and a
    // tail that thins to a point.
    return r * std::min(1.0f, 0.5f + 3.0f * v) * std::pow(std::max(1.0f - v, 0.0f), 0.5f);
  };
  const int around = Segments(d.detail, 8), along = Segments(d.detail, 3 * n);
  auto centre = [&](float v) { return glm::vec3(0.0f, r, front - (front - tailEnd) * v); };
  for (float side : {1.0f, -1.0f}) {
    size_t first = s.Mark();
    AddShape(
        s.mesh, along, around, Uv::kBody,
        [&](float u, float v) {
          // Round over the back, a flatter belly lying on the ground.
          float a = v * kPi, rad = radiusAt(u), c = std::cos(a);
          float y = rad * ((c < 0.0f ? 0.75f * c : c) - 0.25f);
          return centre(u) + glm::vec3(side * rad * 1.1f * std::sin(a), y, 0.0f);
        },
        [&](float u, float) { return centre(u); });
    s.Weigh(first, [&](size_t, const glm::vec3& p) { return ChainInfluence(p, j.chain, b.at); });
  }
  const float hs = d.headSize;
  glm::vec3 c = b.at[static_cast<size_t>(j.head)] + glm::vec3(0.0f, hs * 0.05f, hs * 0.35f);
  b.headCentre = c;
  size_t first = s.Mark();
  // A wedge: the broad skull behind the eyes, a narrower snout, the eyes bulging at the sides
  // with a catch-light each.
  const int headAround = Segments(d.detail, 10), rings = Segments(d.detail, 6);
  s.mesh.AddEllipsoid(c, {hs * 0.52f, hs * 0.32f, hs * 0.62f}, headAround, rings, Uv::kHead);
  s.mesh.AddEllipsoid(c + glm::vec3(0.0f, -hs * 0.03f, hs * 0.45f),
                      {hs * 0.34f, hs * 0.22f, hs * 0.4f}, headAround, rings, Uv::kHead);
  for (float side : {-1.0f, 1.0f}) {
    glm::vec3 eye = c + glm::vec3(side * hs * 0.37f, hs * 0.15f, hs * 0.3f);
    s.mesh.AddEllipsoid(eye, glm::vec3(hs * 0.085f), 6, 4, kEye);
    s.mesh.AddEllipsoid(eye + glm::vec3(side * hs * 0.03f, hs * 0.05f, hs * 0.05f),
                        glm::vec3(hs * 0.025f), 4, 3, kGlint);
  }
  s.WeighAll(first, Influence::Of(j.head));
}

// ---------------------------------------------------------------- fur

glm::vec4 Shade(const glm::vec4& c, float amount) {
  return glm::vec4(glm::vec3(c) * (1.0f + amount), c.a);
}

bool Inside(const UvRect& r, float u, float v) {
  return u >= r.min.x && u < r.max.x && v >= r.min.y && v < r.max.y;
}

glm::vec2 Local(const UvRect& r, float u, float v) {
  return (glm::vec2(u, v) - r.min) / (r.max - r.min);
}

// Distance round a head from the middle of the face (u 0 and 1 are the front), 0 to 0.5.
float FromFace(glm::vec2 l) {
  return std::min(l.x, 1.0f - l.x);
}

float PatternAmount(FurPattern pattern, const UvRect& part, glm::vec2 l) {
  switch (pattern) {
    case FurPattern::None:
      return 0.0f;
    case FurPattern::DorsalStripe:
      return part.min == Uv::kBody.min ? 1.0f - SmoothStep(0.08f, 0.2f, l.y) : 0.0f;
    case FurPattern::FaceMask: {
      // A badger's face: a dark band each side from the eyes back over the ears, a white
      // stripe down the middle between them.
      if (part.min != Uv::kHead.min) return 0.0f;
      float w = FromFace(l);
      float band = SmoothStep(0.06f, 0.09f, w) * (1.0f - SmoothStep(0.19f, 0.22f, w));
      return band * SmoothStep(0.08f, 0.16f, l.y) * (1.0f - SmoothStep(0.78f, 0.86f, l.y));
    }
    case FurPattern::Spots:
      return SmoothStep(0.62f, 0.7f, Noise::Cells(11, l.x * 10.0f, l.y * 6.0f, 10));
    case FurPattern::Diamonds: {
      if (part.min != Uv::kBody.min) return 0.0f;
      float x = l.x * 16.0f, y = l.y * 2.0f;
      float fx = x - std::floor(x);
      float d = std::abs(fx - 0.5f) + std::abs(y - 0.35f);
      return 1.0f - SmoothStep(0.3f, 0.36f, d);
    }
  }
  return 0.0f;
}

// Hair: fine strands along v in clumps, each strand's tip a little lighter than its root,
// so the fur shows grain under any light. In -0.5 .. 0.5.
float Strands(uint32_t seed, glm::vec2 l) {
  float strand = Noise::Fbm(seed, l.x * 64.0f, l.y * 6.0f, 2, 64) - 0.5f;
  float clump = Noise::Fbm(seed + 5, l.x * 16.0f, l.y * 4.0f, 2, 16) - 0.5f;
  float tip = Noise::Value(seed + 9, l.x * 64.0f, l.y * 24.0f, 64) - 0.5f;
  return std::clamp(0.55f * strand + 0.45f * clump + 0.25f * tip, -0.5f, 0.5f);
}

// A snake's skin: overlapping scales in staggered rows, edged darker, over broad plates
// across the belly.
float Scales(glm::vec2 l) {
  float row = l.y * 8.0f;
  float x = l.x * 64.0f + 0.5f * std::floor(row);
  float fx = x - std::floor(x), fy = row - std::floor(row);
  float edge = std::abs(fx - 0.5f) * 2.0f + std::abs(fy - 0.5f);
  return SmoothStep(0.6f, 0.95f, edge);
}

glm::vec4 HeadColour(const AnimalDescription& d, glm::vec2 l) {
  glm::vec4 c = Mix(d.fur, d.belly, SmoothStep(0.62f, 0.78f, l.y));
  if (d.pattern != FurPattern::FaceMask)
    return Mix(c, d.accent, PatternAmount(d.pattern, Uv::kHead, l));
  // A badger's head is white from the nose over the crown and the cheeks, grey behind and dark
  // under the chin, with the two dark bands.
  float w = FromFace(l);
  c = Mix(d.muzzle, d.fur, SmoothStep(0.28f, 0.36f, w));
  c = Mix(c, d.belly, SmoothStep(0.82f, 0.9f, l.y));
  return Mix(c, d.accent, PatternAmount(d.pattern, Uv::kHead, l));
}

glm::vec4 FurColour(const AnimalDescription& d, uint32_t seed, float u, float v) {
  auto grain = [&](glm::vec2 l) { return Strands(seed, l); };
  const bool scaly = d.pattern == FurPattern::Diamonds;
  if (Inside(Uv::kTail, u, v) && d.bareSkin) {
    // A bare tail: skin with faint rings.
    glm::vec2 l = Local(Uv::kTail, u, v);
    return Shade(d.skin, 0.08f * std::sin(l.y * 120.0f) - 0.05f);
  }
  for (const UvRect& part : {Uv::kBody, Uv::kHead, Uv::kTail}) {
    if (!Inside(part, u, v)) continue;
    glm::vec2 l = Local(part, u, v);
    glm::vec4 c;
    if (part.min == Uv::kTail.min)
      c = Mix(d.fur, d.tailTip, SmoothStep(0.5f, 0.95f, l.y));
    else if (part.min == Uv::kHead.min)
      c = HeadColour(d, l);
    else
      c = Mix(Mix(d.fur, d.belly, SmoothStep(0.62f, 0.78f, l.y)), d.accent,
              PatternAmount(d.pattern, part, l));
    if (scaly)
      return Shade(
          c, 0.08f * (Noise::Fbm(seed, l.x * 20.0f, l.y * 4.0f, 2, 20) - 0.5f) - 0.35f * Scales(l));
    return Shade(c, grain(l) * 0.5f);
  }
  if (Inside(kEars, u, v)) {
    if (d.bareSkin) return d.skin;
    return Shade(d.fur, -0.2f + grain(Local(kEars, u, v)) * 0.3f);
  }
  if (Inside(Uv::kLimbs, u, v)) {
    glm::vec4 c = Mix(d.fur, d.belly, d.darkLegs);
    return Shade(c, -0.12f + grain(Local(Uv::kLimbs, u, v)) * 0.4f);
  }
  if (Inside(kNose, u, v)) return {0.05f, 0.04f, 0.04f, 1.0f};
  if (Inside(Uv::kDark, u, v)) {
    glm::vec2 l = Local(Uv::kDark, u, v);
    float glint = 1.0f - SmoothStep(0.04f, 0.08f, std::hypot(l.x - 0.3f, l.y - 0.3f));
    return Mix(d.eyes, glm::vec4(1.0f), glint * 0.8f);
  }
  // The muzzle: its own colour, with the head's fur down the bridge of the nose as far as
  // the description says.
  glm::vec2 l = Local(Uv::kLight, u, v);
  glm::vec4 c = Mix(d.fur, d.muzzle, SmoothStep(d.bridge * 0.5f, d.bridge * 0.5f + 0.15f, l.y));
  return Shade(d.bridge > 0.0f ? c : d.muzzle, grain(l) * 0.25f);
}

}  // namespace

// ---------------------------------------------------------------- public

const std::vector<std::string>& AnimalClipNames() {
  static const std::vector<std::string> kNames{"idle",   "walk", "run",   "climb", "jump",
                                               "glide",  "eat",  "drink", "sleep", "attack",
                                               "damage", "die",  "dig"};
  return kNames;
}

AnimalModel AnimalGenerator::Build(const AnimalDescription& description) {
  Body b(description);
  SkinBuilder s;
  AnimalModel model;
  model.name = description.name;
  if (description.serpent) {
    BuildSerpent(b, s);
  } else {
    BuildQuadrupedSkeleton(b);
    AddTorso(b, s);
    AddNeckAndHead(b, s);
    AddLegs(b, s);
    AddTail(b, s);
  }
  b.skeleton.ComputeInverseBind();
  model.body = s.Take();
  if (description.wings && !description.serpent) model.wings = BuildWings(b);
  model.headJoint = b.joints.head;
  model.chestJoint = b.joints.chest;
  glm::vec3 head = b.at[static_cast<size_t>(b.joints.head)];
  float hs = description.headSize;
  // Just under the nose tip, where a carried berry sits between the teeth.
  model.mouth = b.headCentre - head +
                glm::vec3(0.0f, -hs * 0.3f, hs * 0.55f + description.snoutLength * 0.8f);
  model.seat = glm::vec3(0.0f, description.bodyHeight * 0.5f, -description.bodyLength * 0.2f);
  float stride = std::max(description.legLength, 0.02f);
  model.walkSpeed = description.serpent ? 0.6f : stride * 8.0f;
  model.runSpeed = description.serpent ? 1.6f : stride * 25.0f;
  model.clips = std::make_shared<const std::vector<platform::SkeletalClip>>(
      MakeAnimalClips(description, b.skeleton, b.joints));
  model.skeleton = std::make_shared<const Skeleton>(std::move(b.skeleton));
  return model;
}

platform::Image AnimalGenerator::PaintFur(const AnimalDescription& d, uint32_t seed) {
  // A snake's scales need the finer picture to show.
  const int size = d.serpent ? 512 : 256;
  return FillImage(d.name + "_fur", size, size,
                   [&](float u, float v) { return FurColour(d, seed, u, v); });
}

AnimalDescription AnimalGenerator::Squirrel() {
  AnimalDescription d;
  d.name = "squirrel";
  d.bodyLength = 0.2f;
  d.bodyWidth = 0.14f;
  d.bodyHeight = 0.13f;
  d.headSize = 0.12f;
  d.snoutLength = 0.035f;
  d.legLength = 0.11f;
  d.legThickness = 0.038f;
  d.neckLength = 0.06f;
  d.earShape = EarShape::Tufted;
  d.earSize = 0.065f;
  d.tailShape = TailShape::Bushy;
  d.tailLength = 0.46f;
  d.tailThickness = 0.07f;
  d.wings = true;
  return d;
}

AnimalDescription AnimalGenerator::SquirrelChild() {
  AnimalDescription d = Squirrel();
  d.name = "squirrel_child";
  // A young animal: a big round head with big eyes and a short snout on a short body and
  // short legs, so it reads as a child beside its parents at any size it grows to.
  d.headSize *= 1.35f;
  d.eyeSize = 1.3f;
  d.snoutLength *= 0.6f;
  d.bodyLength *= 0.82f;
  d.legLength *= 0.82f;
  d.neckLength *= 0.6f;
  d.earSize *= 0.85f;
  d.tailThickness *= 0.85f;
  d.wings = false;
  return d;
}

AnimalDescription AnimalGenerator::RivalSquirrel() {
  AnimalDescription d = Squirrel();
  d.name = "squirrel_rival";
  d.wings = false;
  d.fur = {0.42f, 0.24f, 0.14f, 1.0f};
  d.tailTip = {0.3f, 0.17f, 0.1f, 1.0f};
  d.belly = {0.85f, 0.78f, 0.68f, 1.0f};
  d.muzzle = d.belly;
  return d;
}

AnimalDescription AnimalGenerator::Mouse() {
  AnimalDescription d;
  d.name = "mouse";
  d.bodyLength = 0.07f;
  d.bodyWidth = 0.055f;
  d.bodyHeight = 0.05f;
  d.headSize = 0.045f;
  d.snoutLength = 0.022f;
  d.legLength = 0.025f;
  d.legThickness = 0.013f;
  d.neckLength = 0.01f;
  d.earShape = EarShape::Round;
  d.earSize = 0.036f;  // big round ears: the mouse's mark from behind
  d.tailShape = TailShape::Thin;
  d.tailLength = 0.12f;
  d.tailThickness = 0.008f;
  d.fur = {0.52f, 0.44f, 0.37f, 1.0f};
  d.belly = {0.86f, 0.82f, 0.76f, 1.0f};
  d.muzzle = {0.8f, 0.72f, 0.66f, 1.0f};
  d.tailTip = {0.85f, 0.62f, 0.6f, 1.0f};
  d.bareSkin = true;  // pink ears and tail
  d.skin = {0.93f, 0.64f, 0.62f, 1.0f};
  return d;
}

AnimalDescription AnimalGenerator::Wolf() {
  AnimalDescription d;
  d.name = "wolf";
  d.bodyLength = 0.75f;
  d.bodyWidth = 0.36f;
  d.bodyHeight = 0.36f;
  d.chestDepth = 0.22f;  // a deep chest over a tucked-up waist
  d.waistTuck = 0.14f;
  d.headSize = 0.24f;
  d.snoutLength = 0.15f;
  d.legLength = 0.44f;
  d.legThickness = 0.13f;  // legs of an animal, not sticks
  d.neckLength = 0.15f;
  d.earShape = EarShape::Pointed;
  d.earSize = 0.11f;
  d.tailShape = TailShape::Brush;
  d.tailLength = 0.48f;
  d.tailThickness = 0.085f;
  // A grey wolf: grey back over a dark saddle, white under the chest and on the muzzle and
  // cheeks, a dark tail tip.
  d.fur = {0.6f, 0.58f, 0.55f, 1.0f};
  d.belly = {0.9f, 0.88f, 0.84f, 1.0f};
  d.muzzle = {0.9f, 0.88f, 0.85f, 1.0f};
  d.bridge = 0.55f;
  d.eyeSize = 0.55f;
  d.eyes = {0.75f, 0.58f, 0.2f, 1.0f};
  d.accent = {0.22f, 0.21f, 0.21f, 1.0f};
  d.tailTip = {0.16f, 0.15f, 0.15f, 1.0f};
  d.pattern = FurPattern::DorsalStripe;
  return d;
}

AnimalDescription AnimalGenerator::Badger() {
  AnimalDescription d;
  d.name = "badger";
  // Low and wide on short thick legs.
  d.bodyLength = 0.52f;
  d.bodyWidth = 0.38f;
  d.bodyHeight = 0.24f;
  d.headSize = 0.16f;
  d.snoutLength = 0.1f;
  d.legLength = 0.13f;
  d.legThickness = 0.1f;
  d.neckLength = 0.05f;
  d.earShape = EarShape::Round;
  d.earSize = 0.045f;
  d.tailShape = TailShape::Short;
  d.tailLength = 0.14f;
  d.tailThickness = 0.05f;
  d.fur = {0.5f, 0.5f, 0.5f, 1.0f};
  d.belly = {0.12f, 0.12f, 0.12f, 1.0f};
  d.muzzle = {0.93f, 0.92f, 0.9f, 1.0f};  // the white of the face
  d.darkLegs = 0.85f;
  d.accent = {0.06f, 0.06f, 0.06f, 1.0f};
  d.tailTip = {0.4f, 0.4f, 0.4f, 1.0f};
  d.pattern = FurPattern::FaceMask;
  return d;
}

AnimalDescription AnimalGenerator::Snake() {
  AnimalDescription d;
  d.name = "snake";
  d.serpent = true;
  d.bodyLength = 1.2f;
  d.bodyWidth = 0.14f;  // a body to see from the play camera, not a line
  d.headSize = 0.13f;   // wider than the neck, so the head reads at the end of the body
  d.legLength = 0.0f;
  d.tailShape = TailShape::None;
  d.earSize = 0.0f;
  d.spineJoints = 16;
  // An adder's sandy brown with a bold dark zigzag, which stands out against the grass.
  d.fur = {0.6f, 0.5f, 0.3f, 1.0f};
  d.belly = {0.85f, 0.8f, 0.6f, 1.0f};
  d.accent = {0.14f, 0.1f, 0.06f, 1.0f};
  d.muzzle = {0.9f, 0.88f, 0.7f, 1.0f};
  d.eyes = {0.8f, 0.55f, 0.1f, 1.0f};
  d.pattern = FurPattern::Diamonds;
  return d;
}

}  // namespace acorn
