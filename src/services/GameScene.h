#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/services/PublisherServices.h"

namespace acorn {

// Tells the publisher package to hide its loading panel and its on-screen log once a scene
// starts.
class GameScene : public platform::Component {
 public:
  // The package of the service hub unless one is given.
  std::shared_ptr<platform::PublisherServices> publisher;
  void Start() override;
};

}  // namespace acorn
