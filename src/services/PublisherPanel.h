#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/services/PublisherServices.h"
#include "platform/ui/Canvas.h"

namespace acorn {

class APKManager;
class Button3;

// The store platform the build is made for, told to the publisher package at start and
// whenever it changes. One lives for the whole run, on the managers object.
class AutoTester : public platform::Component {
 public:
  std::string platform;
  bool isRongYao = false;
  std::shared_ptr<platform::PublisherServices> package;

  void Awake() override;
  void Start() override;
  // Stores both and refreshes: the package hears the platform, is initialised again, and the
  // publisher panel shows the buttons of that store. A step that fails is logged; the next
  // still runs.
  void SetData(const std::string& platform, bool isRongYao);
};

// The publisher's buttons (privacy policy, customer service, more games, clean package data):
// which of them a store wants is a 4-bit mask by platform. When the panel is also the
// publisher's three links (`links`), those three buttons are the links' controls and this binds
// only the rest.
class APKManager : public platform::Component {
 public:
  platform::ui::Canvas* canvas = nullptr;
  platform::ui::WidgetId panel = platform::ui::kNoWidget;
  platform::ui::WidgetId privacy = platform::ui::kNoWidget;
  platform::ui::WidgetId service = platform::ui::kNoWidget;
  platform::ui::WidgetId more = platform::ui::kNoWidget;
  platform::ui::WidgetId clean = platform::ui::kNoWidget;
  std::shared_ptr<platform::PublisherServices> package;
  Button3* links = nullptr;

  // Binds each button to its page once; the buttons become the scripts' controls
  // "APKManager.Privacy", "APKManager.Service", "APKManager.More" and "APKManager.Clean"
  // (the links keep their own names).
  void Bind();
  void Update() override;
  // The mask of a store (bit 3 privacy, bit 2 service, bit 1 more, bit 0 clean), or nothing
  // for a store that leaves the buttons as they are.
  static std::optional<int> MaskFor(const std::string& platform, bool isRongYao);
  void ApplyMask(const std::string& platform, bool isRongYao);

 private:
  bool wasShown_ = false;
};

}  // namespace acorn
