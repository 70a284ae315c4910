/*
 * Gathers the item, child and season parts into one record for the managers' file and hands them
 * back on load. Init clears first if asked, then loads, then sets dataLoadComplete, which the
 * pause hook checks before saving; quitting takes the same path. File work goes through the one
 * access object that Files makes on first use.
 */
#include "core/SaveManager.h"

#include <exception>

#include "core/ChildGrowth.h"
#include "core/ItemRecords.h"
#include "core/Managers.h"
#include "core/SeasonState.h"
#include "platform/core/World.h"

namespace acorn {

SaveFileAccess* SaveManager::Files() {
  if (world().persistentDataPath().empty()) return nullptr;  // no data folder: nothing is kept
  if (!files_) files_.emplace(world());
  return &*files_;
}

void SaveManager::Init() {
  try {
    if (clearSave) ClearSave();
    LoadData();
    // Also reached when no record was found, so a first run can save. An exception skips it, which
    // keeps pause and quit from writing over a file that was not loaded.
    dataLoadComplete = true;
  } catch (const std::exception& e) {
    errorText += std::string(e.what()) + " SaveManager line: 20 - 23";
    LogFailure(errorText);
  }
}

void SaveManager::SaveData() {
  SaveFileAccess* files = Files();
  if (!files) return;
  SaveDataClass record;
  // An owner that does not exist leaves its part empty in the record.
  if (ItemRecords* items = Managers::items.get()) {
    record.itemManagerData = items->SaveData();
  }
  if (ChildGrowth* child = Managers::children.get()) {
    record.childManagerData = child->SaveData();
  }
  if (SeasonState* season = Managers::seasons.get()) {
    record.seasonManagerData = season->SaveData();
  }
  files->Save(kManagersFileName, [record = std::move(record)](SaveFileStore& s) {
    s.SaveManagers(record);
    return s.ManagerSaveFailing();
  });
}

void SaveManager::LoadData() {
  SaveFileAccess* files = Files();
  ManagersSaveLoad result;
  if (files) result = files->Now([](SaveFileStore& s) { return s.LoadManagers(); });
  SeasonState* season = Managers::seasons.get();
  // Covers both a missing data folder and a load that gave no record.
  if (!result.record) {
    loadedData.reset();
    if (season) season->LoadDataFail();
    return;
  }
  loadedData = std::move(result.record);
  if (ItemRecords* items = Managers::items.get()) items->LoadData(loadedData->itemManagerData);
  if (ChildGrowth* child = Managers::children.get()) child->LoadData(loadedData->childManagerData);
  if (season) season->LoadData(loadedData->seasonManagerData);
}

void SaveManager::ClearSave() {
  if (SaveFileAccess* files = Files()) files->Now([](SaveFileStore& s) { s.ClearManagers(); });
}

void SaveManager::OnApplicationPause(bool) {
  if (dataLoadComplete) SaveData();
}

void SaveManager::OnApplicationQuit() {
  OnApplicationPause(true);
}

}  // namespace acorn
