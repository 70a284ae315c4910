#include "core/SaveManager.h"

namespace acorn {

void SaveManager::Init() {}

}  // namespace acorn
