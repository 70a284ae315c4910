#include "core/AutoSave.h"

#include "core/ChildGrowth.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "core/SaveManager.h"
#include "core/SeasonState.h"
#include "platform/core/World.h"
#include "world/House.h"

namespace acorn {

bool AutoSave::Ready() const {
  const PlayerManager* pm = Managers::playerManager.get();
  const SaveManager* sm = Managers::saveManager.get();
  return pm && sm && pm->dataLoadComplete && sm->dataLoadComplete &&
         !world().persistentDataPath().empty() && !world().quitRequested();
}

// A forest with the player in it and the game running: not the menu over it, not a pause.
bool AutoSave::InPlay() const {
  const PlayerManager* pm = Managers::playerManager.get();
  const SeasonState* season = Managers::seasons.get();
  if (!pm || !season || !pm->squirrel) return false;
  const std::string& scene = world().activeScene().name();
  bool forest = false;
  for (const std::string& s : season->seasonScenes)
    forest = forest || s == scene;
  return forest && world().clock().timeScale > 0.0f;
}

AutoSave::Progress AutoSave::Measure() const {
  Progress p;
  const PlayerManager* pm = Managers::playerManager.get();
  if (!pm) return p;
  p.level = pm->level;
  p.money = pm->Money;
  for (const auto& house : pm->houses) {
    if (const House* h = house.get()) p.storedFood += h->curFood;
  }
  if (const ChildGrowth* child = Managers::children.get()) p.childStage = child->Stage();
  return p;
}

void AutoSave::Update() {
  if (!Ready()) {
    measured_ = false;
    return;
  }
  if (SaveDue()) Save();
}

bool AutoSave::SaveDue() {
  const auto& clock = world().clock();
  realSinceSave_ += clock.unscaledDeltaTime;
  const bool inPlay = InPlay();
  if (inPlay) playSinceSave_ += clock.deltaTime;
  const Progress now = Measure();
  // Only gains count: food eaten, a level lost to nothing, are no progress to keep. A money
  // change either way is a purchase or a reward.
  if (measured_ && (now.level > last_.level || now.storedFood > last_.storedFood ||
                    now.money != last_.money || now.childStage > last_.childStage))
    gainPending_ = true;
  last_ = now;
  measured_ = true;
  const PlayerManager* pm = Managers::playerManager.get();
  // A dead or sleeping player is saved by the pause and quit paths, which place them.
  if (!inPlay || pm->isDead || pm->curHealth <= 0 || pm->sleeping) {
    return realSinceSave_ >= kRetrySeconds && Failing();
  }
  if (requested_) {
    requested_ = false;
    return true;
  }
  if (playSinceSave_ >= world().autosaveSeconds()) return true;
  if (gainPending_ && realSinceSave_ >= kGainGapSeconds) return true;
  return realSinceSave_ >= kRetrySeconds && Failing();
}

bool AutoSave::Failing() const {
  const PlayerManager* pm = Managers::playerManager.get();
  const SaveManager* sm = Managers::saveManager.get();
  return (pm && pm->SaveFailing()) || (sm && sm->SaveFailing()) || world().prefs().Failing();
}

// The frame's part: the records, made now, and handed to the writer. Play time counts from
// them, since they hold the play up to here.
void AutoSave::Save() {
  const auto started = std::chrono::steady_clock::now();
  ++savesStarted_;
  SaveEverything(world());
  playSinceSave_ = 0.0;
  realSinceSave_ = 0.0;
  gainPending_ = false;
  longestStepMs_ =
      std::max(longestStepMs_,
               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                   .count());
}

bool AutoSave::Saving() {
  return world().fileWriter().Busy();
}

void AutoSave::OnApplicationQuit() {
  if (savesStarted_ == 0) return;
  char line[160];
  std::snprintf(line, sizeof line,
                "Autosaves: %d, the longest part of a frame %.2f ms, the longest write %.2f ms",
                savesStarted_, longestStepMs_, world().fileWriter().longestJobMs());
  world().log().Write(line);
}

void AutoSave::SaveEverything(platform::World& world) {
  if (PlayerManager* pm = Managers::playerManager.get(); pm && pm->dataLoadComplete) pm->SaveGame();
  if (SaveManager* sm = Managers::saveManager.get(); sm && sm->dataLoadComplete) sm->SaveData();
  world.prefs().Save();
}

void AutoSave::SaveEverythingNow(platform::World& world) {
  SaveEverything(world);
  world.fileWriter().Flush();
}

}  // namespace acorn
