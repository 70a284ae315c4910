#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "player/PlayerMove.h"
#include "player/RotationCorrector.h"
#include "world/SeasonManager.h"

namespace acorn::testing {
namespace {

// Climbing in the real forests, summer and winter: held forward input from many sides and offsets
// at several trunks, the way a player runs at a tree.
class ForestClimbAnglesTest : public GameFixture {
 protected:
  struct Trunk {
    glm::vec3 foot;
    float radius;
    float crownBottom;  // height above the foot where the leaves begin
  };

  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(PlayIntoForest());
  }

  std::vector<Trunk> TrunksNearTheStart(size_t count) {
    std::vector<Trunk> out;
    glm::vec3 start = player().playerStartPos;
    for (auto* c : world->FindObjectsOfType<platform::CylinderCollider>()) {
      if (c->gameObject().layer() != platform::layers::kTrunks) continue;
      platform::GameObject* tree = c->gameObject().parent();
      platform::GameObject* crown = tree ? tree->FindChild("Crown") : nullptr;
      auto* leaves = crown ? crown->GetComponent<platform::SphereCollider>() : nullptr;
      if (!leaves) continue;
      float scale = c->transform().lossyScale().x;
      Trunk t;
      t.foot = c->transform().position();
      t.radius = c->radius() * scale;
      t.crownBottom = (leaves->center().y - leaves->radius()) * crown->transform().lossyScale().y;
      out.push_back(t);
    }
    std::sort(out.begin(), out.end(), [&](const Trunk& a, const Trunk& b) {
      return glm::length(a.foot - start) < glm::length(b.foot - start);
    });
    if (out.size() > count) out.resize(count);
    return out;
  }

  float Ground(const glm::vec3& p) {
    platform::RayHit hit;
    platform::PhysicsSystem::Of(*world).Raycast(p + glm::vec3(0, 30, 0), {0, -1, 0}, 100, hit,
                                                platform::LayerBit(platform::layers::kGround));
    return hit.point.y;
  }

  glm::vec3 Pos() { return player().squirrel->transform().position(); }
  PlayerMove& move() { return *player().playerMove; }

  // Stands the squirrel `gap` metres out from the bark in direction `around` (degrees), heading
  // for a point `offset` trunk radii to the side of the axis: 0 runs at the middle of the
  // trunk, 0.9 only just catches its edge.
  void StandBy(const Trunk& t, float around, float offset, float gap) {
    float a = glm::radians(around);
    glm::vec3 out(std::cos(a), 0.0f, std::sin(a));
    glm::vec3 side(-out.z, 0.0f, out.x);
    glm::vec3 at = t.foot + out * (t.radius + gap);
    at.y = Ground(at) + 0.05f;
    glm::vec3 aim = t.foot + side * (offset * t.radius);
    glm::vec3 facing = aim - at;
    facing.y = 0.0f;
    player().squirrel->transform().SetPositionAndRotation(
        at, platform::LookRotation(glm::normalize(facing)));
    move()._vertSpeed = 0.0f;
    move().jumping = false;
    // Rested and fed: a long series of climbs must not end in a nap on the way to a trunk.
    player().curSleep = player().maxSleep;
    player().curHungry = player().maxHungry;
    player().freezeStats.curFreeze = player().freezeStats.maxFreeze;  // and warm in winter
    if (auto* c = player().squirrel->GetComponent<RotationCorrector>()) c->correctionPause = false;
  }

  struct Outcome {
    float highest = 0.0f;  // above the foot
    float closest = 1e9f;  // nearest the bark
    bool reached = false;  // the crown, on the bark
    bool stayed = false;   // and still up there 3 s later
  };

  Outcome Climb(const Trunk& t) {
    Outcome o;
    platform::Input& input = platform::Input::Of(*world);
    Frames(20);
    input.HoldAxis("Vertical", 1.0f);
    int reachedAt = -1;
    for (int f = 0; f < 60 * 30; ++f) {
      Frames(1);
      float h = Pos().y - t.foot.y;
      o.highest = std::max(o.highest, h);
      glm::vec2 d(Pos().x - t.foot.x, Pos().z - t.foot.z);
      o.closest = std::min(o.closest, glm::length(d) - t.radius);
      if (reachedAt < 0 && h >= t.crownBottom) reachedAt = f;
      if (reachedAt >= 0 && f >= reachedAt + 180) break;
    }
    o.reached = reachedAt >= 0;
    o.stayed = o.reached && Pos().y - t.foot.y >= t.crownBottom - 0.5f;
    input.ReleaseAxis("Vertical");
    return o;
  }

  // 8 trunks nearest the start, 6 sides, 3 offsets: every climb reaches the crown and stays.
  void EveryClimbReachesTheCrown(const char* forest) {
    std::vector<Trunk> trunks = TrunksNearTheStart(8);
    ASSERT_EQ(trunks.size(), 8u);
    const float sides[] = {0, 60, 120, 180, 240, 300};
    const float offsets[] = {0.0f, 0.5f, -0.9f};
    int runs = 0, reached = 0, stayed = 0;
    for (size_t i = 0; i < trunks.size(); ++i) {
      const Trunk& t = trunks[i];
      for (float around : sides) {
        for (float offset : offsets) {
          StandBy(t, around, offset, 1.2f);
          Outcome o = Climb(t);
          ++runs;
          reached += o.reached;
          stayed += o.stayed;
          std::printf(
              "%s trunk %zu r %.2f crown %.1f side %3.0f offset %4.1f: up %.1f near %.2f %s%s\n",
              forest, i, t.radius, t.crownBottom, around, offset, o.highest, o.closest,
              o.reached ? "crown" : "-", o.stayed ? " stayed" : "");
        }
      }
    }
    std::printf("%s: climbs that reach the crown: %d of %d, stay there: %d\n", forest, reached,
                runs, stayed);
    RecordProperty("reachedCrown", reached);
    RecordProperty("runs", runs);
    EXPECT_EQ(reached, runs);
    EXPECT_EQ(stayed, runs);
  }
};

TEST_F(ForestClimbAnglesTest, HeldForwardClimbsEveryTrunkToItsCrownFromEverySide) {
  EveryClimbReachesTheCrown("summer");
}

TEST_F(ForestClimbAnglesTest, AndInTheWinterForest) {
  Managers::seasonManager->curSeason = Season::WINTER;  // as the season change leaves it
  LoadScene(Managers::seasonManager->seasonScenes[1]);
  Frames(60);
  ASSERT_EQ(world->activeScene().name(), "Winter");
  ASSERT_EQ(world->clock().timeScale, 1.0f) << "the winter forest is playing";
  EveryClimbReachesTheCrown("winter");
}

}  // namespace
}  // namespace acorn::testing
