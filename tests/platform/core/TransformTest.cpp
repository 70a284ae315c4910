#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/World.h"

using namespace platform;

namespace {

// The world matrix worked out from scratch, up the chain of parents, with nothing cached.
glm::mat4 Uncached(const Transform& t) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                glm::toMat4(t.localRotation()) * glm::scale(glm::mat4(1.0f), t.localScale());
  return t.parent() ? Uncached(*t.parent()) * m : m;
}

void ExpectNear(const glm::mat4& a, const glm::mat4& b, const std::string& what) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << what << " [" << c << "][" << r << "]";
}

}  // namespace

// The cached world matrix of a child must follow every change that reaches it: its own, its
// parent's, its grandparent's, and a change of parent. Each step asks for the child's matrix
// first (so a stale cache would show) and then compares it with one worked out from scratch.
TEST(TransformCache, AChildsCachedWorldMatrixFollowsEveryChangeAboveIt) {
  World world;
  GameObject& root = world.Create("root");
  GameObject& other = world.Create("other");
  GameObject& parent = root.CreateChild("parent");
  GameObject& child = parent.CreateChild("child");
  other.transform().SetLocalPosition({-4, 1, 2});
  child.transform().SetLocalPosition({0, 0, 1});

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  Transform& g = root.transform();
  Transform& p = parent.transform();
  Transform& c = child.transform();
  const std::vector<Step> steps = {
      {"grandparent moves",
       [&] {
         g.SetLocalPosition({3, 0, 0});
       }},
      {"grandparent turns",
       [&] {
         g.SetLocalRotation(AngleAxis(90, {0, 1, 0}));
       }},
      {"grandparent grows",
       [&] {
         g.SetLocalScale({2, 2, 2});
       }},
      {"parent moves",
       [&] {
         p.SetLocalPosition({0, 1, 0});
       }},
      {"parent set in world space",
       [&] {
         p.SetPosition({5, 5, 5});
       }},
      {"parent turned in world space",
       [&] {
         p.SetRotation(AngleAxis(30, {1, 0, 0}));
       }},
      {"parent turned about itself",
       [&] {
         p.Rotate({0, 0, 1}, 45);
       }},
      {"parent turned by angles", [&] { p.Rotate(glm::vec3(10, 20, 0)); }},
      {"parent given angles",
       [&] {
         p.SetLocalEulerAngles({0, 60, 0});
       }},
      {"parent turned round a point",
       [&] {
         p.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
       }},
      {"parent looks at a point",
       [&] {
         p.LookAt({10, 0, 10});
       }},
      {"parent translated",
       [&] {
         p.Translate({1, 0, 0});
       }},
      {"child moves",
       [&] {
         c.SetLocalPosition({0, 0, 2});
       }},
      {"child under another parent, local kept",
       [&] { child.SetParent(&other, /*worldPositionStays=*/false); }},
      {"new parent moves",
       [&] {
         other.transform().SetLocalPosition({7, 0, 0});
       }},
      {"old parent moves (no longer above)",
       [&] {
         p.SetLocalPosition({-9, 0, 0});
       }},
      {"child to the top, local kept", [&] { child.SetParent(nullptr, false); }},
      {"child back under the grandparent, world kept", [&] { child.SetParent(&root, true); }},
  };
  for (const Step& step : steps) {
    (void)c.WorldMatrix();
    step.change();
    ExpectNear(c.WorldMatrix(), Uncached(c), step.what);
    ExpectNear(c.localToWorldMatrix(), Uncached(c), step.what);
  }
}

TEST(TransformCache, AStillTransformKeepsItsMatrixAndItsVersion) {
  World world;
  GameObject& a = world.Create("a");
  GameObject& b = a.CreateChild("b");
  b.transform().SetLocalPosition({1, 2, 3});
  const glm::mat4* first = &b.transform().WorldMatrix();
  uint64_t version = b.transform().version();
  // Reading anything leaves the version alone; the same cached matrix comes back.
  (void)b.transform().position();
  (void)a.transform().WorldMatrix();
  EXPECT_EQ(&b.transform().WorldMatrix(), first);
  EXPECT_EQ(b.transform().version(), version);
  EXPECT_EQ(glm::vec3((*first)[3]), glm::vec3(1, 2, 3));
  a.transform().SetLocalPosition({1, 0, 0});
  EXPECT_EQ(glm::vec3(b.transform().WorldMatrix()[3]), glm::vec3(2, 2, 3));
}

// A change far up reaches every transform below it, however often it changed before the read,
// and a transform nothing above changed keeps its matrix.
TEST(TransformCache, AChangeHighUpReachesEveryTransformBelowIt) {
  World world;
  GameObject& a = world.Create("a");
  GameObject& b = a.CreateChild("b");
  GameObject& c = b.CreateChild("c");
  GameObject& side = a.CreateChild("side");
  b.transform().SetLocalPosition({0, 1, 0});
  c.transform().SetLocalRotation(AngleAxis(30, {0, 0, 1}));
  (void)c.transform().WorldMatrix();
  (void)side.transform().WorldMatrix();
  uint64_t builds = c.transform().WorldBuilds();
  a.transform().SetLocalPosition({3, 0, 0});
  a.transform().Rotate({0, 1, 0}, 45);
  (void)b.transform().WorldMatrix();  // the middle read first: the one below still hears of it
  ExpectNear(c.transform().WorldMatrix(), Uncached(c.transform()), "grandchild");
  EXPECT_EQ(c.transform().WorldBuilds(), builds + 1);
  ExpectNear(side.transform().WorldMatrix(), Uncached(side.transform()), "sibling");
  uint64_t still = c.transform().WorldBuilds();
  side.transform().SetLocalPosition({0, 0, 5});
  EXPECT_EQ(c.transform().WorldBuilds(), still);
}
