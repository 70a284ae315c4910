// The procedural animals: every description gives a sound skinned body and all its clips; the
// squirrel's gait keeps its feet on the ground at the run, and its head is in view from the
// play camera.
#include <gtest/gtest.h>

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
