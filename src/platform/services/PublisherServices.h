#pragma once

namespace platform {

// The outside publisher package: its own loading panel and on-screen log canvas. The desktop
// build has neither, so the local provider only remembers what it was told.
class PublisherServices {
 public:
  virtual ~PublisherServices() = default;
  virtual void SetLoadingPanelVisible(bool visible) = 0;
  virtual void SetLogCanvasEnabled(bool enabled) = 0;
};

class LocalPublisherServices : public PublisherServices {
 public:
  void SetLoadingPanelVisible(bool visible) override { loadingPanelVisible = visible; }
  void SetLogCanvasEnabled(bool enabled) override { logCanvasEnabled = enabled; }

  bool loadingPanelVisible = true;
  bool logCanvasEnabled = true;
};

}  // namespace platform
