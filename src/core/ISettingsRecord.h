#pragma once

#include "core/SaveRecords.h"

namespace acorn {

// The settings' part of the player's save: written into the record, taken from a record read,
// and the settings applied once a load is over. The settings window implements it.
class ISettingsRecord {
 public:
  virtual ~ISettingsRecord() = default;
  virtual void FillSave(PlayerManagerSaveData& record) const = 0;
  virtual void ApplySave(const PlayerManagerSaveData& record) = 0;
  virtual void ApplyLoaded(bool fromSave) = 0;
};

}  // namespace acorn
