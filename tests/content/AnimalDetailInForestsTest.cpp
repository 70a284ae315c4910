// The animals of the real forests (creatures, mates, children) draw a lower-detail body when far
// from the camera; only the player's squirrel, always near it, keeps one body.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "content/animals/AnimalDetail.h"
#include "core/PlayerManager.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace acorn::testing {

namespace {

AnimalDetail* DetailAbove(platform::GameObject* o) {
  for (; o; o = o->parent()) {
    if (AnimalDetail* d = o->GetComponent<AnimalDetail>()) return d;
  }
  return nullptr;
}

bool Under(const platform::GameObject* o, const platform::GameObject* root) {
  for (; o; o = o->parent()) {
    if (o == root) return true;
  }
  return false;
}

}  // namespace

class AnimalDetailInForests : public GameFixture {};

TEST_F(AnimalDetailInForests, EveryAnimalButThePlayerDrawsALowerDetailBodyFarAway) {
  for (const char* scene : {"Main", "Winter"}) {
    SCOPED_TRACE(scene);
    LoadScene(scene);
    Frames(2);
    const platform::GameObject* squirrel = player().squirrel.get();
    int animals = 0;
    for (platform::SkinnedMeshRenderer* body :
         world->FindObjectsOfType<platform::SkinnedMeshRenderer>(true)) {
      if (!body->mesh) continue;
      const std::string name = body->mesh->name;
      if (name.size() > 6 && name.rfind("_wings") == name.size() - 6) continue;
      SCOPED_TRACE(name);
      AnimalDetail* detail = DetailAbove(&body->gameObject());
      if (Under(&body->gameObject(), squirrel)) {
        EXPECT_EQ(detail, nullptr);
        continue;
      }
      ++animals;
      ASSERT_NE(detail, nullptr);
      glm::vec3 at = body->transform().position();
      ASSERT_FALSE(detail->Refresh(at + glm::vec3(0, 1, 2), 1.0f));
      size_t full = body->mesh->data->TriangleCount();
      ASSERT_TRUE(detail->Refresh(at + glm::vec3(0, 1, 100), 1.0f));
      EXPECT_LT(body->mesh->data->TriangleCount(), full);
      EXPECT_EQ(body->mesh->name, name);  // the drawn list names it as before
    }
    EXPECT_GT(animals, 3);
  }
}

}  // namespace acorn::testing
