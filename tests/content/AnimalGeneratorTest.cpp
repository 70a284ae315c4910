// The procedural animals: every description gives a sound skinned body and all its clips; the
// squirrel's gait keeps its feet on the ground at the run, and its head is in view from the
// play camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/animals/AnimalDetail.h"
#include "content/animals/AnimalGenerator.h"
#include "content/animals/AnimalRig.h"
#include "content/meshes/MeshBuilder.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SkeletonAnimator.h"
#include "platform/core/World.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace acorn {

namespace {

struct Kind {
  const char* name;
  AnimalDescription (*describe)();
  size_t maxTriangles;
};

const Kind kKinds[] = {
    {"squirrel", &AnimalGenerator::Squirrel, 4000},
    {"squirrel_child", &AnimalGenerator::SquirrelChild, 4000},
    {"squirrel_rival", &AnimalGenerator::RivalSquirrel, 4000},
    {"mouse", &AnimalGenerator::Mouse, 4000},
    {"wolf", &AnimalGenerator::Wolf, 4000},
    {"badger", &AnimalGenerator::Badger, 4000},
    {"snake", &AnimalGenerator::Snake, 4000},
};

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

TEST(AnimalGenerator, EveryKindIsASoundSkinnedBodyWithEveryClip) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    AnimalDescription d = kind.describe();
    AnimalModel m = AnimalGenerator::Build(d);
    ASSERT_TRUE(m.skeleton);
    const platform::Skeleton& s = *m.skeleton;
    EXPECT_EQ(m.name, kind.name);
    EXPECT_LE(s.size(), static_cast<size_t>(platform::kMaxSkinJoints));
    for (size_t j = 0; j < s.size(); ++j)
      EXPECT_LT(s.parents[j], static_cast<int>(j)) << "parents come first";
    EXPECT_GT(m.body.mesh.TriangleCount(), 200u);
    EXPECT_LE(m.body.mesh.TriangleCount(), kind.maxTriangles);
    EXPECT_TRUE(m.body.skin.Valid(m.body.mesh.positions.size(), s.size()))
        << "one influence set per vertex, summing to 1";
    if (!m.wings.mesh.Empty()) {
      EXPECT_TRUE(m.wings.skin.Valid(m.wings.mesh.positions.size(), s.size()));
    }
    EXPECT_EQ(!m.wings.mesh.Empty(), d.wings);
    EXPECT_GE(m.headJoint, 0);

    // Every clip exists, and every sampled pose (ends and middle) is a real one.
    std::vector<platform::JointPose> pose(s.size());
    std::vector<glm::mat4> model(s.size());
    for (const std::string& name : AnimalClipNames()) {
      const platform::SkeletalClip* clip = nullptr;
      for (const platform::SkeletalClip& c : *m.clips)
        if (c.name == name) clip = &c;
      ASSERT_NE(clip, nullptr) << name;
      for (float t : {0.0f, 0.37f * clip->length, clip->length}) {
        clip->Sample(t, s.bindPose, pose);
        platform::LocalToModel(s, pose, model);
        for (const glm::mat4& j : model)
          ASSERT_TRUE(Finite(glm::vec3(j[3]))) << name << " at " << t;
      }
    }
  }
}

TEST(AnimalGenerator, TheLowDetailBodyIsSmallerAndStillSound) {
  AnimalDescription d = AnimalGenerator::Wolf();
  AnimalModel full = AnimalGenerator::Build(d);
  d.detail = 0.5f;
  AnimalModel low = AnimalGenerator::Build(d);
  EXPECT_LT(low.body.mesh.TriangleCount(), full.body.mesh.TriangleCount() * 3 / 4);
  EXPECT_TRUE(low.body.skin.Valid(low.body.mesh.positions.size(), low.skeleton->size()));
  EXPECT_EQ(low.skeleton->size(), full.skeleton->size()) << "the same clips drive both";
}

namespace {

// The squirrel on an object moving forward at `speed`, its Animator in "move".
struct RunFixture : testing::Test {
  platform::World world;
  platform::GameObject& squirrel = world.Create("Squirrel");
  std::shared_ptr<const AnimalAssets> kind =
      AnimalAssets::From(AnimalGenerator::Build(AnimalGenerator::Squirrel()));
  AnimalParts parts;

  void SetUp() override {
    auto& animator = squirrel.AddComponent<platform::Animator>();
    animator.AddState({"move", 1.0f, true, {}});
    parts = AnimalRig::Attach(squirrel, *kind, nullptr, nullptr, AnimalRig::PlayerMotions(*kind));
  }
  glm::vec3 Paw(const char* name) const {
    int j = kind->model.skeleton->Find(name);
    glm::vec3 local(parts.animator->modelPose()[static_cast<size_t>(j)][3]);
    return squirrel.transform().position() + local;
  }
};

}  // namespace

// At the player's full speed (5 m/s) a paw on the ground stays where it was put down: its
// world position moves far less than the body does over the same time.
TEST_F(RunFixture, PawsOnTheGroundDoNotSlideAtFiveMetresASecond) {
  const float speed = 5.0f, dt = 1.0f / 240.0f;
  // A paw is down while it is within 2 mm of its standing height.
  const platform::Skeleton& s = *kind->model.skeleton;
  std::vector<glm::mat4> bind(s.size());
  platform::LocalToModel(s, s.bindPose, bind);
  const float down = bind[static_cast<size_t>(s.Find("front_l_paw"))][3].y + 0.002f;
  for (int i = 0; i < 240; ++i) {  // settle the speed measure and fade in the run
    squirrel.transform().SetPosition(squirrel.transform().position() + glm::vec3(0, 0, speed * dt));
    parts.animator->Step(dt);
  }
  EXPECT_EQ(parts.animator->currentClip(), "walk") << "the run is blended over the walk motion";
  double slid = 0.0, travelled = 0.0;
  int planted = 0;
  for (const char* paw : {"front_l_paw", "back_r_paw"}) {
    glm::vec3 last = Paw(paw);
    for (int i = 0; i < 240; ++i) {
      squirrel.transform().SetPosition(squirrel.transform().position() +
                                       glm::vec3(0, 0, speed * dt));
      parts.animator->Step(dt);
      glm::vec3 now = Paw(paw);
      if (now.y < down && last.y < down) {
        slid += glm::length(now - last);
        travelled += speed * dt;
        ++planted;
      }
      last = now;
    }
  }
  ASSERT_GT(planted, 20) << "the paws touch the ground during the run";
  EXPECT_LT(slid, 0.08 * travelled)
      << "a planted paw slid " << slid << " m while the body moved " << travelled << " m";
}

// From the play camera (behind and above), most of the head and the ears are not hidden by
// the tail: rays from the camera to them do not pass through the tail's triangles.
TEST(AnimalGenerator, TheSquirrelsHeadShowsAboveItsTailFromBehind) {
  AnimalModel m = AnimalGenerator::Build(AnimalGenerator::Squirrel());
  const platform::MeshData& mesh = m.body.mesh;
  const platform::Skeleton& s = *m.skeleton;
  auto onJoint = [&](size_t v, const std::string& prefix) {
    int j = m.body.skin.joints[v][0];
    return s.names[static_cast<size_t>(j)].rfind(prefix, 0) == 0;
  };
  std::vector<uint32_t> tail;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    if (!onJoint(mesh.indices[i], "tail")) continue;
    tail.insert(tail.end(), {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
  }
  ASSERT_FALSE(tail.empty());
  const glm::vec3 eye(0.0f, 0.9f, -2.2f);
  auto hidden = [&](const glm::vec3& p) {
    glm::vec3 dir = p - eye;
    for (size_t i = 0; i < tail.size(); i += 3) {
      glm::vec3 a = mesh.positions[tail[i]], b = mesh.positions[tail[i + 1]],
                c = mesh.positions[tail[i + 2]];
      // Möller–Trumbore
      glm::vec3 e1 = b - a, e2 = c - a, h = glm::cross(dir, e2);
      float det = glm::dot(e1, h);
      if (std::abs(det) < 1e-12f) continue;
      glm::vec3 sv = eye - a;
      float u = glm::dot(sv, h) / det;
      if (u < 0 || u > 1) continue;
      glm::vec3 q = glm::cross(sv, e1);
      float v = glm::dot(dir, q) / det;
      if (v < 0 || u + v > 1) continue;
      float t = glm::dot(e2, q) / det;
      if (t > 0.0f && t < 0.999f) return true;
    }
    return false;
  };
  int seen = 0, total = 0;
  for (size_t v = 0; v < mesh.positions.size(); ++v) {
    if (!onJoint(v, "head") && !onJoint(v, "ear")) continue;
    // Only the side facing the camera can be seen at all.
    if (glm::dot(mesh.normals[v], eye - mesh.positions[v]) <= 0.0f) continue;
    ++total;
    seen += !hidden(mesh.positions[v]);
  }
  ASSERT_GT(total, 20);
  EXPECT_GE(seen, total * 6 / 10) << seen << " of " << total << " head and ear points in view";
}

namespace {

// Vertices joined by triangles: each separate shape of a body (torso halves, neck, head, each
// leg's pieces, the eyes...) is one piece.
std::vector<int> Pieces(const platform::MeshData& mesh, int& count) {
  std::vector<int> root(mesh.positions.size());
  for (size_t i = 0; i < root.size(); ++i)
    root[i] = static_cast<int>(i);
  auto find = [&](int v) {
    while (root[static_cast<size_t>(v)] != v)
      v = root[static_cast<size_t>(v)] = root[static_cast<size_t>(root[static_cast<size_t>(v)])];
    return v;
  };
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    for (int k = 1; k < 3; ++k)
      root[static_cast<size_t>(find(static_cast<int>(mesh.indices[i + k])))] =
          find(static_cast<int>(mesh.indices[i]));
  std::vector<int> id(root.size(), -1), piece(root.size());
  count = 0;
  for (size_t i = 0; i < root.size(); ++i) {
    int r = find(static_cast<int>(i));
    if (id[static_cast<size_t>(r)] < 0) id[static_cast<size_t>(r)] = count++;
    piece[i] = id[static_cast<size_t>(r)];
  }
  return piece;
}

// The body's vertices in a pose of `clip` at time t.
std::vector<glm::vec3> Posed(const AnimalModel& m, const platform::SkeletalClip& clip, float t) {
  const platform::Skeleton& s = *m.skeleton;
  std::vector<platform::JointPose> pose(s.size());
  std::vector<glm::mat4> model(s.size()), palette(s.size());
  clip.Sample(t, s.bindPose, pose);
  platform::LocalToModel(s, pose, model);
  for (size_t j = 0; j < s.size(); ++j)
    palette[j] = model[j] * s.inverseBind[j];
  const platform::MeshData& mesh = m.body.mesh;
  std::vector<glm::vec3> out(mesh.positions.size());
  for (size_t v = 0; v < out.size(); ++v) {
    glm::mat4 skin(0.0f);
    for (int k = 0; k < 4; ++k)
      skin += palette[m.body.skin.joints[v][k]] * m.body.skin.weights[v][k];
    out[v] = glm::vec3(skin * glm::vec4(mesh.positions[v], 1.0f));
  }
  return out;
}

}  // namespace

// Every body is built of overlapping shapes. The shapes that meet in the bind pose (a leg's
// capsules at the knee, a thigh and the body, the neck and the head) hold the body together;
// in every pose of every clip the body still hangs together through them: no part comes
// loose from the rest while an animal walks, runs, attacks, sleeps or dies.
TEST(AnimalGenerator, NoPartComesLooseInAnyPose) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    AnimalDescription d = kind.describe();
    AnimalModel m = AnimalGenerator::Build(d);
    const platform::MeshData& mesh = m.body.mesh;
    int count = 0;
    std::vector<int> piece = Pieces(mesh, count);
    ASSERT_GT(count, 4);
    std::vector<std::vector<size_t>> of(static_cast<size_t>(count));
    for (size_t v = 0; v < piece.size(); ++v)
      of[static_cast<size_t>(piece[v])].push_back(v);
    // Vertices no triangle uses (a shape's collapsed poles) are not drawn.
    auto drawn = [&](int k) { return of[static_cast<size_t>(k)].size() >= 8; };
    // A gap wider than a part of the smallest limb shows. Shapes whose vertices come within
    // `reach` in the bind pose meet there (their vertices lie a mesh's spacing apart where
    // their surfaces cross).
    const float part = d.serpent ? d.bodyWidth * 0.2f : d.legThickness * 0.25f;
    const float reach = d.serpent ? d.bodyWidth * 0.4f : d.legThickness * 0.6f;
    auto gap = [](const std::vector<glm::vec3>& p, const std::vector<size_t>& a,
                  const std::vector<size_t>& b) {
      float best = 1e30f;
      for (size_t i : a)
        for (size_t j : b)
          best = std::min(best, glm::distance(p[i], p[j]));
      return best;
    };
    struct Join {
      int a, b;
      float bind;
      std::vector<size_t> nearA, nearB;  // the vertices where the two meet
    };
    const std::vector<glm::vec3>& at = mesh.positions;
    std::vector<Join> joins;
    for (int a = 0; a < count; ++a)
      for (int b = a + 1; b < count; ++b) {
        if (!drawn(a) || !drawn(b)) continue;
        const auto &va = of[static_cast<size_t>(a)], &vb = of[static_cast<size_t>(b)];
        float bind = gap(at, va, vb);
        if (bind > reach) continue;
        Join j{a, b, bind, {}, {}};
        for (size_t i : va)
          if (gap(at, {i}, vb) < bind + part) j.nearA.push_back(i);
        for (size_t i : vb)
          if (gap(at, {i}, va) < bind + part) j.nearB.push_back(i);
        joins.push_back(std::move(j));
      }
    // The pieces reachable from the first one through the joins that hold in `p`.
    auto together = [&](const std::vector<glm::vec3>& p) {
      std::vector<bool> reached(static_cast<size_t>(count), false);
      std::vector<bool> holds(joins.size());
      for (size_t k = 0; k < joins.size(); ++k)
        holds[k] = gap(p, joins[k].nearA, joins[k].nearB) <= joins[k].bind + part;
      reached[0] = true;
      for (bool grew = true; grew;) {
        grew = false;
        for (size_t k = 0; k < joins.size(); ++k) {
          size_t a = static_cast<size_t>(joins[k].a), b = static_cast<size_t>(joins[k].b);
          if (!holds[k] || reached[a] == reached[b]) continue;
          reached[a] = reached[b] = true;
          grew = true;
        }
      }
      return reached;
    };
    auto loose = [&](const std::vector<bool>& reached) {
      std::string names;
      for (int k = 0; k < count; ++k) {
        if (reached[static_cast<size_t>(k)] || !drawn(k)) continue;
        int joint = m.body.skin.joints[of[static_cast<size_t>(k)].front()][0];
        names += " " + m.skeleton->names[static_cast<size_t>(joint)];
      }
      return names;
    };
    ASSERT_EQ(loose(together(at)), "") << "every shape meets the body in the bind pose";
    for (const platform::SkeletalClip& clip : *m.clips) {
      if (clip.name == "glide" && !d.wings) continue;  // only a glider spreads its legs flat
      for (float f : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
        ASSERT_EQ(loose(together(Posed(m, clip, f * clip.length))), "")
            << clip.name << " at " << f << ": these shapes came loose";
    }
  }
}

namespace {

struct Extent {
  glm::vec3 lo{1e30f}, hi{-1e30f};
  void Add(const glm::vec3& p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  glm::vec3 Size() const { return hi - lo; }
};

// The joint a vertex follows most.
const std::string& Heaviest(const AnimalModel& m, size_t v) {
  int k = 0;
  for (int i = 1; i < 4; ++i)
    if (m.body.skin.weights[v][i] > m.body.skin.weights[v][k]) k = i;
  return m.skeleton->names[m.body.skin.joints[v][k]];
}

// The extent of the body's vertices mostly on joints whose names start with `prefix`.
Extent PartExtent(const AnimalModel& m, const std::string& prefix) {
  Extent e;
  for (size_t v = 0; v < m.body.mesh.positions.size(); ++v)
    if (Heaviest(m, v).rfind(prefix, 0) == 0) e.Add(m.body.mesh.positions[v]);
  return e;
}

Extent BodyExtent(const AnimalModel& m) {
  Extent e;
  for (const glm::vec3& p : m.body.mesh.positions)
    e.Add(p);
  return e;
}

// The lowest point of the torso's underside in a thin slice across the body at z.
float UndersideAt(const AnimalModel& m, float z, float slice) {
  float lowest = 1e30f;
  for (size_t v = 0; v < m.body.mesh.positions.size(); ++v) {
    const glm::vec3& p = m.body.mesh.positions[v];
    const std::string& joint = Heaviest(m, v);
    bool torso = joint == "pelvis" || joint == "spine" || joint == "chest";
    if (torso && std::abs(p.z - z) < slice && std::abs(p.x) < 0.02f) lowest = std::min(lowest, p.y);
  }
  return lowest;
}

}  // namespace

// Each kind has its animal's build: the checks a player makes at a glance.
TEST(AnimalGenerator, EachKindHasItsAnimalsBuild) {
  AnimalModel squirrel = AnimalGenerator::Build(AnimalGenerator::Squirrel());
  AnimalModel child = AnimalGenerator::Build(AnimalGenerator::SquirrelChild());
  AnimalDescription wolfLook = AnimalGenerator::Wolf();
  AnimalModel wolf = AnimalGenerator::Build(wolfLook);
  AnimalModel badger = AnimalGenerator::Build(AnimalGenerator::Badger());
  AnimalModel snake = AnimalGenerator::Build(AnimalGenerator::Snake());
  AnimalModel mouse = AnimalGenerator::Build(AnimalGenerator::Mouse());

  // The wolf: a deep chest over a tucked-up waist, a muzzle that narrows to the nose, and
  // legs a good part of the body's depth thick.
  float chestZ = wolfLook.bodyLength * 0.28f, waistZ = -wolfLook.bodyLength * 0.12f;
  EXPECT_LT(UndersideAt(wolf, chestZ, 0.03f) + 0.04f, UndersideAt(wolf, waistZ, 0.03f))
      << "the chest hangs below the waist";
  Extent head = PartExtent(wolf, "head");
  float noseZ = head.hi.z, width = head.Size().x;
  Extent tip;
  for (size_t v = 0; v < wolf.body.mesh.positions.size(); ++v) {
    const glm::vec3& p = wolf.body.mesh.positions[v];
    if (p.z > noseZ - wolfLook.snoutLength * 0.3f) tip.Add(p);
  }
  EXPECT_LT(tip.Size().x, width * 0.5f) << "the muzzle tapers";
  EXPECT_GT(PartExtent(wolf, "front_l_lower").Size().x, wolfLook.bodyHeight * 0.15f);
  EXPECT_GT(BodyExtent(wolf).Size().y, 2.5f * BodyExtent(squirrel).Size().y);

  // The badger: lower than long and wider than high in the body, on short legs.
  Extent b = BodyExtent(badger);
  EXPECT_LT(b.Size().y, 0.6f * b.Size().z);
  Extent badgerTorso = PartExtent(badger, "spine");
  EXPECT_GT(badgerTorso.Size().x, badgerTorso.Size().y);
  EXPECT_LT(AnimalGenerator::Badger().legLength, 0.6f * AnimalGenerator::Badger().bodyLength);

  // The snake: long and low, its body round in section (not a flat strip) mid-way along.
  Extent s = BodyExtent(snake);
  EXPECT_GT(s.Size().z, 8.0f * s.Size().y);
  Extent mid;
  for (const glm::vec3& p : snake.body.mesh.positions)
    if (std::abs(p.z - (s.lo.z + s.hi.z) * 0.5f) < 0.02f) mid.Add(p);
  EXPECT_GT(mid.Size().y, 0.7f * mid.Size().x);

  // The mouse: ears as wide as half its head, a body far smaller than the squirrel's.
  EXPECT_GT(PartExtent(mouse, "ear_l").Size().x, 0.5f * AnimalGenerator::Mouse().headSize);
  EXPECT_LT(BodyExtent(mouse).Size().y, 0.6f * BodyExtent(squirrel).Size().y);

  // The child: a head larger for its body than its parent's.
  auto headForBody = [](const AnimalModel& m) {
    return PartExtent(m, "head").Size().x / PartExtent(m, "spine").Size().z;
  };
  EXPECT_GT(headForBody(child), 1.4f * headForBody(squirrel));
}

TEST(AnimalGenerator, FurIsPaintedInTheSquirrelsLayout) {
  AnimalDescription badger = AnimalGenerator::Badger();
  platform::Image fur = AnimalGenerator::PaintFur(badger, 3);
  EXPECT_EQ(fur.name, "badger_fur");
  ASSERT_EQ(fur.width, 256);
  // The body's back (painted v near 0, left half) is the grey fur, the belly (v near 0.5) the
  // dark underside.
  auto at = [&](float u, float v) {
    const uint8_t* p = fur.Pixel(static_cast<int>(u * 255), static_cast<int>(v * 255));
    return (p[0] + p[1] + p[2]) / 3;
  };
  EXPECT_GT(at(0.25f, 0.05f), 90);
  EXPECT_LT(at(0.25f, 0.48f), 60);
}

}  // namespace acorn

namespace acorn {

// A wolf far from the camera draws the lower-detail body on the same skeleton, and the full
// one again when near; its drawn name stays the same.
TEST(AnimalDetail, ADistantAnimalDrawsItsLowDetailBody) {
  platform::World world;
  auto kind = AnimalAssets::Make(AnimalGenerator::Wolf());
  ASSERT_TRUE(kind->bodyLow);
  EXPECT_LT(kind->bodyLow->data->TriangleCount(), kind->body->data->TriangleCount());
  platform::GameObject& wolf = world.Create("Wolf");
  AnimalParts parts = AnimalRig::Attach(wolf, *kind, nullptr, nullptr, {});
  ASSERT_NE(parts.detail, nullptr);
  struct Case {
    float distance, lodBias;
    bool low;
  };
  for (const Case& c :
       {Case{5, 1, false}, Case{30, 1, true}, Case{30, 3, false}, Case{8, 1, false}}) {
    SCOPED_TRACE(c.distance);
    EXPECT_EQ(parts.detail->Refresh({0, 0, c.distance}, c.lodBias), c.low);
    EXPECT_EQ(parts.body->mesh, c.low ? kind->bodyLow : kind->body);
    EXPECT_EQ(parts.body->skin, c.low ? kind->bodyLowSkin : kind->bodySkin);
    EXPECT_EQ(parts.body->mesh->name, "wolf_body");
  }
}

}  // namespace acorn
