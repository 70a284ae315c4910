#pragma once

#include <optional>

#include "core/SaveRecords.h"
#include "platform/core/Component.h"

namespace acorn {

// The items' part of the managers' file as the model sees it. The item manager implements it;
// the game reaches it as Managers::items.
class ItemRecords : public platform::Component {
 public:
  using SaveDataClass = ItemManagerSaveDataClass;

  virtual std::optional<SaveDataClass> SaveData() = 0;
  // Applies an item record read from the managers' file.
  virtual void LoadData(const std::optional<SaveDataClass>& data) = 0;
};

}  // namespace acorn
