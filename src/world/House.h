#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace acorn {

// A tree hollow the player can enter: it stores food and builds a nest from branches.
class House : public platform::Component {
 public:
  int houseId = 0;
  int curFood = 0;
  int maxFood = 20;
  int curNest = 0;
  int completeNest = 20;
  bool haveNest = false;
  bool playerVisited = false;
  int nestDurability = 0;
  platform::Ref<platform::GameObject> houseEnter;  // where the player stands inside
};

}  // namespace acorn
