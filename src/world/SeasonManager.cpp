/*
 * Keeps the season state across saves and loads the scene that belongs to it. With a record,
 * LoadData checks and applies it; without one, LoadDataFail waits for the player's level and
 * derives the season minutes from that. curSeason indexes both the scene names and the season
 * lengths, so it must hold a valid season whenever they are read.
 */
#include "world/SeasonManager.h"

#include <algorithm>
#include <cmath>

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/SaveFileStore.h"
#include "core/SaveManager.h"
#include "platform/core/World.h"
#include "platform/services/Files.h"
#include "ui/WindowLoading.h"
#include "ui/WindowManager.h"

namespace acorn {

namespace {

bool ValidSeason(SeasonManagerSeason s) {
  auto v = static_cast<int32_t>(s);
  return v == 0 || v == 1;
}

}  // namespace

void SeasonManager::Init() {}

void SeasonManager::LoadSeasonScene(bool) {
  if (PlayerManager* pm = Managers::playerManager.get()) pm->SaveGame();
  if (SaveManager* save = Managers::saveManager.get()) save->SaveData();
  WindowManager* wm = Managers::windowManager.get();
  if (wm && wm->windowLoading) wm->windowLoading->Open(nullptr);
  world().LoadSceneAsync(seasonScenes[static_cast<size_t>(curSeason)]);
}

SeasonManager::SaveDataClass SeasonManager::SaveData() const {
  SaveDataClass record;
  record.curSeason = static_cast<SeasonManagerSeason>(curSeason);
  record.nextSeason = static_cast<SeasonManagerSeason>(nextSeason);
  record.curSeason_Cooldown_Mins = curSeason_Cooldown_Mins;
  return record;
}

void SeasonManager::LoadData(const std::optional<SaveDataClass>& record) {
  loadedData = record;
  if (!record) return;
  // Both seasons are checked before either is applied, so a bad record leaves the current values
  // untouched.
  if (!ValidSeason(record->curSeason) || !ValidSeason(record->nextSeason)) {
    Log("Season record ignored: season value out of range");
    loadedData.reset();
    return;
  }
  curSeason = static_cast<Season>(record->curSeason);
  nextSeason = static_cast<Season>(record->nextSeason);
  float minutes = record->curSeason_Cooldown_Mins;
  if (!std::isfinite(minutes)) minutes = 0.0f;
  // curSeason is set first because its length is the upper limit: with the default lengths 25
  // minutes stay 25 in summer but become 20 in winter. NaN has to be replaced beforehand, since
  // clamp would not bring it into range.
  curSeason_Cooldown_Mins =
      std::clamp(minutes, 0.0f, season_Interval_Min[static_cast<size_t>(curSeason)]);
  haveData = true;
}

void SeasonManager::LoadDataFail() {
  const std::string& path = world().persistentDataPath();
  if (path.empty() || !platform::FileExists(path + std::string(kPlayerFileName))) return;
  StartRoutine(WaitPlayerManagerLoad());
}

float SeasonManager::HeadStartShare(int level) {
  if (level >= 20) return 0.5f;
  if (level >= 15) return 0.4f;
  if (level >= 11) return 0.3f;
  return 0.0f;
}

platform::Routine SeasonManager::WaitPlayerManagerLoad() {
  for (;;) {
    PlayerManager* pm = Managers::playerManager.get();
    if (pm && pm->dataLoadComplete) break;
    co_await platform::Wait::NextFrame();
  }
  float share = HeadStartShare(Managers::playerManager->level);
  if (share > 0.0f) {
    // Level 15 in a 30 minute summer gives 0.4 * 30 = 12 minutes; below level 11 the value is left
    // as it is.
    curSeason_Cooldown_Mins = share * season_Interval_Min[static_cast<size_t>(curSeason)];
  }
}

}  // namespace acorn
