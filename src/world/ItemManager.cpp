#include "world/ItemManager.h"

namespace acorn {

void ItemManager::Init() {}

}  // namespace acorn
