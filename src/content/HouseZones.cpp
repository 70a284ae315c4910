#include "content/HouseZones.h"

#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "content/ChosenValues.h"
#include "core/PlayerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "world/ExploreRegion.h"
#include "world/House.h"
#include "world/HouseExitScript.h"
#include "world/NestScript.h"
#include "world/WaterScript.h"

namespace acorn {

namespace {

using platform::GameObject;

// A forest that has not placed its houses gets them in a row across the wood, far enough apart
// that no two entrance zones touch and none covers the player's start.
constexpr float kRowSpacing = 40.0f;
constexpr float kRowDepth = 30.0f;
// The entrance zone: the ground in front of the opening.
const glm::vec3 kEntranceSize{2.6f, 2.5f, 2.2f};
const glm::vec3 kEntranceCentre{0.0f, 1.0f, 2.0f};
// Where leaving puts the player: outside the entrance zone, so that stepping out does not
// offer the way in again at once.
const glm::vec3 kExitSpot{0.0f, 0.1f, 4.0f};
// The room inside: its exit zone by the opening, the nest at the back.
const glm::vec3 kRoom{0.0f, 20.0f, 0.0f};
const glm::vec3 kExitZoneSize{1.0f, 1.0f, 0.9f};
const glm::vec3 kExitZoneAt = kRoom + glm::vec3(0.0f, 0.5f, 0.6f);
constexpr float kNestZoneRadius = 0.6f;
const glm::vec3 kNestAt = kRoom + glm::vec3(0.0f, 0.0f, -0.7f);
const glm::vec3 kHeapAt = kRoom + glm::vec3(0.6f, 0.0f, -0.3f);
// Ponds of a forest that has none: two drinking places on open ground.
struct PondSpot {
  glm::vec3 at;
  float radius;
};
const PondSpot kPonds[] = {{{-35.0f, 0.0f, -45.0f}, 4.0f}, {{55.0f, 0.0f, -20.0f}, 3.0f}};
// The explore regions: the wood's four quarters, named after their achievements.
struct RegionSpot {
  const char* achieveId;
  glm::vec3 at;
};
const RegionSpot kRegions[] = {{"region_north_wood", {0.0f, 0.0f, 80.0f}},
                               {"region_east_wood", {80.0f, 0.0f, 0.0f}},
                               {"region_south_wood", {0.0f, 0.0f, -80.0f}},
                               {"region_west_wood", {-80.0f, 0.0f, 0.0f}}};
const glm::vec3 kRegionSize{30.0f, 12.0f, 30.0f};

GameObject& Child(GameObject& parent, const char* name, glm::vec3 localAt) {
  if (GameObject* found = parent.FindChild(name)) return *found;
  GameObject& child = parent.CreateChild(name);
  child.transform().SetLocalPosition(localAt);
  return child;
}

template <class T>
T& Once(GameObject& object) {
  if (T* found = object.GetComponent<T>()) return *found;
  return object.AddComponent<T>();
}

void Trigger(GameObject& object, glm::vec3 size, glm::vec3 centre) {
  if (object.GetComponent<platform::Collider>()) return;
  object.AddComponent<platform::BoxCollider>(size, centre).SetIsTrigger(true);
}

void PlaceUnplacedHouse(GameObject& object, int index) {
  if (object.GetComponent<platform::Collider>()) return;  // the forest placed it
  object.transform().SetPosition(
      {(static_cast<float>(index) - 2.0f) * kRowSpacing, 0.0f, kRowDepth});
}

// The model and its renderer; a model the forest made keeps its mesh and look.
platform::MeshRenderer& Model(GameObject& object) {
  if (auto* renderer = object.GetComponentInChildren<platform::MeshRenderer>(true))
    return *renderer;
  return object.AddComponent<platform::MeshRenderer>(
      nullptr, std::make_shared<platform::Material>(object.name()));
}

void BindHouse(GameObject& object, House& house, int index) {
  PlaceUnplacedHouse(object, index);
  Trigger(object, kEntranceSize, kEntranceCentre);
  house.maxFood = chosen::kHouseMaxFood;
  house.completeNest = chosen::kHouseCompleteNest;
  house.houseExit = &Child(object, "HouseExit", kExitSpot);

  GameObject& exitZone = Child(object, "ExitZone", kExitZoneAt);
  Trigger(exitZone, kExitZoneSize, glm::vec3(0.0f));
  Once<HouseExitScript>(exitZone);
  // The spot inside lies in the exit zone: stepping in offers the way out at once.
  GameObject* enter = house.houseEnter.get();
  if (!enter || enter->parent() != &exitZone) {
    if (enter) enter->SetParent(&exitZone, false);
    enter = &Child(exitZone, "HouseEnter", glm::vec3(0.0f));
    enter->transform().SetLocalPosition({0.0f, -0.4f, 0.0f});
  }
  house.houseEnter = enter;

  GameObject& nestZone = Child(object, "NestZone", kNestAt + glm::vec3(0.0f, 0.3f, 0.0f));
  if (!nestZone.GetComponent<platform::Collider>())
    nestZone.AddComponent<platform::SphereCollider>(kNestZoneRadius).SetIsTrigger(true);
  Once<NestScript>(nestZone);

  GameObject& nest = Child(object, "Nest", kNestAt);
  house.nestObj = &nest;
  house.nestMesh = &Model(nest);
  house.nestMesh->SetEnabled(house.haveNest);

  GameObject& heap = Child(object, "FoodHeap", kHeapAt);
  // Each heap tiles its texture by its own fill, so it draws with its own material.
  Model(heap).material();
  heap.SetActive(house.curFood > 0);
  house.foodHeapObj = &heap;

  house.wifeObj = &Child(object, "Wife", kNestAt + glm::vec3(0.35f, 0.0f, 0.0f));
  house.kidObj = &Child(object, "Kid", kNestAt + glm::vec3(-0.3f, 0.0f, 0.1f));
  house.wifeObj->SetActive(false);
  house.kidObj->SetActive(false);
}

std::vector<glm::vec3> HousePlaces(const GameObject& houses) {
  std::vector<glm::vec3> places;
  for (const auto& child : houses.children())
    places.push_back(child->transform().position());
  return places;
}

void AddWaters(platform::Scene& scene) {
  GameObject* waters = scene.FindPath("Waters");
  if (!waters) {
    waters = &scene.Create("Waters");
    for (const PondSpot& pond : kPonds) {
      GameObject& water = waters->CreateChild("Water");
      water.transform().SetPosition(pond.at);
      water.AddComponent<platform::CylinderCollider>(pond.radius + 1.5f, 3.0f).SetIsTrigger(true);
    }
  }
  for (const auto& water : waters->children())
    Once<WaterScript>(*water);
}

void AddExploreRegions(platform::Scene& scene, const std::vector<glm::vec3>& housePlaces) {
  GameObject& regions = scene.Create("ExploreRegions");
  for (const RegionSpot& spot : kRegions) {
    // A region is kept clear of the houses so that its volume never sits over a doorway.
    bool nearHouse = false;
    for (glm::vec3 h : housePlaces)
      nearHouse |= glm::length(glm::vec2(h.x - spot.at.x, h.z - spot.at.z)) < kRegionSize.x;
    if (nearHouse) continue;
    GameObject& region = regions.CreateChild("ExploreRegion");
    region.transform().SetPosition(spot.at);
    region
        .AddComponent<platform::BoxCollider>(kRegionSize, glm::vec3(0.0f, kRegionSize.y / 2, 0.0f))
        .SetIsTrigger(true);
    region.AddComponent<ExploreRegion>().achieveId = spot.achieveId;
  }
}

}  // namespace

void ChooseHouseValues(PlayerManager& player) {
  player.foodFromHeapMultiplier = chosen::kFoodFromHeapMultiplier;
}

void AddHouseZones(platform::Scene& scene) {
  GameObject* houses = scene.FindPath("Houses");
  if (houses) {
    int index = 0;
    for (const auto& child : houses->children()) {
      if (House* house = child->GetComponent<House>()) BindHouse(*child, *house, index);
      ++index;
    }
  }
  AddWaters(scene);
  AddExploreRegions(scene, houses ? HousePlaces(*houses) : std::vector<glm::vec3>{});
}

}  // namespace acorn
