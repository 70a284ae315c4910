#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/FreezeStats.h"
#include "core/GameTypes.h"
#include "core/SaveFileAccess.h"
#include "core/SaveRecords.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace acorn {

class AIScript;
class AdScript;
class AnalyticsScript;
class GoldCorn;
class GPScript;
class House;
class IGameHud;
class ISettingsRecord;
class OrbitCamera;
class PlayerMove;
class PlayerScript;
struct SkinCatalogue;

// Everything the game knows about the player across scene loads: vital stats, experience and
// level, money, family flags, skin bonuses, tuning values, and the player's objects in the
// season scene that is loaded.
class PlayerManager : public platform::Component {
 public:
  using SaveData = PlayerManagerSaveData;
  using HouseData = PlayerManagerHouseData;

  // ---------------------------------------------------------------- scene references
  platform::Ref<platform::GameObject> squirrel;
  platform::Ref<PlayerScript> playerScript;
  platform::Ref<PlayerMove> playerMove;
  platform::Ref<OrbitCamera> orbitCamera;
  platform::Ref<platform::GameObject> slotToPick;
  platform::Ref<platform::GameObject> slotToDrop;
  std::vector<platform::Ref<House>> houses;
  platform::Ref<House> house;  // the house last entered
  platform::Ref<platform::GameObject> wifeObjs;
  platform::Ref<platform::GameObject> wifeBillboard;
  platform::Ref<platform::GameObject> foodHeapBillboard;
  platform::Ref<platform::GameObject> foodHeapText;
  platform::Ref<platform::GameObject> wingsObj;
  platform::Ref<platform::GameObject> bodyObj;
  std::vector<platform::Ref<GoldCorn>> goldCorns;
  platform::Ref<GPScript> gpScript;
  platform::Ref<AdScript> adScript;
  platform::Ref<AnalyticsScript> analyticsScript;
  // The creature the player bit last: the HUD's enemy bar shows it.
  platform::Ref<AIScript> aiTarget;
  FreezeStats freezeStats;  // the squirrel's warmth in winter

  // ---------------------------------------------------------------- save bookkeeping
  std::optional<SaveData> loadedData;
  bool haveData = false;
  bool dataLoaded = false;
  bool dataLoadComplete = false;
  bool clearSave = false;
  bool useCheckSum = true;
  glm::vec3 playerStartPos{0.0f};
  glm::vec3 savePos{0.0f};

  // ---------------------------------------------------------------- vital stats
  int curHealth = 50;
  int maxHealth = 100;
  bool isDead = false;
  int healthPerLevel = 10;
  int curHungry = 50;
  int maxHungry = 100;
  int curSleep = 50;
  int maxSleep = 100;
  bool thirsty = false;
  bool sleeping = false;
  bool actionPause = false;
  float hungryIncInterval = 3.0f;
  int hungryIncValue = 1;
  float sleepIncInterval = 6.0f;
  int sleepIncValue = 1;
  int healthLostValue = 1;
  float drinkWaterInterval = 20.0f;
  float drinkWaterSatietyPercent = 0.1f;
  int sleepOutside = 15;
  int sleepInsideHouse = 30;
  int sleepInsideNest = 100;
  int sleepEnableValue = 900;
  float diggingSpeed = 2.5f;

  // ---------------------------------------------------------------- experience and level
  int curExp = 0;
  int maxExp = 100;
  int maxExpPerLevel = 15;
  int level = 1;
  int64_t totalExp = 0;
  float expMultiplier = 1.0f;
  int expForSleep = 8;
  int expForEat = 2;
  int expForDrink = 2;
  int expForCollect = 4;
  int expForGoldCorn = 15;

  // ---------------------------------------------------------------- combat
  int attackDamage = 10;
  int attackPerLevel = 1;
  float attackRange = 4.0f;
  float attackInterval = 1.0f;
  float attackMultiplier = 1.0f;
  bool beastAggressionEnabled = true;

  // ---------------------------------------------------------------- currency
  int Money = 1000;  // mirrored in the preference "StartMoney"
  int totalCornAmount = 0;
  int totalCornForGame = 0;
  int curGoldCorns = 0;
  int maxGoldCorns = 30;

  // ---------------------------------------------------------------- family and houses
  bool haveWife = false;
  bool haveKid = false;
  int familyHouseId = 0;
  int levelRequiredForWife = 2;
  float foodForChild = 0.8f;
  bool insideHouse = false;
  int houseDurabilityPerSleep = 15;
  int houseDurabilityPerEnter = 1;
  float foodFromHeapMultiplier = 10.0f;
  float foodHeapStartScale = 0.2f;
  float foodHeapEndScale = 0.9f;
  float foodHeapStartTile = 0.2f;
  float foodHeapEndTile = 1.0f;
  float itemSpawnRadius = 120.0f;
  int levelToDeathAds = 2;

  // ---------------------------------------------------------------- skin bonus accumulators
  float foodChanceInc = 0.0f;
  float branchChanceInc = 0.0f;
  int foodStoreQualityInc = 0;
  float freezeResist = 0.0f;

  // Set by whoever presents the player (the HUD's controls), called as each season scene's
  // player is found, before its houses are bound.
  struct Links {
    std::function<void()> playerBound;
  } links;

  // ---------------------------------------------------------------- lifecycle
  void Init();
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void Load(platform::Scene& scene);

  // ---------------------------------------------------------------- save files
  void SaveGame();
  void LoadData();
  void LoadGame();
  void ClearSave();
  // A restore from the backup failed in this run, so the player file is not saved until the
  // next start restores it.
  bool SavesHeld() const { return files_ && files_->store().PlayerSavesHeld(); }
  // The last save the writer reported failed (a save still being written counts as before it).
  bool SaveFailing() const { return files_ && files_->Failing(); }
  // The level a save may restore: anything above is an edited or damaged file.
  static constexpr int kMaxSavedLevel = 1000;

  // ---------------------------------------------------------------- experience
  void ExpGain(int amount);
  void LvlUpStats();

  // ---------------------------------------------------------------- currency
  void UpdateTotalCorn();
  void SpendCorn(int amount);
  void AddCorn(int amount);
  void AddMoney();

  // ---------------------------------------------------------------- golden acorns
  // Shows exactly the golden acorns that may be found now: signed in, not yet found, and fewer
  // than 30 found in all.
  void RefreshGoldCornVisibility();
  static constexpr int kGoldCornLimit = 30;
  // Every change of Money goes through here: it saturates instead of overflowing and is
  // written back to "StartMoney".
  void ChangeMoney(int64_t delta);
  static constexpr const char* kMoneyKey = "StartMoney";
  // The house food already counted into Money; only the change since then is credited.
  static constexpr const char* kCreditedHouseFoodKey = "CreditedHouseFood";

  // ---------------------------------------------------------------- skins
  void EquipSkin(int skinInd, bool equipOn);
  void Equip(int index, int equipStatus);
  void UpdateSkinMesh();

 private:
  bool InMenu() const;
  SaveFileAccess* Store(std::string* why);
  int HealthPercent() const;
  // Health from the loaded record's share of the current maximum.
  void RestoreHealth();
  void ForgetCreditedHouseFood();
  static HouseData* MenuHouse(std::vector<HouseData>& saved, int houseId);
  void FillFromScene(SaveData& record) const;
  void FillInMenu(SaveData& record);
  void FillAds(SaveData& record) const;
  void ApplyAds(const SaveData& record);
  void ApplyLevel(int savedLevel);
  void ApplyHouses();
  std::vector<HouseData>* MenuHouses();
  int SumHouseFood();
  bool InSummerScene() const;
  SkinCatalogue* SkinStore() const;
  ISettingsRecord* Settings() const;
  void EquipPersistent(int index, int equipStatus);
  void BindSeasonScene();
  void BindHouses();
  void PlacePlayer();
  void BindWifes();
  void BindSkin();
  // The quest of the loaded record comes back, or the next quest is prepared.
  void ResumeQuest();
  void FillQuest(SaveData& record) const;
  void WakePlayer();
  void RefreshButtons();
  void RefreshHud();
  IGameHud* Hud() const;
  void BindGoldCorns();
  bool InWinterScene() const;

  // The skin whose persistent bonus this process has applied, so that a later season-scene
  // load takes it off before putting the selected skin on again.
  int appliedPersistentSkin_ = -1;
  // The level-derived values the component started with, which a restore rebuilds from.
  int startMaxExp_ = 100;
  int startMaxHealth_ = 100;
  int startAttackDamage_ = 10;
  std::optional<SaveFileAccess> files_;
};

}  // namespace acorn
