#include "core/DataManager.h"

namespace acorn {

void DataManager::Init() {}

}  // namespace acorn
