#include "content/HouseZones.h"

#include <vector>

#include <glm/geometric.hpp>

#include "content/ChosenValues.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "ui/HudAnchor.h"
#include "ui/WindowGame.h"
#include "ui/WindowManager.h"
#include "world/ExploreRegion.h"
#include "world/House.h"
#include "world/HouseExitScript.h"
#include "world/NestScript.h"
#include "world/WaterScript.h"

namespace acorn {

namespace {

using platform::GameObject;

// The explore regions: the wood's four quarters, named after their achievements. A region is
// tall enough to hold the ground wherever it rises or falls.
struct RegionSpot {
  const char* achieveId;
  glm::vec3 at;
};
const RegionSpot kRegions[] = {{"region_north_wood", {0.0f, 0.0f, 80.0f}},
                               {"region_east_wood", {80.0f, 0.0f, 0.0f}},
                               {"region_south_wood", {0.0f, 0.0f, -80.0f}},
                               {"region_west_wood", {-80.0f, 0.0f, 0.0f}}};
const glm::vec3 kRegionSize{30.0f, 40.0f, 30.0f};

template <class T>
T& Once(GameObject& object) {
  if (T* found = object.GetComponent<T>()) return *found;
  return object.AddComponent<T>();
}

// The forest makes each house with its entrance trigger and these named parts; the house
// logic binds them. A house the forest made without them keeps its data but offers no room.
void BindHouse(GameObject& object, House& house) {
  house.maxFood = chosen::kHouseMaxFood;
  house.completeNest = chosen::kHouseCompleteNest;
  house.houseExit = object.FindChild("HouseExit");
  if (GameObject* exitZone = object.FindChild("ExitZone")) {
    Once<HouseExitScript>(*exitZone);
    // The spot inside lies in the exit zone: stepping in offers the way out at once.
    if (GameObject* enter = exitZone->FindChild("HouseEnter")) house.houseEnter = enter;
  }
  if (GameObject* nestZone = object.FindChild("NestZone")) Once<NestScript>(*nestZone);
  if (GameObject* nest = object.FindChild("Nest")) {
    house.nestObj = nest;
    house.nestMesh = nest->GetComponentInChildren<platform::MeshRenderer>(true);
  }
  if (GameObject* heap = object.FindChild("FoodHeap")) {
    // Each heap tiles its texture by its own fill, so it draws with its own material.
    if (auto* renderer = heap->GetComponentInChildren<platform::MeshRenderer>(true))
      renderer->material();
    house.foodHeapObj = heap;
  }
  house.wifeObj = object.FindChild("Wife");
  house.kidObj = object.FindChild("Kid");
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
    region.AddComponent<platform::BoxCollider>(kRegionSize).SetIsTrigger(true);
    region.AddComponent<ExploreRegion>().achieveId = spot.achieveId;
  }
}

// The sleep's rising letters hang over the squirrel's head, wherever it lies down.
void AddSleepMark(platform::Scene& scene) {
  GameObject* squirrel = scene.FindPath("Squirrel");
  WindowManager* wm = Managers::windowManager.get();
  if (!squirrel || !wm || !wm->windowGame) return;
  GameObject& mark = squirrel->CreateChild("SleepMark");
  mark.transform().SetLocalPosition(chosen::kSleepMarkAbove);
  mark.AddComponent<HudAnchor>().widget = wm->windowGame->night.letters;
}

}  // namespace

void ConnectHouses(PlayerManager& player, WindowManager& windows) {
  player.foodFromHeapMultiplier = chosen::kFoodFromHeapMultiplier;
  player.foodHeapStartScale = chosen::kFoodHeapScale;
  player.foodHeapEndScale = chosen::kFoodHeapScale;
  WindowGame* hud = windows.windowGame.get();
  if (!hud) return;
  platform::Ref<PlayerManager> owner(player);
  hud->refreshHouseState = [owner] {
    if (House* house = owner ? owner->house.get() : nullptr) house->HouseStateUpdate();
  };
}

void AddHouseZones(platform::Scene& scene) {
  std::vector<glm::vec3> housePlaces;
  if (GameObject* houses = scene.FindPath("Houses")) {
    for (const auto& child : houses->children()) {
      if (House* house = child->GetComponent<House>()) BindHouse(*child, *house);
      housePlaces.push_back(child->transform().position());
    }
  }
  if (GameObject* waters = scene.FindPath("Waters")) {
    for (const auto& water : waters->children())
      Once<WaterScript>(*water);
  }
  AddExploreRegions(scene, housePlaces);
  AddSleepMark(scene);
}

}  // namespace acorn
