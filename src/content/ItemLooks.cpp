/*
 * Gives bodies to pickups that already stand in the scene. DressItems makes one pair of materials
 * per call and hands each of three named roots to DressTree, which searches the tree by script
 * type and hangs a renderer under every match. The child called "Model" doubles as the mark of a
 * dressed pickup, so a repeated call skips it. Pickups have to be placed first, because one
 * created afterwards stays without a body until the next call.
 */
#include "content/ItemLooks.h"

#include <memory>

#include "content/ChosenValues.h"
#include "content/GameContent.h"
#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "world/GoldCorn.h"
#include "world/IceCornScript.h"
#include "world/ItemScript.h"
#include "world/SnowHeapScript.h"

namespace acorn {

namespace {

using platform::GameObject;

// A value outside the five kinds leaves the switch and draws as a berry, so the caller gets a
// usable mesh name in every case.
const char* MeshNameOf(ItemResource kind) {
  switch (kind) {
    case ItemResource::BERRY:
      return "item_berry";
    case ItemResource::MUSHROOM:
      return "item_mushroom";
    case ItemResource::CORN:
      return "item_acorn";
    case ItemResource::BAD_FOOD:
      return "item_toadstool";
    case ItemResource::BRANCH:
      return "item_branch";
  }
  return "item_berry";
}

// Goes with MeshNameOf: a new kind needs a case in both switches, otherwise it draws the berry
// mesh at scale 1.
float ModelScaleOf(ItemResource kind) {
  switch (kind) {
    case ItemResource::BERRY:
      return chosen::kBerryModelScale;
    case ItemResource::MUSHROOM:
      return chosen::kMushroomModelScale;
    case ItemResource::CORN:
      return chosen::kAcornModelScale;
    case ItemResource::BAD_FOOD:
      return chosen::kToadstoolModelScale;
    case ItemResource::BRANCH:
      return chosen::kBranchModelScale;
  }
  return 1.0f;
}

glm::vec4 Colour(const float (&c)[4]) {
  return {c[0], c[1], c[2], c[3]};
}

// The item meshes are coloured per vertex: one plain lit material serves them all.
struct Looks {
  platform::MaterialRef plain;
  platform::MaterialRef snow;
};

// Every model dressed in the same call shares these two materials, so changing one of them through
// a single pickup would change the others as well.
Looks MakeLooks(const GameContent& content) {
  Looks looks;
  looks.plain = std::make_shared<platform::Material>("Pickup", platform::ShaderKind::Lit);
  looks.snow = std::make_shared<platform::Material>("SnowHeap", platform::ShaderKind::Lit);
  looks.snow->mainTexture = content.Texture("snow");
  return looks;
}

// The scale goes on the child and not on the owner, so the owner's trigger box keeps the size it
// was placed with.
platform::MeshRenderer& AddModel(GameObject& owner, const platform::MeshRef& mesh,
                                 const platform::MaterialRef& material, float scale,
                                 float cullDistance) {
  GameObject& model = owner.CreateChild("Model");
  model.transform().SetLocalScale(glm::vec3(scale));
  auto& renderer = model.AddComponent<platform::MeshRenderer>(mesh, material);
  renderer.castShadows = false;
  renderer.cullDistance = cullDistance;
  return renderer;
}

// The glow is a sibling of "Model", not its child, so the model's scale does not change the height
// given here.
void AddGlow(GameObject& owner, const glm::vec4& color) {
  GameObject& glow = owner.CreateChild("Glow");
  glow.transform().SetLocalPosition({0.0f, chosen::kAcornGlowHeight, 0.0f});
  auto& halo = glow.AddComponent<platform::Halo>();
  halo.color = color;
  halo.size = chosen::kAcornGlowRadius;
}

// The search covers the whole tree and not only direct children, because a buried item and its
// heap sit one level deeper, under a parent of their own.
void DressTree(GameObject& root, const GameContent& content, const Looks& looks) {
  for (ItemScript* item : root.GetComponentsInChildren<ItemScript>(true)) {
    if (item->gameObject().FindChild("Model")) continue;
    AddModel(item->gameObject(), content.Mesh(MeshNameOf(item->itemId)), looks.plain,
             ModelScaleOf(item->itemId), chosen::kItemCullDistance);
  }
  for (GoldCorn* corn : root.GetComponentsInChildren<GoldCorn>(true)) {
    if (corn->gameObject().FindChild("Model")) continue;
    AddModel(corn->gameObject(), content.Mesh("item_golden_acorn"), looks.plain,
             chosen::kTreasureModelScale, chosen::kTreasureCullDistance);
    AddGlow(corn->gameObject(), Colour(chosen::kGoldenGlowColor));
  }
  for (IceCornScript* corn : root.GetComponentsInChildren<IceCornScript>(true)) {
    if (corn->gameObject().FindChild("Model")) continue;
    AddModel(corn->gameObject(), content.Mesh("item_ice_acorn"), looks.plain,
             chosen::kTreasureModelScale, chosen::kTreasureCullDistance);
    AddGlow(corn->gameObject(), Colour(chosen::kIceGlowColor));
  }
  for (SnowHeapScript* heap : root.GetComponentsInChildren<SnowHeapScript>(true)) {
    if (heap->gameObject().FindChild("Model")) continue;
    auto& snow = AddModel(heap->gameObject(), content.Mesh("snow_heap"), looks.snow, 1.0f,
                          chosen::kHeapCullDistance);
    // The heap woke before it had a body: it hides the snow until it covers something.
    heap->_mesh = &snow;
    snow.SetEnabled(false);
  }
}

}  // namespace

void DressItems(platform::Scene& scene, const GameContent& content) {
  // Returning before any "Model" child is made leaves the pickups unmarked, so a later call with
  // prepared content can still dress them.
  if (!content.prepared()) return;
  Looks looks = MakeLooks(content);
  for (const char* name : {"SlotToDrop", "GoldCorns", "IceCorns"}) {
    // A missing root is normal: a summer forest has no need of "IceCorns", nor a winter one of
    // "GoldCorns".
    if (GameObject* root = scene.FindPath(name)) DressTree(*root, content, looks);
  }
}

}  // namespace acorn
