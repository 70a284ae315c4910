/*
 * Runs a season clock and swaps between two seasons. Init starts a routine that adds progress to
 * curSeason_Cooldown_Mins on each tick, up to the length of the current season; from then on
 * CheckSeason holds and the clock rests. LoadSeasonScene uses up that state: it swaps the seasons
 * if asked, saves, and loads the scene. Progress comes back at startup through LoadData, or
 * through LoadDataFail as a share based on the player's level.
 */
#include "world/SeasonManager.h"

#include <algorithm>
#include <cmath>

#include "core/IGameHud.h"
#include "core/IQuests.h"
#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/SaveFileStore.h"
#include "core/SaveManager.h"
#include "core/ScreenState.h"
#include "platform/core/World.h"
#include "platform/services/Files.h"

namespace acorn {

namespace {

bool ValidSeason(SeasonManagerSeason s) {
  auto v = static_cast<int32_t>(s);
  return v == 0 || v == 1;
}

}  // namespace

void SeasonManager::Init() {
  Managers::seasons = this;
  StartRoutine(SeasonTimer());
}

bool SeasonManager::CheckSeason() const {
  return curSeason_Cooldown_Mins >= season_Interval_Min[static_cast<size_t>(curSeason)];
}

// Summer speeds up with level and winter slows down, meeting at 1 at the border. With a border of
// 20 and a top winter speed of 3, level 5 gives 0.25 in summer and 3 - 2 * 0.25 = 2.5 in winter.
// Level 0 gives 0 in summer, so no progress is made. A border of 0 or less counts as reached,
// which avoids the division.
float SeasonManager::Multiplier(int level) const {
  float border = static_cast<float>(multiplierLevelBorder);
  float f = border > 0.0f ? std::clamp(static_cast<float>(level) / border, 0.0f, 1.0f) : 1.0f;
  if (curSeason == Season::SUMMER) return f;
  return maxWinterSpeed - (maxWinterSpeed - 1.0f) * f;
}

bool SeasonManager::HudShown() const {
  ScreenState* wm = Managers::screen.get();
  return wm && wm->Hud() && wm->Hud()->HudShown();
}

platform::Routine SeasonManager::SeasonTimer() {
  for (;;) {
    // Ticking before the wait lets the first pass bind a HUD that already exists, instead of 30 s
    // later.
    SeasonTick();
    co_await platform::Wait::Seconds(kTickSeconds);
  }
}

void SeasonManager::SeasonTick() {
  // Must come before the early return, so the HUD is bound even while it is hidden or the season
  // is already due.
  BindHud();
  if (!HudShown() || CheckSeason()) return;
  PlayerManager* pm = Managers::playerManager.get();
  curCooldownMultiplier = Multiplier(pm ? pm->level : 0);
  float length = season_Interval_Min[static_cast<size_t>(curSeason)];
  // At multiplier 1 a tick adds 0.5, so a 30-minute season takes 60 ticks. The cap keeps the last
  // step from overshooting the length.
  curSeason_Cooldown_Mins =
      std::min(curSeason_Cooldown_Mins + kMinutesPerTick * curCooldownMultiplier, length);
  UpdateMenu(false);
}

// The HUD asks here whether a sleep in a house should change the season, and reads the warmth
// its freeze bar shows. Bound on every tick because the HUD may be built after the managers.
void SeasonManager::BindHud() {
  ScreenState* wm = Managers::screen.get();
  IGameHud* hud = wm ? wm->Hud() : nullptr;
  if (!hud) return;
  // Filled only when empty, so a callback already set is kept. It captures this manager, which
  // must outlive its use by the HUD.
  if (!hud->seasonDue) hud->seasonDue = [this] { return CheckSeason(); };
  if (!hud->freezeStats) {
    hud->freezeStats = [] {
      PlayerManager* pm = Managers::playerManager.get();
      if (!pm) return std::pair<float, float>{0.0f, 0.0f};
      return std::pair<float, float>{pm->freezeStats.curFreeze, pm->freezeStats.maxFreeze};
    };
  }
}

void SeasonManager::UpdateMenu(bool changeIcons) {
  ScreenState* wm = Managers::screen.get();
  if (wm) wm->SeasonProgressUpdate(changeIcons);
}

void SeasonManager::LoadSeasonScene(bool tryNextSeason) {
  if (PlayerManager* pm = Managers::playerManager.get()) pm->SaveGame();
  if (tryNextSeason && CheckSeason())
    ChangeSeason();
  else
    isSeasonChanged = false;
  // Saved after the swap, so the file holds the new season with its progress at 0.
  if (SaveManager* save = Managers::saveManager.get()) save->SaveData();
  ScreenState* wm = Managers::screen.get();
  if (wm) wm->OpenLoading();
  UpdateMenu(true);
  Log("Season scene " + seasonScenes[static_cast<size_t>(curSeason)] + " loading");
  world().LoadSceneAsync(seasonScenes[static_cast<size_t>(curSeason)]);
}

void SeasonManager::ChangeSeason() {
  curSeason_Cooldown_Mins = 0.0f;
  isSeasonChanged = true;
  std::swap(curSeason, nextSeason);
  // The new forest starts without the old season's quest and without its reward.
  IQuests* quests = Managers::quests.get();
  if (quests && quests->QuestRunning()) quests->DropForSeasonChange();
  // The swap is already done, so this tests the season being entered.
  if (curSeason == Season::WINTER) world().prefs().SetInt(kLoadingAdviceKey, kWinterAdvice);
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
  // Checked before any field changes, because the season indexes the length and scene arrays. A
  // rejected record leaves the current values as they were.
  if (!ValidSeason(record->curSeason) || !ValidSeason(record->nextSeason)) {
    Log("Season record ignored: season value out of range");
    loadedData.reset();
    return;
  }
  curSeason = static_cast<Season>(record->curSeason);
  nextSeason = static_cast<Season>(record->nextSeason);
  float minutes = record->curSeason_Cooldown_Mins;
  // NaN would pass through the clamp, and CheckSeason would then never become true.
  if (!std::isfinite(minutes)) minutes = 0.0f;
  // Uses the length of the season restored just above, so the order matters. A stored 45 in a
  // 30-minute season becomes 30, which makes the change due at once.
  curSeason_Cooldown_Mins =
      std::clamp(minutes, 0.0f, season_Interval_Min[static_cast<size_t>(curSeason)]);
  haveData = true;
}

void SeasonManager::LoadDataFail() {
  const std::string& path = world().persistentDataPath();
  // Without a player file there is no earlier play to credit, so progress stays as it is.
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
  // The share replaces the progress: level 17 gives 0.4, or 12 minutes of a 30-minute season.
  // Below level 11 nothing is changed.
  float share = HeadStartShare(Managers::playerManager->level);
  if (share > 0.0f) {
    curSeason_Cooldown_Mins = share * season_Interval_Min[static_cast<size_t>(curSeason)];
  }
  UpdateMenu(false);
}

}  // namespace acorn
