#include "content/FamilySetup.h"

#include <cmath>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/ChosenValues.h"
#include "family/ChildManager.h"
#include "family/ChildNeedsScript.h"
#include "family/ChildScript.h"
#include "family/FamilyHideScript.h"
#include "family/HouseWife.h"
#include "family/HouseWinterFamily.h"
#include "family/OutsideWife.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "ui/HudAnchor.h"
#include "world/House.h"

namespace acorn {

namespace {

using platform::GameObject;

glm::quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

platform::MaterialRef Fur(const GameContent& content, const char* name, const float (&tint)[4]) {
  auto m = std::make_shared<platform::Material>(name, platform::ShaderKind::Lit);
  const TextureLists& lists = content.library().Textures();
  if (!lists.skinBody.empty()) m->mainTexture = content.Texture(lists.skinBody[0]);
  m->color = glm::vec4(tint[0], tint[1], tint[2], tint[3]);
  return m;
}

GameObject& Body(GameObject& figure, const GameContent& content, const platform::MaterialRef& fur) {
  GameObject& body = figure.CreateChild("Body");
  body.AddComponent<platform::MeshRenderer>(content.Mesh("squirrel_body"), fur);
  return body;
}

GameObject& Mark(GameObject& parent, const char* name, glm::vec3 at) {
  GameObject& mark = parent.CreateChild(name);
  mark.transform().SetLocalPosition(at);
  return mark;
}

// Open ground round the player's start, a ring of places at growing distances so the nearest
// mate is a short walk away and the farthest a journey.
void AddWildMates(platform::Scene& scene, const GameContent& content) {
  GameObject* ai = nullptr;
  for (const auto& root : scene.roots()) {
    if (root->tag() == "AI") ai = root.get();
  }
  if (!ai) {
    ai = &scene.Create("AI");
    ai->SetTag("AI");
  }
  // The forest may have made "wifes" already: it moves below "AI", where the mates are looked for.
  GameObject* made = scene.FindPath("wifes");
  GameObject& wifes = made ? *made : ai->CreateChild("wifes");
  wifes.SetParent(ai);
  const ForestPlan& plan = content.plan();
  const TerrainHeights& ground = content.library().Terrain();
  auto fur = Fur(content, "Mate", chosen::kMateFurTint);
  const glm::vec3 start = plan.playerStart;
  for (int i = 0; i < chosen::kWildMateCount; ++i) {
    float angle = glm::radians(chosen::kWildMateFirstAngle +
                               360.0f * static_cast<float>(i) / chosen::kWildMateCount);
    float distance = chosen::kWildMateNearest + chosen::kWildMateSpacing * static_cast<float>(i);
    glm::vec3 at(0.0f);
    bool placed = false;
    // Out along the ray until the ground is open.
    for (float d = distance; d < distance + chosen::kWildMateSpacing && !placed; d += 1.0f) {
      float x = start.x + std::sin(angle) * d;
      float z = start.z + std::cos(angle) * d;
      if (!plan.IsOpenGround(x, z, chosen::kWildMateClearance)) continue;
      at = {x, ground.HeightAt(x, z), z};
      placed = true;
    }
    if (!placed) continue;
    GameObject& mate = wifes.CreateChild("Wife");
    mate.SetLayer(platform::layers::kMateZone);
    mate.transform().SetPositionAndRotation(at, Yaw(glm::degrees(angle) + 180.0f));
    mate.AddComponent<platform::SphereCollider>(chosen::kMateZoneRadius,
                                                glm::vec3(0.0f, 0.3f, 0.0f))
        .SetIsTrigger(true);
    mate.AddComponent<platform::Animator>();
    Body(mate, content, fur);
    mate.AddComponent<OutsideWife>();
  }
}

void AddChild(platform::Scene& scene, const GameContent& content) {
  GameObject& child = scene.Create("Squirrel_Child");
  child.transform().SetPosition(content.plan().playerStart);
  child.transform().SetLocalScale(glm::vec3(0.0f));
  GameObject& body = Body(child, content, Fur(content, "Child", chosen::kChildFurTint));
  body.GetComponent<platform::MeshRenderer>()->SetEnabled(false);
  auto& animator = child.AddComponent<platform::Animator>();
  // Its zone meets the player by the nest and the water it stands in; it moves with the child.
  auto& zone = child.AddComponent<platform::SphereCollider>(chosen::kChildZoneRadius,
                                                            glm::vec3(0.0f, 0.3f, 0.0f));
  zone.SetIsTrigger(true);
  zone.MarkMoving();
  Mark(child, "ChildSlotToPick", {0.0f, 0.32f, 0.42f});
  // The HUD's bar and wish bubble hang over the child's head (in units of its own size).
  GameObject& bar = Mark(child, "ChildProgressBillboard", {0.0f, 1.6f, 0.0f});
  bar.AddComponent<HudAnchor>();
  Mark(bar, "ChildProgressImage", {});
  Mark(bar, "ChildProgressImageAnim", {});
  GameObject& icon = Mark(child, "ChildIconBillboard", {0.0f, 1.4f, 0.0f});
  icon.AddComponent<HudAnchor>();
  Mark(icon, "Image", {});

  auto& script = child.AddComponent<ChildScript>();
  script._mesh = body.GetComponent<platform::MeshRenderer>();
  script._animator = &animator;
  auto& needs = child.AddComponent<ChildNeedsScript>();
  needs.childNeedChance.assign(std::begin(chosen::kChildNeedChance),
                               std::end(chosen::kChildNeedChance));

  if (GameObject* squirrel = scene.FindPath("Squirrel"))
    script.backPosObj = &Mark(*squirrel, "ChildBackSeat", {0.0f, 0.36f, -0.08f});
  if (GameObject* houses = scene.FindPath("Houses")) {
    if (GameObject* first = houses->child(0)) script.nestPosObj = first->FindChild("ChildSeat");
  }
}

// Every house: where a child sits in its nest, and the mate and child at home with their
// far-hiding; the mate's zone offers the child.
void FurnishHouses(platform::Scene& scene, bool summer) {
  GameObject* houses = scene.FindPath("Houses");
  if (!houses) return;
  for (const auto& object : houses->children()) {
    House* house = object->GetComponent<House>();
    if (!house) continue;
    if (GameObject* nest = object->FindChild("Nest")) {
      GameObject& seat = object->CreateChild("ChildSeat");
      seat.transform().SetLocalPosition(nest->transform().localPosition() +
                                        glm::vec3(-0.25f, 0.05f, 0.1f));
      seat.transform().SetLocalRotation(Yaw(180.0f));
    }
    if (GameObject* wife = house->wifeObj.get()) {
      wife->AddComponent<platform::SphereCollider>(chosen::kHouseMateZoneRadius,
                                                   glm::vec3(0.0f, 0.3f, 0.0f))
          .SetIsTrigger(true);
      wife->AddComponent<HouseWife>();
      wife->AddComponent<platform::Animator>();
      if (summer)
        wife->AddComponent<FamilyHideScript>();
      else
        wife->AddComponent<HouseWinterFamily>();
    }
    if (GameObject* kid = house->kidObj.get()) {
      kid->AddComponent<platform::Animator>();
      if (!summer) kid->AddComponent<HouseWinterFamily>();
    }
  }
}

}  // namespace

void AddFamily(platform::Scene& scene, const GameContent& content, bool summer) {
  FurnishHouses(scene, summer);
  if (summer) {
    AddWildMates(scene, content);
    AddChild(scene, content);
  } else {
    scene.Create("House_Family_Child");
  }
}

}  // namespace acorn
