#include "services/GPScript.h"

#include "core/Managers.h"
#include "core/PlayerManager.h"

namespace acorn {

void GPScript::Authenticate() {
  platform::Ref<GPScript> self(this);
  service->SignIn([self](bool success) {
    if (self) self->OnSignedIn(success);
  });
  // The request counts as issued at once; the answer may come later.
  PlayerManager* pm = Managers::playerManager.get();
  GPScript* target = pm && pm->gpScript ? pm->gpScript.get() : this;
  target->authEnd = true;
}

void GPScript::OnSignedIn(bool success) {
  authenticated = success;
  if (!success) return;
  if (PlayerManager* pm = Managers::playerManager.get()) pm->RefreshGoldCornVisibility();
}

}  // namespace acorn
