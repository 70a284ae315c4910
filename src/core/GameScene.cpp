/*
 * Passes two hide requests to the publisher, if one is set.
 */
#include "core/GameScene.h"

namespace acorn {

void GameScene::Start() {
  if (!publisher) return;
  publisher->SetLoadingPanelVisible(false);
  publisher->SetLogCanvasEnabled(false);
}

}  // namespace acorn
