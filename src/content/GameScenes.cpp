#include "content/GameScenes.h"

#include <memory>
#include <string>

#include "content/ChosenValues.h"
#include "content/CreatureSetup.h"
#include "content/FamilySetup.h"
#include "content/ForestBuilder.h"
#include "content/GameContent.h"
#include "content/HouseZones.h"
#include "content/ItemLooks.h"
#include "content/ItemPlacement.h"
#include "content/ManagersInitializer.h"
#include "content/PlayerRig.h"
#include "content/QuestSetup.h"
#include "content/SeasonsSetup.h"
#include "content/ServicesSetup.h"
#include "content/ui/GameWindows.h"
#include "core/AutoSave.h"
#include "core/CanvasInitializer.h"
#include "core/DataManager.h"
#include "core/GoodLoading.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/SaveManager.h"
#include "core/SoundManager.h"
#include "family/ChildManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "services/GPScript.h"
#include "services/GameScene.h"
#include "ui/HudLink.h"
#include "ui/WindowGame.h"
#include "ui/WindowManager.h"
#include "ui/WindowSettings.h"
#include "ui/WindowStore.h"
#include "world/House.h"
#include "world/ItemManager.h"
#include "world/SeasonManager.h"

namespace acorn {

namespace {

using platform::GameObject;
using platform::Scene;

using Content = std::shared_ptr<GameContent>;

// The effects by sound index and the season tracks by season, each at its volume, as soon as
// they are made: after the sound manager, between the first frames (the start-up screen plays
// nothing).
void GiveSounds(const GameContent& content) {
  SoundManager* sounds = Managers::soundManager.get();
  if (!sounds) return;
  if (sounds->clips.empty() && !content.effects().empty()) {
    sounds->clips = content.effects();
    sounds->volumes.assign(sounds->clips.size(), chosen::kEffectVolume);
  }
  if (sounds->seasonClips.empty() && content.prepared()) {
    sounds->seasonClips = content.seasonTracks();
    sounds->seasonVolumes.assign(sounds->seasonClips.size(), chosen::kSeasonTrackVolume);
  }
}

void BuildPreload(Scene& scene, GameContent& content, int runLanguage) {
  // What the start-up needs is made here, before the first frame (the sprites it shows are
  // drawn as it first shows them); the rest follows between the frames of the start-up bar
  // (the menu's load).
  content.PrepareStart(scene.world().log());

  // The canvas comes first so the window manager finds it when the managers initialise.
  GameObject& canvas = scene.Create("Canvas");
  canvas.AddComponent<CanvasInitializer>();
  WindowStore& store = canvas.CreateChild("WindowStore").AddComponent<WindowStore>();

  GameObject& managers = scene.Create("Managers");
  auto& wm = managers.CreateChild("WindowManager").AddComponent<WindowManager>();
  wm.canvas = &canvas;
  wm.windowStore = &store;
  BuildGameWindows(canvas, wm);
  if (wm.windowSettings) wm.windowSettings->runLanguage = runLanguage;
  GameObject& playerObject = managers.CreateChild("PlayerManager");
  auto& pm = playerObject.AddComponent<PlayerManager>();
  pm.gpScript = &playerObject.AddComponent<GPScript>();
  pm.playerStartPos = content.plan().playerStart;
  pm.sleepEnableValue = chosen::kSleepEnableValue;
  // The HUD's controls follow the squirrel of each season scene.
  pm.links.playerBound = [self = platform::Ref<PlayerManager>(&pm)] {
    WindowGame* hud = HudLink::Hud();
    if (self && hud)
      HudLink::Bind(*hud, self->playerScript.get(), self->playerMove.get(),
                    self->orbitCamera.get());
  };
  BuildServices(managers, canvas, pm, wm);
  ConnectHouses(pm, wm);
  BuildQuestManager(managers.CreateChild("QuestManager"));
  managers.CreateChild("SoundManager").AddComponent<SoundManager>();
  managers.CreateChild("DataManager").AddComponent<DataManager>();
  auto& child = managers.CreateChild("ChildManager").AddComponent<ChildManager>();
  child.progressForNeeds.assign(std::begin(chosen::kProgressForNeeds),
                                std::end(chosen::kProgressForNeeds));
  TuneSeasons(managers.CreateChild("SeasonManager").AddComponent<SeasonManager>(), pm);
  managers.CreateChild("ItemManager").AddComponent<ItemManager>();
  GameObject& saveManager = managers.CreateChild("SaveManager");
  saveManager.AddComponent<SaveManager>();
  saveManager.AddComponent<AutoSave>();
  // Last, so that every manager object exists when the registry is filled.
  managers.AddComponent<ManagersInitializer>();

  GameObject& loading = scene.Create("LoadingScreen");
  loading.AddComponent<GameScene>();
  auto& goodLoading = loading.AddComponent<GoodLoading>();
  goodLoading.m_sceneIndex = 1;
  // The start-up screen's bar shows the loading's own progress.
  platform::ui::Canvas* ui = wm.uiCanvas;
  platform::ui::WidgetId bar = wm.startupBar;
  goodLoading.c_loadingImg = [ui, bar](float fill) {
    if (ui) ui->SetFillAmount(bar, fill);
  };
}

void BuildMenu(Scene& scene) {
  CreateMainCamera(scene);
  scene.Create("MenuScene").AddComponent<GameScene>();
}

void BuildSeasonScene(Scene& scene, GameContent& content, ForestSeason season) {
  content.Prepare(scene.world().log());
  GiveSounds(content);
  // The squirrel's objects in `forest.squirrel` are named and placed; the player's rig fills them.
  ForestObjects forest = BuildForest(scene, content, season);
  scene.Create("ForestScene").AddComponent<GameScene>();
  const TerrainHeights& ground = content.library().Terrain();
  PlaceItems(scene, season == ForestSeason::Summer,
             [&ground](float x, float z) { return ground.HeightAt(x, z); });
  DressItems(scene, content);
  AddHouseZones(scene);
  BuildPlayerRig(scene, season == ForestSeason::Summer);
  AddFamily(scene, content, season == ForestSeason::Summer);
  // The animals, once the ground's navigation mesh, the berries and the mates are in place.
  BuildCreatures(scene, content, season);
  if (season == ForestSeason::Winter) BuildSnowfall(scene);
}

}  // namespace

std::shared_ptr<GameContent> RegisterGameScenes(platform::World& world, int runLanguage) {
  // One forest seed for the whole run: the content is made by the first scene that needs it
  // and shared by every later build of every scene.
  Content content = std::make_shared<GameContent>(chosen::kForestSeed);
  auto& registry = world.sceneRegistry();
  // After the start-up scene, the rest of the content is made a slice of each frame (behind the
  // start-up bar, then under the menu); a forest's load waits for what is left.
  platform::Log& log = world.log();
  auto rest = [content, &log](double budgetMs) {
    const float done = content->PrepareSome(log, budgetMs);
    GiveSounds(*content);
    return done;
  };
  world.AddFrameSystem([content, rest, &world](float) {
    if (content->started() && !content->prepared()) rest(world.loadWorkPerFrame());
  });
  registry.Register("Preload",
                    [content, runLanguage](Scene& s) { BuildPreload(s, *content, runLanguage); });
  registry.Register("Menu", BuildMenu);
  registry.Register(
      "Main", [content](Scene& s) { BuildSeasonScene(s, *content, ForestSeason::Summer); }, rest);
  registry.Register(
      "Winter", [content](Scene& s) { BuildSeasonScene(s, *content, ForestSeason::Winter); }, rest);
  return content;
}

}  // namespace acorn
