/*
 * Turns the running world into one JSON object by reading the managers, the scene objects and the
 * render settings as they stand at the call. StateDumpJson opens the root object and passes a
 * single JsonWriter through the Write functions, so each of them has to give back the writer at
 * the root: a key is followed by exactly one value, and what is begun is ended. A manager or scene
 * object may be absent, and then its part is left out, written as null, or written as an empty
 * array. Readers of the JSON must therefore expect missing keys as well as nulls.
 */
#include "app/StateDump.h"

#include "creatures/AIScript.h"
#include "ui/EnemyBar.h"

#include "core/LanguageScript.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "family/FamilyState.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/Files.h"
#include "platform/services/Json.h"
#include "player/CameraView.h"
#include "player/PlayerScript.h"
#include "quests/QuestManager.h"
#include "quests/QuestSpawner.h"
#include "services/ServicesState.h"
#include "ui/SaveNotice.h"
#include "ui/WindowManager.h"
#include "ui/WindowSettings.h"
#include "world/House.h"
#include "world/ItemManager.h"
#include "world/ItemScript.h"
#include "world/SeasonManager.h"

namespace acorn {

namespace {

// A value outside the listed kinds falls out of the switch and reads "UNKNOWN", so the caller has
// a string to write in any case.
const char* ItemKindName(ItemResource kind) {
  switch (kind) {
    case ItemResource::BERRY:
      return "BERRY";
    case ItemResource::MUSHROOM:
      return "MUSHROOM";
    case ItemResource::CORN:
      return "CORN";
    case ItemResource::BAD_FOOD:
      return "BAD_FOOD";
    case ItemResource::BRANCH:
      return "BRANCH";
  }
  return "UNKNOWN";
}

// The key goes out before anything is looked up, so one value must follow on both paths: the
// kind's name, or null when there is no script, nothing is picked, or the picked item is gone.
void WriteCarried(platform::JsonWriter& j, const PlayerManager& p) {
  j.Key("carried");
  const PlayerScript* script = p.playerScript.get();
  const ItemScript* item = script && script->picked ? script->pickedItem() : nullptr;
  if (item)
    j.String(ItemKindName(item->itemId));
  else
    j.Null();
}

// Anything but WINTER reads as SUMMER, so a third season would need its own case here.
const char* SeasonName(Season s) {
  return s == Season::WINTER ? "WINTER" : "SUMMER";
}

// Needs a manager that exists; StateDumpJson checks that. The figures come from the manager itself
// and are written even while the squirrel's object is absent.
void WritePlayer(platform::JsonWriter& j, const PlayerManager& p) {
  j.Key("player").BeginObject();
  j.Key("level").Int(p.level);
  j.Key("curExp").Int(p.curExp);
  j.Key("maxExp").Int(p.maxExp);
  j.Key("totalExp").Int(p.totalExp);
  j.Key("curHealth").Int(p.curHealth);
  j.Key("maxHealth").Int(p.maxHealth);
  j.Key("curHungry").Int(p.curHungry);
  j.Key("maxHungry").Int(p.maxHungry);
  j.Key("curSleep").Int(p.curSleep);
  j.Key("maxSleep").Int(p.maxSleep);
  j.Key("thirsty").Bool(p.thirsty);
  // The position is read from the squirrel's own transform, so without a squirrel the key is left
  // out rather than written as zeros.
  if (p.squirrel) {
    glm::vec3 pos = p.squirrel->transform().position();
    j.Key("position").BeginArray().Float(pos.x).Float(pos.y).Float(pos.z).EndArray();
  }
  j.Key("insideHouse").Bool(p.insideHouse);
  j.Key("isDead").Bool(p.isDead);
  j.Key("sleeping").Bool(p.sleeping);
  WriteCarried(j, p);
  j.Key("curFreeze").Float(p.freezeStats.curFreeze);
  j.Key("haveWife").Bool(p.haveWife);
  j.Key("familyHouseId").Int(p.familyHouseId);
  j.EndObject();
}

// Empty references are skipped, so the array can be shorter than p.houses. A house is to be found
// by its houseId, not by its place in the array: with the second of three gone, the third is
// written at index 1.
void WriteHouses(platform::JsonWriter& j, const PlayerManager& p) {
  j.Key("houses").BeginArray();
  for (const auto& ref : p.houses) {
    const House* h = ref.get();
    if (!h) continue;
    j.BeginObject();
    j.Key("houseId").Int(h->houseId);
    j.Key("curFood").Int(h->curFood);
    j.Key("maxFood").Int(h->maxFood);
    j.Key("haveNest").Bool(h->haveNest);
    j.Key("curNest").Int(h->curNest);
    j.Key("completeNest").Int(h->completeNest);
    j.Key("nestDurability").Int(h->nestDurability);
    j.Key("visited").Bool(h->playerVisited);
    j.EndObject();
  }
  j.EndArray();
}

// Follows manager, spawner and current quest, each step giving null if the one before is null. One
// test on the quest at the end then covers all three, and past it the spawner is known to exist.
void WriteQuest(platform::JsonWriter& j) {
  j.Key("quest");
  QuestManager* quests = Managers::questManager.get();
  QuestSpawner* spawner = quests ? quests->questSpawner.get() : nullptr;
  IQuest* quest = spawner ? spawner->curQuest() : nullptr;
  if (!quest) {
    j.Null();
    return;
  }
  j.BeginObject();
  j.Key("index").Int(spawner->curQuestIndex);
  int id = quest->helpImageId();
  // The image id doubles as the row in the name table, so it is checked against the table first:
  // with 10 rows, ids 0 to 9 have a name. Any other id gives an empty name, and the quest is still
  // written with its progress.
  bool named = id >= 0 && id < LanguageScript::questNames.Rows();
  j.Key("name").String(named ? std::string(LanguageScript::questNames(spawner->Language(), id))
                             : std::string());
  j.Key("curQuestProgress").Int(quest->curQuestProgress());
  j.Key("neededQuestProgress").Int(quest->neededQuestProgress());
  j.EndObject();
}

// How many of the scene's items are shown, growing back, or gone for now.
void WriteItems(platform::JsonWriter& j, platform::World& world) {
  // Indexed by the number of the item's state. The range test below keeps a state outside 0 to 2
  // from writing past the array; such an item is counted nowhere, so the three figures can add up
  // to less than the number of items.
  int counts[3] = {0, 0, 0};
  for (const ItemScript* item : world.FindObjectsOfType<ItemScript>(true)) {
    int state = ToInt(item->state);
    if (state >= 0 && state < 3) counts[state] += 1;
  }
  j.Key("items").BeginObject();
  j.Key("IDLE").Int(counts[ToInt(ItemState::IDLE)]);
  j.Key("SPAWNING").Int(counts[ToInt(ItemState::SPAWNING)]);
  j.Key("DISABLED").Int(counts[ToInt(ItemState::DISABLED)]);
  j.EndObject();
}

// The animals in scene order, and the HUD's enemy bar over the one the player bit last.
void WriteCreatures(platform::JsonWriter& j, platform::World& world) {
  // The array is opened before the search for "Creatures", so a scene without that object gives an
  // empty array and the key stays. Children without an AIScript are passed over.
  j.Key("creatures").BeginArray();
  if (platform::GameObject* root = world.Find("Creatures")) {
    for (const auto& child : root->children()) {
      const AIScript* ai = child->GetComponent<AIScript>();
      if (!ai) continue;
      j.BeginObject();
      j.Key("kind").String(AIScript::KindName(ai->aiId));
      j.Key("state").String(AIScript::StateName(ai->state));
      j.Key("curHealth").Int(ai->curHealth);
      j.Key("maxHealth").Int(ai->maxHealth);
      glm::vec3 pos = child->transform().position();
      j.Key("position").BeginArray().Float(pos.x).Float(pos.y).Float(pos.z).EndArray();
      j.EndObject();
    }
  }
  j.EndArray();
  j.Key("enemyBar").BeginObject();
  // Whether the bar shows and whom it is about come from two places, the bar and the player
  // manager, and both are written. A reader should not work out one from the other.
  bool shown = EnemyBar::Shown();
  j.Key("shown").Bool(shown);
  const PlayerManager* p = Managers::playerManager.get();
  const AIScript* target = p ? p->aiTarget.get() : nullptr;
  j.Key("target");
  if (target)
    j.String(AIScript::KindName(target->aiId));
  else
    j.Null();
  j.EndObject();
}

// The language the texts show in: "zh", "ru" or "en".
void WriteLanguage(platform::JsonWriter& j) {
  // Without the settings window there is no language to read, and the key is left out.
  const WindowManager* wm = Managers::windowManager.get();
  if (!wm || !wm->windowSettings) return;
  int language = wm->windowSettings->curLanguage;
  // Guards the index into kCodes, and with it the cast to size_t, which would turn -1 into a huge
  // index.
  if (language < 0 || language >= LanguageScript::kLanguageCount) return;
  j.Key("language").String(std::string(LanguageScript::kCodes[static_cast<size_t>(language)]));
}

// What the window's title bar says (a run without a window keeps it too).
void WriteTitle(platform::JsonWriter& j, platform::World& world) {
  // The render system is looked for by its object's name among the persistent scene's roots, and
  // the search ends at the first match. If that object has no RenderSystem component, no title is
  // written.
  for (const auto& root : world.persistentScene().roots()) {
    if (root->name() != platform::RenderSystem::kObjectName) continue;
    if (const auto* system = root->GetComponent<platform::RenderSystem>())
      j.Key("title").String(system->windowTitle);
    return;
  }
}

// Every text on the screen now, as a player reads it: the windows, the HUD, its labels and the
// forest's markers, each named by its widget's path.
void WriteUi(platform::JsonWriter& j) {
  WindowManager* wm = Managers::windowManager.get();
  // No canvas means no "ui" key, whereas a canvas that shows no text gives an empty array, so a
  // reader can tell the two apart.
  if (!wm || !wm->uiCanvas) return;
  j.Key("ui").BeginArray();
  for (const auto& shown : wm->uiCanvas->ShownTexts()) {
    j.BeginObject();
    j.Key("control").String(shown.path);
    j.Key("text").String(shown.text);
    j.EndObject();
  }
  j.EndArray();
}

// What the window drew in its last presented frame: mesh name -> draws. Left out until a window
// has presented a frame, so headless runs have no "drawn".
void WriteDrawn(platform::JsonWriter& j, platform::World& world) {
  for (const auto& root : world.persistentScene().roots()) {
    if (root->name() != platform::RenderSystem::kObjectName) continue;
    const auto* system = root->GetComponent<platform::RenderSystem>();
    // Zero presented frames ends the function before the key is written, so "drawn" as an empty
    // object means that a frame was presented and its list was empty.
    if (!system || system->presentedFrames == 0) return;
    j.Key("drawn").BeginObject();
    for (const auto& mesh : system->lastDrawn)
      j.Key(mesh.name).Int(mesh.count);
    j.EndObject();
    return;
  }
}

// The view settings as the renderer reads them: the slider's place and what it set.
void WriteView(platform::JsonWriter& j, platform::World& world) {
  // Bound by reference and read at once; nothing is changed. Only the slider below depends on the
  // windows, so the renderer's figures are written without them too.
  const platform::RenderSettings& s = platform::RenderSystem::Of(world).settings;
  j.Key("view").BeginObject();
  if (const WindowManager* wm = Managers::windowManager.get(); wm && wm->windowSettings)
    j.Key("slider").Float(wm->windowSettings->curVeiwDistance);
  j.Key("sceneryDistance").Float(s.sceneryDistance);
  j.Key("fogStart").Float(s.fogStartDistance);
  j.Key("fogEnd").Float(s.fogEndDistance);
  j.Key("detailBias").Float(s.lodBias);
  j.Key("textureLimit").Int(s.masterTextureLimit);
  j.EndObject();
}

// Writes the value alone, as [x, y, z]. The caller must have written the key just before.
void WriteVec(platform::JsonWriter& j, const glm::vec3& v) {
  j.BeginArray().Float(v.x).Float(v.y).Float(v.z).EndArray();
}

// Where the follow camera is and how much of the squirrel it shows.
void WriteCamera(platform::JsonWriter& j, platform::World& world) {
  const PlayerManager* p = Managers::playerManager.get();
  const PlayerScript* script = p ? p->playerScript.get() : nullptr;
  platform::Camera* camera = platform::Camera::main(world);
  // The visible share is worked out from both the camera and the player's script, so if either is
  // missing the whole "camera" object is left out.
  if (!script || !camera) return;
  j.Key("camera").BeginObject();
  j.Key("position");
  WriteVec(j, camera->transform().position());
  j.Key("playerVisible").Float(CameraView::PlayerVisible(world, *camera, *script));
  j.EndObject();
}

// The ponds: where each stands, how far its water reaches and the height of its drawn surface.
void WriteWaters(platform::JsonWriter& j, platform::World& world) {
  platform::GameObject* root = world.Find("Waters");
  if (!root) return;
  j.Key("waters").BeginArray();
  for (const auto& water : root->children()) {
    const platform::GameObject* surface = water->FindChild("WaterSurface");
    // A child without a surface has no radius or height to give, so it is skipped before its
    // object is opened.
    if (!surface) continue;
    j.BeginObject();
    j.Key("position");
    WriteVec(j, water->transform().position());
    // The surface's scale in the world along x is given as the radius, so a scale of 6 is written
    // as 6. This holds while the surface mesh has a radius of one and is scaled alike in x and z.
    j.Key("radius").Float(surface->transform().lossyScale().x);
    // Taken from the surface and not from the pond's own position above, as the two can stand at
    // different heights.
    j.Key("surface").Float(surface->transform().position().y);
    j.EndObject();
  }
  j.EndArray();
}

}  // namespace

// The order of the calls is the order of the keys in the text. The functions that are handed j add
// their keys to the root object, which stays open until the end, so a new part needs a key no
// other part uses.
std::string StateDumpJson(platform::World& world) {
  platform::JsonWriter j;
  j.BeginObject();
  j.Key("scene").String(world.activeScene().name());
  j.Key("timeScale").Float(world.clock().timeScale);
  if (const PlayerManager* p = Managers::playerManager.get()) {
    WritePlayer(j, *p);
    // Written after WritePlayer has closed its object, so "money" and "houses" are keys of the
    // root, not of "player".
    j.Key("money").Int(p->Money);
    WriteHouses(j, *p);
  }
  if (const SeasonManager* s = Managers::seasonManager.get()) {
    j.Key("season").BeginObject();
    j.Key("curSeason").String(SeasonName(s->curSeason));
    j.Key("nextSeason").String(SeasonName(s->nextSeason));
    j.Key("minutes").Float(s->curSeason_Cooldown_Mins);
    j.EndObject();
  }
  // Asked for a second time so that "goldCorns" comes after "season"; joining this with the first
  // block would change the order of the keys.
  if (const PlayerManager* p = Managers::playerManager.get()) {
    j.Key("goldCorns").Int(p->curGoldCorns);
  }
  WriteQuest(j);
  WriteChildState(j);
  if (const ItemManager* im = Managers::itemManager.get()) {
    j.Key("iceCorns").Int(im->curIceCorns);
  }
  WriteItems(j, world);
  WriteCreatures(j, world);
  WriteCamera(j, world);
  WriteWaters(j, world);
  WriteServicesState(j, world);
  WriteLanguage(j);
  WriteView(j, world);
  WriteTitle(j, world);
  WriteUi(j);
  WriteDrawn(j, world);
  j.Key("files").BeginArray();
  // A world without a save folder has an empty path. The folder is then not listed, and "files"
  // stays an empty array.
  if (!world.persistentDataPath().empty()) {
    for (const std::string& name : platform::ListFiles(world.persistentDataPath())) {
      j.String(name);
    }
  }
  j.EndArray();
  // Whether this run's progress can be kept (the menu tells the player when not).
  j.Key("canSave").Bool(SaveNotice::ProgressCanBeSaved(world));
  j.EndObject();
  return j.str();
}

}  // namespace acorn
