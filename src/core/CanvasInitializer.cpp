/*
 * Collects the components under its object on waking and calls InitializeUI on those that
 * implement IInitializableUI, in the order found.
 */
#include "core/CanvasInitializer.h"

#include "core/IInitializableUI.h"
#include "platform/core/GameObject.h"

namespace acorn {

void CanvasInitializer::Awake() {
  std::vector<platform::Component*> all;
  gameObject().GetComponentsInChildren<platform::Component>(all, true);
  for (platform::Component* c : all) {
    if (auto* ui = dynamic_cast<IInitializableUI*>(c)) ui->InitializeUI();
  }
}

}  // namespace acorn
