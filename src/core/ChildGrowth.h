#pragma once

#include <optional>

#include "core/SaveRecords.h"
#include "platform/core/Component.h"

namespace acorn {

// The child's growth as the model sees it: the stage for the autosave's measure, and its part
// of the save files. The child manager implements it; the game reaches it as Managers::children.
class ChildGrowth : public platform::Component {
 public:
  using SaveDataClass = ChildManagerSaveDataClass;

  virtual int Stage() const = 0;
  virtual SaveDataClass SaveData() const = 0;
  // Applies a child record read from the managers' file.
  virtual void LoadData(const std::optional<SaveDataClass>& data) = 0;
  // A save from before the growth stages had only a flag: it becomes a small child.
  virtual void ConvertLegacyKid() = 0;
};

}  // namespace acorn
