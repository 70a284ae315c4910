#pragma once

#include <optional>
#include <string>

#include "core/SaveFileAccess.h"
#include "core/SaveRecords.h"
#include "platform/core/Component.h"

namespace acorn {

// Writes and reads the managers' save file and hands its sub-records to their owners.
class SaveManager : public platform::Component {
 public:
  using SaveDataClass = SaveManagerSaveDataClass;

  bool dataLoadComplete = false;
  bool clearSave = false;
  // The record last read, so the part whose owner keeps no state of its own yet (the child) is
  // written back as it was read.
  std::optional<SaveDataClass> loadedData;
  // The last start-up failure, shown by the menu's error text.
  std::string errorText;

  void Init();
  void SaveData();
  void LoadData();
  void ClearSave();
  // A restore from the backup failed in this run: the manager file is not saved until then.
  bool SavesHeld() const { return files_ && files_->store().ManagerSavesHeld(); }
  // The last save the writer reported failed.
  bool SaveFailing() const { return files_ && files_->Failing(); }

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  SaveFileAccess* Files();
  std::optional<SaveFileAccess> files_;
};

}  // namespace acorn
