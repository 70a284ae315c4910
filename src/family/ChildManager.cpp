#include "family/ChildManager.h"

namespace acorn {

void ChildManager::Init() {}

}  // namespace acorn
