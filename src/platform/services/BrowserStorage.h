#pragma once

// Saves in the browser. The web build keeps its data folder in memory and copies it to the
// browser's IndexedDB; that commit is asynchronous, so a durable write there counts as kept
// only once the browser has called back for a commit that started after it. On the desktop a
// durable write is kept when its fsync returns, and all of this does nothing.

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class BrowserStorage {
 public:
  struct Counts {
    uint64_t written = 0;    // durable writes finished in memory
    uint64_t committed = 0;  // of those, the ones the browser has confirmed as stored
    uint64_t failed = 0;     // commits the browser refused (tried again with the next)
    bool pending() const { return committed < written; }
  };

  // A durable write has finished in memory: it goes with the next commit.
  static void MarkWritten();
  // Starts a commit of everything written since the last one, unless one is running (then a
  // new one follows it). The web frame loop calls this after each frame, so the writes of one
  // save (data and check file) go to the browser in one transaction; a page going hidden too.
  static void Commit();
  static Counts State();
  // Where the outcome of each commit is told (the game's log).
  static void SetLog(std::function<void(const std::string&)> log);

  // The browser's answer for the commit that covered writes up to `upTo`.
  static void Committed(uint64_t upTo, bool ok);
  // Who starts a commit (the page, on the web; none on the desktop, where nothing is counted).
  // Setting one starts the counts afresh (tests).
  static void SetCommitStarter(std::function<void(uint64_t)> start);
};

}  // namespace platform
