#include "content/GameScenes.h"

#include <string>

#include "content/HouseZones.h"
#include "content/ItemPlacement.h"
#include "core/CanvasInitializer.h"
#include "core/DataManager.h"
#include "core/GameScene.h"
#include "core/GoodLoading.h"
#include "core/ManagersInitializer.h"
#include "core/PlayerManager.h"
#include "core/SaveManager.h"
#include "core/SoundManager.h"
#include "family/ChildManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "quests/QuestManager.h"
#include "services/GPScript.h"
#include "ui/WindowManager.h"
#include "ui/WindowStore.h"
#include "world/House.h"
#include "world/ItemManager.h"
#include "world/SeasonManager.h"

namespace acorn {

namespace {

using platform::GameObject;
using platform::Scene;

constexpr int kHouseCount = 5;

void BuildPreload(Scene& scene) {
  // The canvas comes first so the window manager finds it when the managers initialise.
  GameObject& canvas = scene.Create("Canvas");
  canvas.AddComponent<CanvasInitializer>();
  WindowStore& store = canvas.CreateChild("WindowStore").AddComponent<WindowStore>();

  GameObject& managers = scene.Create("Managers");
  auto& wm = managers.CreateChild("WindowManager").AddComponent<WindowManager>();
  wm.canvas = &canvas;
  wm.windowStore = &store;
  GameObject& playerObject = managers.CreateChild("PlayerManager");
  auto& pm = playerObject.AddComponent<PlayerManager>();
  pm.gpScript = &playerObject.AddComponent<GPScript>();
  ChooseHouseValues(pm);
  managers.CreateChild("QuestManager").AddComponent<QuestManager>();
  managers.CreateChild("SoundManager").AddComponent<SoundManager>();
  managers.CreateChild("DataManager").AddComponent<DataManager>();
  managers.CreateChild("ChildManager").AddComponent<ChildManager>();
  managers.CreateChild("SeasonManager").AddComponent<SeasonManager>();
  managers.CreateChild("ItemManager").AddComponent<ItemManager>();
  managers.CreateChild("SaveManager").AddComponent<SaveManager>();
  // Last, so that every manager object exists when the registry is filled.
  managers.AddComponent<ManagersInitializer>();

  GameObject& loading = scene.Create("LoadingScreen");
  loading.AddComponent<GameScene>();
  loading.AddComponent<GoodLoading>().m_sceneIndex = 1;
}

GameObject& MainCamera(Scene& scene) {
  GameObject& camera = scene.Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<platform::AudioSource>();
  return camera;
}

void BuildMenu(Scene& scene) {
  MainCamera(scene);
  scene.Create("MenuScene").AddComponent<GameScene>();
}

void BuildHouses(Scene& scene) {
  GameObject& houses = scene.Create("Houses");
  for (int i = 0; i < kHouseCount; ++i) {
    GameObject& object = houses.CreateChild("House");
    auto& house = object.AddComponent<House>();
    house.houseId = i + 1;
    house.houseEnter = &object.CreateChild("HouseEnter");
  }
}

void BuildSeasonScene(Scene& scene, bool summer) {
  MainCamera(scene);
  scene.Create("ForestScene").AddComponent<GameScene>();
  GameObject& squirrel = scene.Create("Squirrel");
  squirrel.SetTag("Player");
  squirrel.CreateChild("PlayerBody");
  squirrel.CreateChild("wings");
  squirrel.CreateChild("SlotToPick");
  scene.Create("SlotToDrop");
  BuildHouses(scene);
  scene.Create("WifeBillboard");
  scene.Create("FoodHeapBillboard").CreateChild("FoodHeapText");
  if (summer) scene.Create("wifes");
  PlaceItems(scene, summer, nullptr);
  AddHouseZones(scene);
}

}  // namespace

void RegisterGameScenes(platform::World& world) {
  auto& registry = world.sceneRegistry();
  registry.Register("Preload", BuildPreload);
  registry.Register("Menu", BuildMenu);
  registry.Register("Main", [](Scene& s) { BuildSeasonScene(s, true); });
  registry.Register("Winter", [](Scene& s) { BuildSeasonScene(s, false); });
}

}  // namespace acorn
