/*
 * Hands its own object to Managers::Init as the managers object.
 */
#include "core/ManagersInitializer.h"

#include "core/Managers.h"

namespace acorn {

void ManagersInitializer::Awake() {
  Managers::Init(gameObject());
}

}  // namespace acorn
