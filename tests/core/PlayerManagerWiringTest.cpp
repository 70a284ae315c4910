/*
 * Checks that the player manager reaches the other parts of the loaded game: movement speeds, the
 * painted textures, the state of a dead player and the on-screen buttons. Each test triggers one
 * manager operation or scene load and then reads the result from the part concerned, not from the
 * manager's own bookkeeping where the effect lies elsewhere.
 */
#include "GameFixture.h"
#include "content/ChosenValues.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerMove.h"
#include "player/PlayerScript.h"
#include "ui/WindowStore.h"
#include "world/House.h"

namespace acorn::testing {
namespace {

class PlayerManagerWiringTest : public GameFixture {
 protected:
  WindowStore& store() { return *Managers::windowManager->windowStore; }
};

TEST_F(PlayerManagerWiringTest, SkinsOfJumpAndSpeedAddTheStoresShareOfThisForestsMovement) {
  // The store's bonuses are in its own terms (+7 on a hop of 15, +3 on a run of 10): worn here
  // they add the same share of this forest's hop and run.
  LoadScene("Main");
  PlayerMove& move = *player().playerMove;
  // The worn skin comes off first, so that `bare` below is measured without a bonus.
  player().EquipSkin(store().curSkinSelected, false);
  struct Case {
    int skin;
    float PlayerMove::*field;
    float share;
  };
  // A pointer to member lets one loop check two different fields. A share of 7/15 raises the jump
  // by about 46.7 %, 3/10 raises the run by 30 %.
  const Case cases[] = {{0, &PlayerMove::jumpSpeed, 7.0f / 15.0f},
                        {5, &PlayerMove::moveSpeed, 3.0f / 10.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skin);
    float bare = move.*c.field;
    player().EquipSkin(c.skin, true);
    EXPECT_NEAR(move.*c.field, bare * (1.0f + c.share), 1e-4f);
    player().EquipSkin(c.skin, false);
    EXPECT_FLOAT_EQ(move.*c.field, bare);
  }
}

TEST_F(PlayerManagerWiringTest, TheWornSkinIsPaintedOnBodyAndWings) {
  LoadScene("Main");
  ASSERT_EQ(store().skinBodyTextures.size(), 9u);
  player().EquipSkin(store().curSkinSelected, false);
  player().EquipSkin(2, true);
  auto* body = player().bodyObj->GetComponent<platform::MeshRenderer>();
  auto* wings = player().wingsObj->GetComponent<platform::MeshRenderer>();
  // Body and wings have separate texture lists, both indexed by the skin number.
  EXPECT_EQ(body->material().mainTexture->image, store().skinBodyTextures[2]);
  EXPECT_EQ(wings->material().mainTexture->image, store().skinWingsTextures[2]);
}

TEST_F(PlayerManagerWiringTest, ASceneLoadBringsADeadPlayerBack) {
  RunUntilScene("Menu");
  player().isDead = true;
  player().curHealth = 0;
  player().sleeping = true;
  player().maxHealth = 120;
  LoadScene("Main");
  EXPECT_FALSE(player().isDead);
  // The player returns with half of the maximum: 60 of 120.
  EXPECT_EQ(player().curHealth, 60);
  EXPECT_FALSE(player().sleeping);
}

TEST_F(PlayerManagerWiringTest, SpendingCornsRefreshesTheButtons) {
  LoadScene("Main");
  PlayerScript& script = *player().playerScript;
  player().house = player().houses[0];
  player().insideHouse = true;
  player().houses[0]->curFood = 10;
  // Called by hand to set the starting state. After the spending below nobody calls it, so
  // SpendCorn itself has to bring the buttons up to date.
  script.UpdateButtons();
  ASSERT_TRUE(script.buttons.eat);  // food in the house
  player().SpendCorn(10);
  EXPECT_FALSE(script.buttons.eat);
}

}  // namespace
}  // namespace acorn::testing
