#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The outside publisher package: its loading panel and on-screen log canvas, interstitial
// adverts, the treasure box, its own pages (privacy policy, customer service, more games), the
// clean-up of its data, the store platform it works for, and short toast messages.
class PublisherServices {
 public:
  struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
  };

  virtual ~PublisherServices() = default;
  virtual void SetLoadingPanelVisible(bool visible) = 0;
  virtual void SetLogCanvasEnabled(bool enabled) = 0;
  virtual void ShowInterstitial() = 0;
  virtual void TreasureBox() = 0;
  virtual void OpenPrivacyPolicy() = 0;
  virtual void OpenCustomerService() = 0;
  virtual void OpenMoreGames() = 0;
  virtual void CleanPackageData() = 0;
  virtual void SetPlatform(const std::string& platform) = 0;
  virtual void Initialise() = 0;
  virtual void Toast(const std::string& text, std::optional<Rgba> background, float seconds) = 0;
};

}  // namespace platform
