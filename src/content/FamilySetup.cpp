#include "content/FamilySetup.h"

#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/ChosenValues.h"
#include "content/GameContent.h"
#include "content/animals/AnimalGenerator.h"
#include "content/animals/AnimalRig.h"
#include "family/ChildManager.h"
#include "family/ChildNeedsScript.h"
#include "family/ChildScript.h"
#include "family/FamilyHideScript.h"
#include "family/HouseWife.h"
#include "family/HouseWinterFamily.h"
#include "family/OutsideWife.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SkeletonAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "ui/HudAnchor.h"
#include "world/House.h"

namespace acorn {

namespace {

using platform::GameObject;

glm::quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::vec4 Colour(const float (&c)[4]) {
  return {c[0], c[1], c[2], c[3]};
}

// ---------------------------------------------------------------- the family's looks

// The mate: the player's build without the gliding membranes, in a warmer, redder coat.
AnimalDescription MateLook() {
  AnimalDescription d = AnimalGenerator::Squirrel();
  d.name = "squirrel_mate";
  d.wings = false;
  d.fur = Colour(chosen::kMateFur);
  d.tailTip = Colour(chosen::kMateTailTip);
  return d;
}

// The child: a young squirrel's big head and thin tail, in a pale sandy coat.
AnimalDescription ChildLook() {
  AnimalDescription d = AnimalGenerator::SquirrelChild();
  d.fur = Colour(chosen::kChildFur);
  d.tailTip = Colour(chosen::kChildTailTip);
  return d;
}

// A kind with its coat, made once per run and shared by both forests.
AnimalLook MakeKind(const AnimalDescription& look) {
  AnimalLook kind;
  kind.assets = AnimalAssets::Make(look);
  kind.fur = AnimalRig::FurMaterial(look.name + "_fur",
                                    platform::Texture::From(AnimalGenerator::PaintFur(look, 1)));
  return kind;
}

const AnimalLook& Mate(const GameContent& content) {
  return content.Look("family_mate", [] { return MakeKind(MateLook()); });
}

const AnimalLook& Young(const GameContent& content) {
  return content.Look("family_child", [] { return MakeKind(ChildLook()); });
}

// The states the family's Animator parameters switch: "speed" (float), "backSitting", "eat",
// "drink" (bools) and the trigger "Attack".
void AddFamilyStates(platform::Animator& a) {
  using T = platform::Animator::Test;
  for (const char* name : {"idle", "move", "sit", "eat", "drink"})
    a.AddState({name, 1.0f, true, {}});
  a.AddState({"attack", 0.4f, false, {}});
  a.AddTransition({"", "attack", {{"Attack", T::If, 0}}});
  a.AddTransition({"", "sit", {{"backSitting", T::If, 0}}});
  a.AddTransition({"", "eat", {{"eat", T::If, 0}, {"backSitting", T::IfNot, 0}}});
  a.AddTransition({"", "drink", {{"drink", T::If, 0}, {"backSitting", T::IfNot, 0}}});
  std::vector<platform::Animator::Condition> free = {
      {"backSitting", T::IfNot, 0}, {"eat", T::IfNot, 0}, {"drink", T::IfNot, 0}};
  auto moving = free;
  moving.push_back({"speed", T::Greater, chosen::kFamilyMoveThreshold});
  auto still = free;
  still.push_back({"speed", T::Less, chosen::kFamilyMoveThreshold + 1e-4f});
  a.AddTransition({"", "move", moving});
  a.AddTransition({"", "idle", still});
}

std::vector<platform::SkeletonAnimator::Motion> FamilyMotions(const AnimalAssets& assets) {
  std::vector<platform::SkeletonAnimator::Motion> motions;
  for (const auto& m : AnimalRig::CreatureMotions(assets)) {
    if (m.state == "idle" || m.state == "move" || m.state == "attack" || m.state == "eat" ||
        m.state == "drink")
      motions.push_back(m);
    if (m.state == "sleep") {
      auto sit = m;  // curled up on the player's back
      sit.state = "sit";
      motions.push_back(sit);
    }
  }
  return motions;
}

// A skinned figure on `figure`, drawn on its child "Body", posed from its own Animator.
AnimalParts Dress(GameObject& figure, const AnimalLook& kind) {
  platform::Animator* animator = figure.GetComponent<platform::Animator>();
  if (!animator) animator = &figure.AddComponent<platform::Animator>();
  AddFamilyStates(*animator);
  GameObject* body = figure.FindChild("Body");
  if (!body) body = &figure.CreateChild("Body");
  return AnimalRig::Attach(figure, *kind.assets, kind.fur, nullptr, FamilyMotions(*kind.assets),
                           body);
}

GameObject& Mark(GameObject& parent, const char* name, glm::vec3 at) {
  GameObject& mark = parent.CreateChild(name);
  mark.transform().SetLocalPosition(at);
  return mark;
}

// ---------------------------------------------------------------- the wild mates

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
    Dress(mate, Mate(content));
    mate.AddComponent<OutsideWife>();
  }
}

// ---------------------------------------------------------------- the child

void AddChild(platform::Scene& scene, const GameContent& content) {
  GameObject& child = scene.Create("Squirrel_Child");
  child.transform().SetLocalScale(glm::vec3(0.0f));
  AnimalParts parts = Dress(child, Young(content));
  parts.body->SetEnabled(false);
  auto& agent = child.AddComponent<platform::NavMeshAgent>();
  agent.stoppingDistance = chosen::kChildStoppingDistance;
  agent.radius = chosen::kChildAgentRadius;
  agent.acceleration = chosen::kChildAcceleration;
  agent.SetEnabled(false);
  // Its zone meets the player by the nest and the water it stands in; it moves with the child.
  auto& zone = child.AddComponent<platform::SphereCollider>(chosen::kChildZoneRadius,
                                                            glm::vec3(0.0f, 0.3f, 0.0f));
  zone.SetIsTrigger(true);
  zone.MarkMoving();
  GameObject& mouth = Mark(child, "ChildSlotToPick", {0.0f, 0.32f, 0.42f});
  parts.animator->Attach(mouth, "head", Young(content).assets->model.mouth);
  // The HUD's bar and wish bubble hang over the child's head (in units of its own size).
  GameObject& bar = Mark(child, "ChildProgressBillboard", {0.0f, 1.1f, 0.0f});
  bar.AddComponent<HudAnchor>();
  Mark(bar, "ChildProgressImage", {});
  Mark(bar, "ChildProgressImageAnim", {});
  GameObject& icon = Mark(child, "ChildIconBillboard", {0.0f, 0.9f, 0.0f});
  icon.AddComponent<HudAnchor>();
  Mark(icon, "Image", {});

  auto& script = child.AddComponent<ChildScript>();
  script._mesh = parts.body;
  script._animator = child.GetComponent<platform::Animator>();
  script._navAgent = &agent;
  auto& needs = child.AddComponent<ChildNeedsScript>();
  needs.childNeedChance.assign(std::begin(chosen::kChildNeedChance),
                               std::end(chosen::kChildNeedChance));

  if (GameObject* squirrel = scene.FindPath("Squirrel")) {
    // On the player's back: the seat rides on its chest joint.
    GameObject& seat = Mark(*squirrel, "ChildBackSeat", {0.0f, 0.36f, -0.08f});
    if (auto* pose = squirrel->GetComponent<platform::SkeletonAnimator>())
      pose->Attach(seat, "chest", Mate(content).assets->model.seat, true);
    script.backPosObj = &seat;
  }
  if (GameObject* houses = scene.FindPath("Houses")) {
    if (GameObject* first = houses->child(0)) script.nestPosObj = first->FindChild("ChildSeat");
  }
}

// ---------------------------------------------------------------- at home

// Every house: where a child sits in its nest, and the mate and child at home with their
// far-hiding; the mate's zone offers the child.
void FurnishHouses(platform::Scene& scene, const GameContent& content, bool summer) {
  GameObject* houses = scene.FindPath("Houses");
  if (!houses) return;
  const HollowModel& hollow = content.library().Hollow();
  for (const auto& object : houses->children()) {
    House* house = object->GetComponent<House>();
    if (!house) continue;
    if (GameObject* nest = object->FindChild("Nest")) {
      // in the nest by the back wall, on its moss, turned half towards the camera at the
      // doorway so its head and tail both show
      GameObject& seat = object->CreateChild("ChildSeat");
      float floor = nest->transform().localPosition().y;
      seat.transform().SetLocalPosition(
          {hollow.childSpot.x, floor + chosen::kChildSeatLift, hollow.childSpot.z});
      seat.transform().SetLocalRotation(Yaw(chosen::kChildSeatYaw));
    }
    if (GameObject* wife = house->wifeObj.get()) {
      wife->AddComponent<platform::SphereCollider>(chosen::kHouseMateZoneRadius,
                                                   glm::vec3(0.0f, 0.3f, 0.0f))
          .SetIsTrigger(true);
      wife->AddComponent<HouseWife>();
      Dress(*wife, Mate(content));
      if (summer)
        wife->AddComponent<FamilyHideScript>();
      else
        wife->AddComponent<HouseWinterFamily>();
    }
    if (GameObject* kid = house->kidObj.get()) {
      Dress(*kid, Young(content));
      if (!summer) kid->AddComponent<HouseWinterFamily>();
    }
  }
}

}  // namespace

void AddFamily(platform::Scene& scene, const GameContent& content, bool summer) {
  FurnishHouses(scene, content, summer);
  if (summer) {
    AddWildMates(scene, content);
    AddChild(scene, content);
  } else {
    scene.Create("House_Family_Child");
  }
}

}  // namespace acorn
