#include "core/PlayerManager.h"

#include <algorithm>

#include "core/IGameHud.h"
#include "core/IQuests.h"
#include "core/ISettingsRecord.h"
#include "core/Managers.h"
#include "core/ScreenState.h"
#include "core/SeasonState.h"
#include "core/SkinCatalogue.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "player/OrbitCamera.h"
#include "player/PlayerMove.h"
#include "player/PlayerScript.h"
#include "services/AdScript.h"
#include "services/GPScript.h"
#include "world/GoldCorn.h"
#include "world/House.h"

// The player manager's life and its binding to each scene. Its other concerns:
//   PlayerManagerSave.cpp      the player's save file: the record written, read and applied
//   PlayerManagerProgress.cpp  experience, levels and the currency
//   PlayerManagerSkins.cpp     the skins' bonuses and textures

namespace acorn {

// ---------------------------------------------------------------- lifecycle

void PlayerManager::Init() {
  platform::Ref<PlayerManager> self(this);
  world().AddSceneLoadedHandler([self](platform::Scene& scene) {
    if (self) self->Load(scene);
  });
}

void PlayerManager::Awake() {
  Money = world().prefs().GetInt(kMoneyKey, 1000);
  startMaxExp_ = maxExp;
  startMaxHealth_ = maxHealth;
  startAttackDamage_ = attackDamage;
}

void PlayerManager::Update() {
  totalCornAmount = Money;
}

void PlayerManager::OnApplicationPause(bool) {
  if (!dataLoadComplete) return;
  if (curHealth <= 0 || isDead) {
    House* h = house.get();
    savePos = h && h->houseEnter ? h->houseEnter->transform().position() : playerStartPos;
  }
  SaveGame();
}

void PlayerManager::OnApplicationQuit() {
  OnApplicationPause(true);
}

bool PlayerManager::InMenu() const {
  ScreenState* wm = Managers::screen.get();
  return wm && wm->levelName == "Menu";
}

bool PlayerManager::InSummerScene() const {
  ScreenState* wm = Managers::screen.get();
  SeasonState* sm = Managers::seasons.get();
  return wm && sm && wm->levelName == sm->SummerScene();
}

bool PlayerManager::InWinterScene() const {
  ScreenState* wm = Managers::screen.get();
  SeasonState* sm = Managers::seasons.get();
  return wm && sm && wm->levelName == sm->seasonScenes[1];
}

SkinCatalogue* PlayerManager::SkinStore() const {
  ScreenState* wm = Managers::screen.get();
  return wm ? wm->Skins() : nullptr;
}

ISettingsRecord* PlayerManager::Settings() const {
  ScreenState* wm = Managers::screen.get();
  return wm ? wm->SettingsRecord() : nullptr;
}

void PlayerManager::Load(platform::Scene& scene) {
  if (scene.name() == "Preload") return;
  if (scene.name() == "Menu") {
    if (clearSave) ClearSave();
    LoadData();
    if (adScript) adScript->StartRewarder();
    return;
  }
  LoadData();
  BindSeasonScene();
  if (links.playerBound) links.playerBound();
  BindHouses();
  ApplyHouses();
  UpdateTotalCorn();
  wifeBillboard = world().Find("WifeBillboard");
  foodHeapBillboard = world().Find("FoodHeapBillboard");
  foodHeapText = world().Find("FoodHeapText");
  // The markers belong over a house's heap and mate: a house's refresh shows them. Left on,
  // they stood where they were made, their labels floating on the grass near the start.
  if (wifeBillboard) wifeBillboard->SetActive(false);
  if (foodHeapBillboard) foodHeapBillboard->SetActive(false);
  PlacePlayer();
  if (InSummerScene()) {
    BindWifes();
    BindGoldCorns();
  }
  BindSkin();
  // The saved share is of the maximum with the worn skin: restore it once that skin is on.
  RestoreHealth();
  ResumeQuest();
  Log(" level loaded");
  if (adScript) adScript->AdLoad();
  WakePlayer();
  RefreshHud();
}

IGameHud* PlayerManager::Hud() const {
  ScreenState* wm = Managers::screen.get();
  return wm ? wm->Hud() : nullptr;
}

void PlayerManager::RefreshHud() {
  IGameHud* hud = Hud();
  if (!hud) return;
  hud->HealthBarUpdate();
  hud->HungryBarUpdate();
  hud->SleepBarUpdate();
  hud->EXPBarUpdate();
  hud->LevelBarUpdate();
}

void PlayerManager::BindSeasonScene() {
  squirrel = world().Find("Squirrel");
  playerScript = squirrel ? squirrel->GetComponent<PlayerScript>() : nullptr;
  playerMove = squirrel ? squirrel->GetComponent<PlayerMove>() : nullptr;
  platform::Camera* camera = platform::Camera::main(world());
  orbitCamera = camera ? camera->GetComponent<OrbitCamera>() : nullptr;
  slotToPick = world().Find("SlotToPick");
  slotToDrop = world().Find("SlotToDrop");
}

void PlayerManager::BindHouses() {
  houses.clear();
  house = nullptr;
  platform::GameObject* root = world().Find("Houses");
  if (!root) return;
  for (House* h : root->GetComponentsInChildren<House>())
    houses.emplace_back(h);
}

void PlayerManager::PlacePlayer() {
  if (house && playerScript) {
    playerScript->EnterHouseButton();
    return;
  }
  if (house || !squirrel) return;
  squirrel->transform().SetPosition(playerStartPos);
}

// Without an advert break pending, a player saved dead comes back to life and nobody sleeps
// through a scene load.
void PlayerManager::WakePlayer() {
  if (adScript && adScript->adPause) {
    // A break was due when the game stopped: a sleeping or dead player goes on waiting for it.
    if (!(sleeping || isDead || curHealth <= 0)) return;
    sleeping = true;
    if (IGameHud* hud = Hud()) hud->BlockScreen(ActionPauseType::SLEEP, true);
    return;
  }
  if ((isDead || curHealth <= 0) && playerScript) playerScript->Respawn();
  sleeping = false;
}

void PlayerManager::RefreshButtons() {
  if (playerScript) playerScript->UpdateButtons();
}

void PlayerManager::BindWifes() {
  wifeObjs = world().Find("wifes");
  if (!wifeObjs) return;
  if (haveWife) {
    world().Destroy(*wifeObjs);
    return;
  }
  wifeObjs->SetActive(level >= levelRequiredForWife);
}

void PlayerManager::BindGoldCorns() {
  goldCorns.clear();
  platform::GameObject* root = world().Find("GoldCorns");
  if (!root) return;
  for (GoldCorn* corn : root->GetComponentsInChildren<GoldCorn>())
    goldCorns.emplace_back(corn);
  const std::vector<bool>* saved =
      haveData && loadedData && loadedData->goldCornsState ? &*loadedData->goldCornsState : nullptr;
  // Every acorn gets its id and visibility; only those the record has an entry for take their
  // found state from it (a shorter list comes from a forest with fewer acorns).
  bool signedIn = gpScript && gpScript->authenticated;
  for (size_t i = 0; i < goldCorns.size(); ++i) {
    GoldCorn* corn = goldCorns[i].get();
    corn->cornId = static_cast<int>(i);
    if (saved && i < saved->size()) corn->isPiked = (*saved)[i];
    corn->gameObject().SetActive(signedIn && !corn->isPiked && curGoldCorns < kGoldCornLimit);
  }
}

void PlayerManager::RefreshGoldCornVisibility() {
  ScreenState* wm = Managers::screen.get();
  if (!wm || wm->levelName != "Main") return;
  bool signedIn = gpScript && gpScript->authenticated;
  for (size_t i = 0; i < goldCorns.size(); ++i) {
    GoldCorn* corn = goldCorns[i].get();
    if (!corn) continue;
    corn->cornId = static_cast<int>(i);
    corn->gameObject().SetActive(signedIn && !corn->isPiked && curGoldCorns < kGoldCornLimit);
  }
}

void PlayerManager::ResumeQuest() {
  IQuests* spawner = Managers::quests.get();
  if (!spawner) return;
  int saved = haveData && loadedData ? loadedData->curQuestId : -1;
  // An index outside the list comes from an edited or older file: treat it as no quest.
  if (saved >= 0 && saved < spawner->QuestCount()) {
    spawner->LoadQuest(saved, loadedData->curQuestProgress, loadedData->neededQuestProgress);
    return;
  }
  if (!house) {
    spawner->PrepareFirst();
    return;
  }
  spawner->Prepare();
}

void PlayerManager::FillQuest(SaveData& r) const {
  IQuests* quests = Managers::quests.get();
  std::optional<IQuests::Running> running = quests ? quests->RunningQuest() : std::nullopt;
  r.curQuestId = running ? running->index : -1;
  r.curQuestProgress = running ? running->progress : 0;
  r.neededQuestProgress = running ? running->needed : 0;
}

void PlayerManager::BindSkin() {
  wingsObj = world().Find("wings");
  if (wingsObj) wingsObj->SetActive(false);
  bodyObj = world().Find("PlayerBody");
  SkinCatalogue* store = SkinStore();
  if (!store) return;
  // A season change loads a new scene with the skin already worn: take off what this run put
  // on the fields that survive scene loads, or the bonus would stack at every change.
  if (appliedPersistentSkin_ != -1) EquipPersistent(appliedPersistentSkin_, -1);
  appliedPersistentSkin_ = -1;
  EquipSkin(store->curSkinSelected, true);
}

}  // namespace acorn
