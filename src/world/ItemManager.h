#pragma once

#include <optional>
#include <vector>

#include "core/ItemRecords.h"
#include "core/SaveRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace acorn {

class IceCornScript;
class ItemScript;

// The collectible items of the season scenes and the ice acorns. In the winter forest it keeps
// which items still exist and which ice acorns were found, for the managers' save file.
class ItemManager : public ItemRecords {
 public:
  std::optional<SaveDataClass> loadedData;
  bool haveData = false;
  bool dataLoadComplete = false;
  std::vector<platform::Ref<ItemScript>> items;
  std::vector<platform::Ref<IceCornScript>> iceCorns;
  int curIceCorns = 0;
  int maxIceCorns = 20;
  int curDigged = 0;

  void Init();
  void Load(platform::Scene& scene);
  void LoadData(const std::optional<SaveDataClass>& data) override;
  std::optional<SaveDataClass> SaveData() override;

 private:
  bool InWinterScene() const;
  void CollectWinterObjects();
  void ApplyRecord();
};

}  // namespace acorn
