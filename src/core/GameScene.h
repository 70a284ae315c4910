#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/services/PublisherServices.h"

namespace acorn {

// Tells the publisher package to hide its loading panel and its on-screen log once a scene
// starts.
class GameScene : public platform::Component {
 public:
  std::shared_ptr<platform::PublisherServices> publisher =
      std::make_shared<platform::LocalPublisherServices>();
  void Start() override;
};

}  // namespace acorn
