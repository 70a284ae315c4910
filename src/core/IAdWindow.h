#pragma once

#include <string>

namespace acorn {

// The break window as the advert timing sees it: whether it is up, its countdown, its state
// after a change, and the advert to drop when the break is over. WindowAd implements it.
class IAdWindow {
 public:
  virtual ~IAdWindow() = default;
  virtual bool AdWindowShown() const = 0;
  virtual void ShowCountdown(const std::string& text) = 0;
  virtual void UpdateState() = 0;
  virtual void DestroyCurAd() = 0;
};

}  // namespace acorn
