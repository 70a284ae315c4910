/*
 * Hides the publisher package's loading panel and log when the scene starts, or does nothing
 * without a package.
 */
#include "services/GameScene.h"

#include "services/ServiceHub.h"

namespace acorn {

void GameScene::Start() {
  if (!publisher) {
    if (ServiceHub* hub = ServiceHub::Of(world())) publisher = hub->package;
  }
  if (!publisher) return;
  publisher->SetLoadingPanelVisible(false);
  publisher->SetLogCanvasEnabled(false);
}

}  // namespace acorn
