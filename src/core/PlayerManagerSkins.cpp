/*
 * Applies and removes skin bonuses on the player's running values, and puts the selected skin's
 * textures on the body and wings. Bonuses are signed sums, 1 to put on and -1 to take off, so each
 * removal must match one earlier equip. The selection lives in the skin catalogue, and without one
 * nothing here changes.
 */
#include "core/PlayerManager.h"

#include "core/Managers.h"
#include "core/SkinCatalogue.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "player/PlayerMove.h"

// The player manager's skins: each skin's bonus on and off, and the textures it wears.

namespace acorn {

// ---------------------------------------------------------------- skins

void PlayerManager::EquipSkin(int skinInd, bool equipOn) {
  if (skinInd != -1) {
    if (equipOn) {
      Equip(skinInd, 1);
      // Set before UpdateSkinMesh, which reads the selection rather than skinInd. Taking a skin
      // off leaves the selection, so its textures stay.
      if (SkinCatalogue* store = SkinStore()) store->curSkinSelected = skinInd;
    } else {
      Equip(skinInd, -1);
    }
  }
  UpdateSkinMesh();
}

void PlayerManager::EquipPersistent(int index, int equipStatus) {
  SkinCatalogue* store = SkinStore();
  if (!store) return;
  auto s = static_cast<float>(equipStatus);
  switch (index) {
    case 1:
      expMultiplier += s * store->gray_ExpMultiplierInc;
      break;
    case 2:
      foodChanceInc += s * store->druid_SpawnFoodChanceInc;
      branchChanceInc += s * store->druid_SpawnBranchChanceInc;
      break;
    case 3:
      foodStoreQualityInc += equipStatus * store->gold_IncreaseFoodQualityValue;
      break;
    case 6:
      attackMultiplier += s * store->cyborg_attackDamageInc;
      break;
    case 8:
      freezeResist += s * store->ice_freezeResist;
      break;
    default:
      break;
  }
}

void PlayerManager::Equip(int index, int equipStatus) {
  SkinCatalogue* store = SkinStore();
  if (!store) return;
  EquipPersistent(index, equipStatus);
  if (equipStatus > 0) appliedPersistentSkin_ = index;
  // Taking off a skin other than the recorded one keeps the record.
  if (equipStatus < 0 && appliedPersistentSkin_ == index) appliedPersistentSkin_ = -1;
  // These bonuses sit outside EquipPersistent: jump and move speed belong to the scene's
  // PlayerMove, and ApplyLevel rebuilds maxHealth on a load, which drops the health bonus.
  switch (index) {
    case 4:
      // Assigned, not summed: 1 gives false, -1 gives true, and a repeat changes nothing.
      beastAggressionEnabled = equipStatus == -1;
      break;
    case 0:
      if (playerMove) playerMove->jumpSpeed += static_cast<float>(equipStatus) * store->ace_JumpInc;
      break;
    case 5:
      if (playerMove)
        playerMove->moveSpeed += static_cast<float>(equipStatus) * store->storm_MoveSpeedInc;
      break;
    case 6:
      maxHealth += equipStatus * store->cyborg_healthInc;
      break;
    default:
      break;
  }
}

namespace {

void SetMainTexture(platform::GameObject* object,
                    const std::shared_ptr<const platform::Image>& image) {
  // A missing image keeps the texture already worn.
  if (!object || !image) return;
  auto* renderer = object->GetComponent<platform::MeshRenderer>();
  if (!renderer) return;
  auto texture = std::make_shared<platform::Texture>();
  texture->name = image->name;
  texture->image = image;
  renderer->material().mainTexture = texture;
}

}  // namespace

void PlayerManager::UpdateSkinMesh() {
  SkinCatalogue* store = SkinStore();
  if (!store || store->curSkinSelected < 0) return;
  auto skin = static_cast<size_t>(store->curSkinSelected);
  // Each list has its own bound, so a skin may have a body texture but none for wings.
  if (skin < store->skinBodyTextures.size())
    SetMainTexture(bodyObj.get(), store->skinBodyTextures[skin]);
  if (skin < store->skinWingsTextures.size())
    SetMainTexture(wingsObj.get(), store->skinWingsTextures[skin]);
}

}  // namespace acorn
