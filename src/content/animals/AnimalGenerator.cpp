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
    return centre(u) + glm::vec3(side * rx * std::sin(a), ry * std::cos(a), 0.0f);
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
  glm::vec3 neckBase =
      b.at[static_cast<size_t>(j.neck)] + glm::vec3(0.0f, -d.bodyHeight * 0.14f, -0.01f);
  glm::vec3 neckTop = b.headCentre - glm::vec3(0.0f, hs * 0.1f, hs * 0.15f);
  size_t first = s.Mark();
  // The neck wears the back's fur (the top of the body's texture), not the belly's.
  const UvRect neckFur{Uv::kBody.min, {Uv::kBody.max.x, Uv::kBody.min.y + 0.15f}};
  s.mesh.AddTube(neckBase, neckTop, d.bodyHeight * 0.36f, hs * 0.36f, seg, 2, neckFur);
  const std::vector<int> neckChain{j.chest, j.neck, j.head};
  s.Weigh(first, [&](size_t, const glm::vec3& p) { return ChainInfluence(p, neckChain, b.at); });

  first = s.Mark();
  const glm::vec3 c = b.headCentre;
  s.mesh.AddEllipsoid(c, {hs * 0.5f, hs * 0.45f, hs * 0.52f}, seg + 4, rings + 2, Uv::kHead);
  // Muzzle, nose, cheeks and big dark eyes: the face must read from the play camera.
  glm::vec3 muzzle = c + glm::vec3(0.0f, -hs * 0.12f, hs * 0.36f + d.snoutLength * 0.35f);
  float muzzleLength = d.snoutLength * 0.6f + hs * 0.12f;
  s.mesh.AddEllipsoid(muzzle, {hs * 0.24f, hs * 0.2f, muzzleLength}, seg, rings, Uv::kLight);
  glm::vec3 nose = muzzle + glm::vec3(0.0f, hs * 0.08f, muzzleLength * 0.92f);
  s.mesh.AddEllipsoid(nose, glm::vec3(hs * 0.11f, hs * 0.08f, hs * 0.08f), 6, 4, Uv::kDark);
  for (float side : {-1.0f, 1.0f}) {
    // Big dark eyes, set forward on the sides of the head, with the fur's cheeks under them.
    glm::vec3 eye = c + glm::vec3(side * hs * 0.32f, hs * 0.1f, hs * 0.3f);
    s.mesh.AddEllipsoid(eye, glm::vec3(hs * 0.13f, hs * 0.145f, hs * 0.12f), 8, 5, Uv::kDark);
    // The catch-light: a speck of white high on the front of each eye, so it reads as an eye
    // and not a dark patch.
    s.mesh.AddEllipsoid(eye + glm::vec3(side * hs * 0.02f, hs * 0.06f, hs * 0.1f),
                        glm::vec3(hs * 0.035f), 4, 3, Uv::kLight);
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
    bool round = d.earShape == EarShape::Round;
    first = s.Mark();
    s.mesh.AddTube(base - up * (hs * 0.1f), tip, d.earSize * (round ? 0.5f : 0.36f),
                   d.earSize * (round ? 0.3f : 0.04f), 6, 2, Uv::kLimbs, false, round);
    if (d.earShape == EarShape::Tufted) {
      s.mesh.AddTube(tip - up * (d.earSize * 0.3f), tip + up * (d.earSize * 0.5f),
                     d.earSize * 0.17f, 0.0f, 5, 1, Uv::kLimbs);
    }
    s.WeighAll(first, Influence::Of(ear));
  }
}

void AddLegs(Body& b, SkinBuilder& s) {
  const AnimalDescription& d = b.d;
  const AnimalJoints& j = b.joints;
  const float t = d.legThickness;
  const int sides = Segments(d.detail, 7);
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
                          sides + 2, 6, Uv::kBody);
      s.Weigh(first, [&](size_t, const glm::vec3& p) {
        float up = std::clamp((p.y - upper.y) / (d.bodyHeight * 0.4f), 0.0f, 1.0f);
        return Influence::Mix(Influence::Between(leg[0], leg[1], 0.15f * (1.0f - up)),
                              Influence::Of(parent), 0.25f + 0.5f * up);
      });
    }
    size_t first = s.Mark();
    s.mesh.AddTube(upper + glm::vec3(0.0f, t * 0.4f, 0.0f), lower, t * 0.6f, t * 0.42f, sides, 2,
                   Uv::kLimbs);
    s.mesh.AddTube(lower, paw, t * 0.42f, t * 0.32f, sides, 2, Uv::kLimbs);
    float pawLong = front ? 0.75f : 1.15f;
    s.mesh.AddEllipsoid(paw + glm::vec3(0.0f, -j.pawHeight * 0.3f, t * 0.35f * pawLong),
                        {t * 0.45f, t * 0.3f, t * 0.75f * pawLong}, 6, 4, Uv::kLimbs);
    s.Weigh(first, [&](size_t, const glm::vec3& p) {
      Influence w = ChainInfluence(p, chain, b.at);
      // The top of the leg blends into the body so the shoulder does not tear open.
      float top = std::clamp((p.y - (upper.y - t)) / (t * 1.4f), 0.0f, 1.0f);
      return Influence::Mix(w, Influence::Of(parent), 0.5f * top);
    });
  }
}

void AddTail(Body& b, SkinBuilder& s) {
  const AnimalDescription& d = b.d;
  if (d.tailShape == TailShape::None || b.joints.tail.empty()) return;
  const bool bushy = d.tailShape == TailShape::Bushy;
  const float r0 = d.tailThickness;
  auto radius = [&](float v) {
    switch (d.tailShape) {
      case TailShape::Bushy:
        return r0 * (0.35f + 0.65f * std::sin(kPi * (0.1f + 0.85f * v)));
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
  // Fluff: the bushy tail's outline is lumpy, like tufts of long hair.
  auto fluff = [&](float u, float v) {
    if (!bushy) return 1.0f;
    return 1.0f + 0.14f * Noise::Fbm(7, u * 6.0f, v * 9.0f, 2, 6) - 0.07f;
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
    return r * std::min(1.0f, 0.75f + 2.0f * v) * std::pow(std::max(1.0f - v, 0.0f), 0.7f);
  };
  const int around = Segments(d.detail, 8), along = Segments(d.detail, 3 * n);
  auto centre = [&](float v) { return glm::vec3(0.0f, r, front - (front - tailEnd) * v); };
  for (float side : {1.0f, -1.0f}) {
    size_t first = s.Mark();
    AddShape(
        s.mesh, along, around, Uv::kBody,
        [&](float u, float v) {
          float a = v * kPi, rad = radiusAt(u);
          return centre(u) + glm::vec3(side * rad * 1.1f * std::sin(a), rad * std::cos(a), 0.0f);
        },
        [&](float u, float) { return centre(u); });
    s.Weigh(first, [&](size_t, const glm::vec3& p) { return ChainInfluence(p, j.chain, b.at); });
  }
  const float hs = d.headSize;
  glm::vec3 c = b.at[static_cast<size_t>(j.head)] + glm::vec3(0.0f, hs * 0.05f, hs * 0.35f);
  b.headCentre = c;
  size_t first = s.Mark();
  s.mesh.AddEllipsoid(c, {hs * 0.5f, hs * 0.32f, hs * 0.7f}, 10, 6, Uv::kHead);
  for (float side : {-1.0f, 1.0f})
    s.mesh.AddEllipsoid(c + glm::vec3(side * hs * 0.36f, hs * 0.14f, hs * 0.25f),
                        glm::vec3(hs * 0.1f), 6, 4, Uv::kDark);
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

float PatternAmount(FurPattern pattern, const UvRect& part, glm::vec2 l) {
  switch (pattern) {
    case FurPattern::None:
      return 0.0f;
    case FurPattern::DorsalStripe:
      return part.min == Uv::kBody.min ? 1.0f - SmoothStep(0.08f, 0.16f, l.y) : 0.0f;
    case FurPattern::FaceMask:
      // A badger's face: dark bands from the eyes over the ears, a light stripe between.
      if (part.min != Uv::kHead.min) return 0.0f;
      return SmoothStep(0.1f, 0.16f, std::abs(l.x - 0.5f)) *
             (1.0f - SmoothStep(0.3f, 0.36f, std::abs(l.x - 0.5f)));
    case FurPattern::Spots:
      return SmoothStep(0.62f, 0.7f, Noise::Cells(11, l.x * 10.0f, l.y * 6.0f, 10));
    case FurPattern::Diamonds: {
      if (part.min != Uv::kBody.min) return 0.0f;
      float x = l.x * 16.0f, y = l.y * 2.0f;
      float fx = x - std::floor(x);
      return (std::abs(fx - 0.5f) + std::abs(y - 0.35f) < 0.35f) ? 1.0f : 0.0f;
    }
  }
  return 0.0f;
}

glm::vec4 FurColour(const AnimalDescription& d, uint32_t seed, float u, float v) {
  auto grain = [&](glm::vec2 l) {
    return Noise::Fbm(seed, l.x * 40.0f, l.y * 10.0f, 2, 40) - 0.5f;
  };
  for (const UvRect& part : {Uv::kBody, Uv::kHead, Uv::kTail}) {
    if (!Inside(part, u, v)) continue;
    glm::vec2 l = Local(part, u, v);
    glm::vec4 c = part.min == Uv::kTail.min ? Mix(d.fur, d.tailTip, SmoothStep(0.5f, 0.95f, l.y))
                                            : Mix(d.fur, d.belly, SmoothStep(0.62f, 0.78f, l.y));
    c = Mix(c, d.accent, PatternAmount(d.pattern, part, l));
    return Shade(c, grain(l) * 0.3f);
  }
  if (Inside(Uv::kLimbs, u, v)) return Shade(d.fur, -0.15f + grain(Local(Uv::kLimbs, u, v)) * 0.2f);
  if (Inside(Uv::kDark, u, v)) {
    glm::vec2 l = Local(Uv::kDark, u, v);
    float glint = 1.0f - SmoothStep(0.04f, 0.08f, std::hypot(l.x - 0.3f, l.y - 0.3f));
    return Mix(d.eyes, glm::vec4(1.0f), glint * 0.8f);
  }
  return d.belly;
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
  return FillImage(d.name + "_fur", 256, 256,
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
  d.headSize *= 1.15f;  // young animals have big heads
  d.tailThickness *= 0.8f;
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
  d.earSize = 0.03f;  // big round ears: the mouse's mark from behind
  d.tailShape = TailShape::Thin;
  d.tailLength = 0.11f;
  d.tailThickness = 0.006f;
  d.fur = {0.5f, 0.45f, 0.4f, 1.0f};
  d.belly = {0.8f, 0.76f, 0.7f, 1.0f};
  d.tailTip = {0.85f, 0.62f, 0.6f, 1.0f};
  return d;
}

AnimalDescription AnimalGenerator::Wolf() {
  AnimalDescription d;
  d.name = "wolf";
  d.bodyLength = 0.75f;
  d.bodyWidth = 0.36f;
  d.bodyHeight = 0.4f;  // a deep chest
  d.headSize = 0.24f;
  d.snoutLength = 0.14f;
  d.legLength = 0.44f;
  d.legThickness = 0.12f;  // legs of an animal, not sticks
  d.neckLength = 0.15f;
  d.earShape = EarShape::Pointed;
  d.earSize = 0.11f;
  d.tailShape = TailShape::Thin;
  d.tailLength = 0.45f;
  d.tailThickness = 0.1f;
  d.fur = {0.45f, 0.45f, 0.47f, 1.0f};
  d.belly = {0.8f, 0.8f, 0.78f, 1.0f};
  d.accent = {0.25f, 0.25f, 0.27f, 1.0f};
  d.tailTip = {0.2f, 0.2f, 0.22f, 1.0f};
  d.eyes = {0.75f, 0.6f, 0.15f, 1.0f};
  d.pattern = FurPattern::DorsalStripe;
  return d;
}

AnimalDescription AnimalGenerator::Badger() {
  AnimalDescription d;
  d.name = "badger";
  d.bodyLength = 0.5f;
  d.bodyWidth = 0.34f;
  d.bodyHeight = 0.26f;
  d.headSize = 0.16f;
  d.snoutLength = 0.09f;
  d.legLength = 0.16f;
  d.legThickness = 0.09f;
  d.neckLength = 0.05f;
  d.earShape = EarShape::Round;
  d.earSize = 0.045f;
  d.tailShape = TailShape::Short;
  d.tailLength = 0.14f;
  d.tailThickness = 0.05f;
  d.fur = {0.5f, 0.5f, 0.5f, 1.0f};
  d.belly = {0.12f, 0.12f, 0.12f, 1.0f};
  d.accent = {0.08f, 0.08f, 0.08f, 1.0f};
  d.tailTip = {0.4f, 0.4f, 0.4f, 1.0f};
  d.pattern = FurPattern::FaceMask;
  return d;
}

AnimalDescription AnimalGenerator::Snake() {
  AnimalDescription d;
  d.name = "snake";
  d.serpent = true;
  d.bodyLength = 1.2f;
  d.bodyWidth = 0.12f;  // a body to see from the play camera, not a line
  d.headSize = 0.1f;
  d.legLength = 0.0f;
  d.tailShape = TailShape::None;
  d.earSize = 0.0f;
  d.spineJoints = 16;
  d.fur = {0.3f, 0.45f, 0.18f, 1.0f};
  d.belly = {0.75f, 0.72f, 0.45f, 1.0f};
  d.accent = {0.12f, 0.2f, 0.08f, 1.0f};
  d.eyes = {0.8f, 0.55f, 0.1f, 1.0f};
  d.pattern = FurPattern::Diamonds;
  return d;
}

}  // namespace acorn
