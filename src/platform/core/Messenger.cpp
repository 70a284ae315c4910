#include "platform/core/Messenger.h"

#include <algorithm>

namespace platform {

int Messenger::AddListener(std::string_view event, Handler handler) {
  int id = nextId_++;
  listeners_.push_back({std::string(event), id, std::move(handler)});
  return id;
}

void Messenger::RemoveListener(std::string_view event, int listenerId) {
  std::erase_if(listeners_,
                [&](const Listener& l) { return l.id == listenerId && l.event == event; });
}

void Messenger::Broadcast(std::string_view event) {
  // A handler may add or remove listeners; walk a snapshot of the ids so each listener present
  // at the broadcast is called once.
  std::vector<int> ids;
  for (const Listener& l : listeners_) {
    if (l.event == event) ids.push_back(l.id);
  }
  for (int id : ids) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const Listener& l) { return l.id == id; });
    if (it == listeners_.end()) continue;
    Handler handler = it->handler;
    handler();
  }
}

size_t Messenger::ListenerCount(std::string_view event) const {
  return std::count_if(listeners_.begin(), listeners_.end(),
                       [&](const Listener& l) { return l.event == event; });
}

}  // namespace platform
