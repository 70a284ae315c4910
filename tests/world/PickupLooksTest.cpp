// The pickups of the real forests as a player meets them: each has a body drawn with its kind's
// mesh, grows in and shrinks away on screen, and rides in the squirrel's mouth when carried.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "GameFixture.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerScript.h"
#include "world/GoldCorn.h"
#include "world/IceCornScript.h"
#include "world/ItemScript.h"
#include "world/SnowHeapScript.h"

namespace acorn::testing {

namespace {

std::string MeshName(const platform::MeshRenderer* r) {
  return r && r->mesh ? r->mesh->name : std::string("(none)");
}

}  // namespace

class PickupLooks : public GameFixture {
 protected:
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  // The ordinary item of the scene nearest to the squirrel.
  ItemScript& NearestItem() {
    ItemScript* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    glm::vec3 at = player().squirrel->transform().position();
    for (ItemScript* item : world->FindObjectsOfType<ItemScript>(true)) {
      float d = glm::length(item->transform().position() - at);
      if (d < bestDistance) {
        bestDistance = d;
        best = item;
      }
    }
    EXPECT_NE(best, nullptr);
    return *best;
  }
};

TEST_F(PickupLooks, EveryPickupOfBothForestsDrawsItsKindsMesh) {
  struct Case {
    ItemResource kind;
    const char* mesh;
  };
  const Case kinds[] = {{ItemResource::BERRY, "item_berry"},
                        {ItemResource::MUSHROOM, "item_mushroom"},
                        {ItemResource::CORN, "item_acorn"},
                        {ItemResource::BAD_FOOD, "item_toadstool"},
                        {ItemResource::BRANCH, "item_branch"}};
  for (const char* scene : {"Main", "Winter"}) {
    SCOPED_TRACE(scene);
    LoadScene(scene);
    int seen[5] = {};
    for (ItemScript* item : world->FindObjectsOfType<ItemScript>(true)) {
      ASSERT_TRUE(item->meshRenderer) << item->gameObject().name();
      for (size_t k = 0; k < 5; ++k) {
        if (kinds[k].kind != item->itemId) continue;
        EXPECT_EQ(MeshName(item->meshRenderer.get()), kinds[k].mesh);
        seen[k]++;
      }
      // Drawn near, dropped far away so a forest full of berries costs nothing.
      EXPECT_GT(item->meshRenderer->cullDistance, 0.0f);
    }
    for (size_t k = 0; k < 5; ++k)
      EXPECT_GT(seen[k], 0) << kinds[k].mesh;
    if (std::string(scene) == "Main") {
      auto corns = world->FindObjectsOfType<GoldCorn>(true);
      ASSERT_FALSE(corns.empty());
      for (GoldCorn* corn : corns) {
        EXPECT_EQ(MeshName(corn->meshRenderer.get()), "item_golden_acorn");
        EXPECT_TRUE(corn->glow);
      }
    } else {
      auto corns = world->FindObjectsOfType<IceCornScript>(true);
      ASSERT_FALSE(corns.empty());
      for (IceCornScript* corn : corns) {
        EXPECT_EQ(MeshName(corn->meshRenderer.get()), "item_ice_acorn");
        EXPECT_TRUE(corn->glow);
      }
      auto heaps = world->FindObjectsOfType<SnowHeapScript>(true);
      ASSERT_FALSE(heaps.empty());
      for (SnowHeapScript* heap : heaps)
        EXPECT_EQ(MeshName(heap->_mesh.get()), "snow_heap");
    }
  }
}

// The item by the squirrel's start grows in at its home, and once eaten shrinks away frame by
// frame in a fifth of a second, whatever the frame rate.
TEST_F(PickupLooks, APickupGrowsInThenShrinksAwayOnScreenWhenEaten) {
  LoadScene("Main");
  ItemScript& item = NearestItem();
  item.spawnChance = 1.0f;  // a chance that reaches 1 always succeeds
  platform::MeshRenderer* body = item.meshRenderer.get();
  ASSERT_NE(body, nullptr);
  for (int i = 0; i < 600 && item.state != ItemState::IDLE; ++i)
    Frames(1);
  ASSERT_EQ(item.state, ItemState::IDLE);
  EXPECT_TRUE(body->enabled());
  EXPECT_TRUE(body->gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(item.transform().localScale().x, item.baseScale);

  item.Respawn(false);
  float last = item.transform().localScale().x;
  int frames = 0;
  while (body->enabled() && frames < 60) {
    world->Step(1.0f / 30.0f);  // a slow frame rate: the same fifth of a second
    ++frames;
    float now = item.transform().localScale().x;
    if (body->enabled()) {
      EXPECT_LT(now, last) << "frame " << frames;
    }
    last = now;
  }
  EXPECT_FALSE(body->enabled());
  EXPECT_FLOAT_EQ(last, 0.0f);
  EXPECT_GE(frames, 6);  // 0.2 s at 30 frames a second, give or take the first frame
  EXPECT_LE(frames, 8);
}

// Carried, the item's body hangs at the squirrel's mouth slot wherever the squirrel goes.
TEST_F(PickupLooks, TheCarriedItemsBodyFollowsTheMouthSlot) {
  LoadScene("Main");
  ItemScript& item = NearestItem();
  item.spawnChance = 1.0f;
  for (int i = 0; i < 600 && item.state != ItemState::IDLE; ++i)
    Frames(1);
  ASSERT_EQ(item.state, ItemState::IDLE);
  platform::GameObject& squirrel = *player().squirrel;
  squirrel.transform().SetPosition(item.transform().position() + glm::vec3(0.0f, 0.05f, 0.0f));
  PlayerScript& script = *player().playerScript;
  for (int i = 0; i < 120 && !script.picked; ++i) {
    Frames(1);
    script.PickButton();
  }
  ASSERT_TRUE(script.picked);
  ASSERT_EQ(script.pickedItem(), &item);
  platform::GameObject& slot = *player().slotToPick;
  platform::MeshRenderer& body = *item.meshRenderer;
  struct Move {
    glm::vec3 by;
    float turn;
  };
  for (Move m : {Move{{0, 0, 0}, 0}, Move{{1.5f, 0, 0}, 90}, Move{{0, 0, 2}, 200}}) {
    squirrel.transform().SetPosition(squirrel.transform().position() + m.by);
    squirrel.transform().SetRotation(platform::AngleAxis(m.turn, {0, 1, 0}));
    Frames(3);
    EXPECT_TRUE(body.enabled());
    EXPECT_TRUE(body.gameObject().activeInHierarchy());
    glm::vec3 drawnAt = body.transform().position();
    EXPECT_LT(glm::length(drawnAt - slot.transform().position()), 1e-3f);
    EXPECT_NEAR(item.transform().localScale().x, item.pickScale, 1e-4f);
  }
}

}  // namespace acorn::testing
