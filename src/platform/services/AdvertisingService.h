#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The outside advertising package: rewarded videos shown with an argument list, and a
// notification per completed reward, by key, to the handlers registered for that key.
class AdvertisingService {
 public:
  using RewardHandler = std::function<void(const std::string& key)>;

  virtual ~AdvertisingService() = default;
  // The first argument is the reward key the completed video reports.
  virtual void ShowRewardedVideo(const std::vector<std::string>& args) = 0;
  // `handler` runs once for every completed reward reported under `key`, never for another key.
  int AddRewardHandler(std::string key, RewardHandler handler) {
    handlers_.push_back({std::move(key), nextId_, std::move(handler)});
    return nextId_++;
  }
  void RemoveRewardHandler(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }

 protected:
  void NotifyReward(const std::string& key) {
    // A handler may register or remove others; walk a copy.
    std::vector<Entry> now = handlers_;
    for (const Entry& e : now) {
      if (e.key == key) e.handler(key);
    }
  }

 private:
  struct Entry {
    std::string key;
    int id;
    RewardHandler handler;
  };
  std::vector<Entry> handlers_;
  int nextId_ = 1;
};

// The desktop provider: there is no video to watch, so a requested reward completes at once.
class LocalAdvertisingService : public AdvertisingService {
 public:
  void ShowRewardedVideo(const std::vector<std::string>& args) override {
    ++videosShown;
    if (!args.empty()) NotifyReward(args.front());
  }
  // Reports a completed reward the way the package would (tests use it for any key).
  void CompleteReward(const std::string& key) { NotifyReward(key); }

  int videosShown = 0;
};

}  // namespace platform
