#include "core/SaveManager.h"

#include <exception>

#include "core/Managers.h"
#include "family/ChildManager.h"
#include "platform/core/World.h"
#include "world/ItemManager.h"
#include "world/SeasonManager.h"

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
  if (ItemManager* items = Managers::itemManager.get()) {
    record.itemManagerData = items->SaveData();
  }
  if (ChildManager* child = Managers::childManager.get()) {
    record.childManagerData = child->SaveData();
  }
  if (SeasonManager* season = Managers::seasonManager.get()) {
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
  SeasonManager* season = Managers::seasonManager.get();
  if (!result.record) {
    loadedData.reset();
    if (season) season->LoadDataFail();
    return;
  }
  loadedData = std::move(result.record);
  if (ItemManager* items = Managers::itemManager.get())
    items->LoadData(loadedData->itemManagerData);
  if (ChildManager* child = Managers::childManager.get())
    child->LoadData(loadedData->childManagerData);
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
