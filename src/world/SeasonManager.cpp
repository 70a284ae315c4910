#include "world/SeasonManager.h"

namespace acorn {

void SeasonManager::Init() {}

}  // namespace acorn
