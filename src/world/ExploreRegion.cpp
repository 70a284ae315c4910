/*
 * Destroys the region's object at start unless the service exists and reports an authenticated
 * player. For a region that stays, a routine checks once a frame and ends when authEnd is set or
 * the service is gone.
 */
#include "world/ExploreRegion.h"

#include "core/Managers.h"
#include "core/PlayerManager.h"
#include "platform/core/World.h"
#include "services/GPScript.h"

namespace acorn {

namespace {

GPScript* Service() {
  PlayerManager* pm = Managers::playerManager.get();
  return pm ? pm->gpScript.get() : nullptr;
}

}  // namespace

void ExploreRegion::Start() {
  GPScript* gp = Service();
  if (!gp || !gp->authenticated) {
    world().Destroy(gameObject());
    return;
  }
  StartRoutine(WaitForSignIn());
}

platform::Routine ExploreRegion::WaitForSignIn() {
  for (;;) {
    GPScript* gp = Service();
    if (!gp || gp->authEnd) co_return;
    co_await platform::Wait::NextFrame();
  }
}

}  // namespace acorn
