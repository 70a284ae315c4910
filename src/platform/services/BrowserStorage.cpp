#include "platform/services/BrowserStorage.h"

#include <algorithm>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

namespace {

#ifdef __EMSCRIPTEN__
// The page's copy of the data folder into IndexedDB (page.js); it calls back
// acorn_storage_committed when the browser's transaction has ended.
EM_JS(void, StartBrowserCommit, (double upTo), { Module.acornCommitStorage(upTo); });
#endif

struct StorageState {
  BrowserStorage::Counts counts;
  uint64_t asked = 0;  // writes covered by the commit running now, or by the last one
  bool running = false;
  std::function<void(const std::string&)> log;
  std::function<void(uint64_t)> start;
};

StorageState& Storage() {
  static StorageState state = [] {
    StorageState s;
#ifdef __EMSCRIPTEN__
    s.start = [](uint64_t upTo) { StartBrowserCommit(static_cast<double>(upTo)); };
#endif
    return s;
  }();
  return state;
}

}  // namespace

void BrowserStorage::MarkWritten() {
  StorageState& s = Storage();
  // Without a storage behind the folder (the desktop) a write is kept when it returns.
  if (s.start) ++s.counts.written;
}

void BrowserStorage::Commit() {
  StorageState& s = Storage();
  if (!s.start || s.running || s.counts.written <= s.asked) return;
  s.running = true;
  s.asked = s.counts.written;
  s.start(s.asked);
}

BrowserStorage::Counts BrowserStorage::State() {
  return Storage().counts;
}

void BrowserStorage::SetLog(std::function<void(const std::string&)> log) {
  Storage().log = std::move(log);
}

void BrowserStorage::SetCommitStarter(std::function<void(uint64_t)> start) {
  StorageState& s = Storage();
  s = StorageState{};
  s.start = std::move(start);
}

void BrowserStorage::Committed(uint64_t upTo, bool ok) {
  StorageState& s = Storage();
  s.running = false;
  if (ok) {
    s.counts.committed = std::max(s.counts.committed, upTo);
    if (s.log) s.log("Saved in the browser's storage");
  } else {
    ++s.counts.failed;
    // Everything not confirmed goes again with the next commit.
    s.asked = s.counts.committed;
    if (s.log) s.log("The browser's storage refused a commit: saves stay pending");
  }
  // Writes made while the commit ran go now.
  Commit();
}

}  // namespace platform

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE void acorn_storage_committed(double upTo, int ok) {
  platform::BrowserStorage::Committed(static_cast<uint64_t>(upTo), ok != 0);
}
#endif
