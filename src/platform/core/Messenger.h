#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Named events without arguments. A broadcast calls the listeners at once, in the order they
// were added, on the caller's thread.
class Messenger {
 public:
  using Handler = std::function<void()>;

  int AddListener(std::string_view event, Handler handler);
  void RemoveListener(std::string_view event, int listenerId);
  void Broadcast(std::string_view event);
  size_t ListenerCount(std::string_view event) const;

 private:
  struct Listener {
    std::string event;
    int id;
    Handler handler;
  };
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};

}  // namespace platform
