#pragma once

// Kills the game at each file-system call it makes on a chosen set of paths, to show that no
// cut leaves the saves in a state the next start can't recover from.
//
// A dry run under strace lists the calls (only those on `paths`: strace's -P also matches calls
// on descriptors opened from them); then each call is replayed with strace injecting SIGKILL at
// it. strace counts each system call kind on its own and each thread on its own, so a call is
// named by its kind and its ordinal among its thread's calls of that kind; the kill falls on
// the first thread to reach that ordinal, so only that thread's call can be aimed at.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"

namespace acorn::testing {

struct FileCall {
  std::string kind;        // the system call, e.g. "rename"
  int ordinal = 0;         // 1 for the first call of that kind
  std::string text;        // strace's line, for messages
  bool mainThread = true;  // else the game's file writer, or another helper thread
};

// Why the harness can't run here, or nothing when it can.
inline std::optional<std::string> KillHarnessUnavailable() {
  ProcessResult version = RunProgram({"strace", "-V"});
  if (version.exitCode != 0) return "strace is not installed (tools/packages.txt lists it)";
  ProcessResult traced = RunProgram({"strace", "-qq", "-o", "/dev/null", "true"});
  if (traced.exitCode != 0) return "strace can't trace here: " + traced.output;
  return std::nullopt;
}

// The leak checker stops the whole process with a fatal error when it finds itself traced, so a
// sanitizer build runs the traced game with leak checks off (the untraced tests still check).
inline std::string SanitizerOptionsUnderTrace() {
  const char* given = std::getenv("ASAN_OPTIONS");
  std::string options = given ? given : "";
  if (!options.empty()) options += ':';
  return "ASAN_OPTIONS=" + options + "detect_leaks=0";
}

inline std::vector<std::string> StraceArgs(const std::vector<std::string>& paths) {
  std::vector<std::string> args{"strace",
                                "-f",
                                "-qq",
                                "-e",
                                "signal=none",
                                "-e",
                                "trace=%file,%desc",
                                "-E",
                                SanitizerOptionsUnderTrace()};
  for (const std::string& p : paths) {
    args.push_back("-P");
    args.push_back(p);
  }
  return args;
}

// The calls the game makes on `paths` when it runs with `gameArgs`, in order.
inline std::vector<FileCall> TraceFileCalls(const std::vector<std::string>& gameArgs,
                                            const std::vector<std::string>& paths,
                                            const std::string& traceFile, std::string* error) {
  std::vector<std::string> args = StraceArgs(paths);
  args.insert(args.end(), {"-o", traceFile, ACORN_GAME_EXE});
  args.insert(args.end(), gameArgs.begin(), gameArgs.end());
  ProcessResult run = RunProgram(args);
  if (run.exitCode != 0) {
    *error = "the traced run failed (" + std::to_string(run.exitCode) + "): " + run.output;
    return {};
  }
  std::vector<FileCall> calls;
  std::map<std::pair<std::string, std::string>, int> seen;  // by thread and kind
  std::map<std::pair<std::string, int>, bool> aimed;        // by kind and ordinal
  std::string mainThread;
  std::ifstream in(traceFile);
  std::string line;
  while (std::getline(in, line)) {
    // "TID name(args) = result", or "TID name(args <unfinished ...>" then "<... name resumed>".
    size_t at = line.find_first_not_of("0123456789 ");
    if (at == std::string::npos || line.compare(at, 4, "<...") == 0) continue;
    size_t paren = line.find('(', at);
    if (paren == std::string::npos) continue;
    std::string kind = line.substr(at, paren - at);
    if (kind.empty() || kind.find(' ') != std::string::npos) continue;
    const std::string thread = line.substr(0, line.find(' '));
    // The first line is the process's own thread: no other runs before it starts them.
    if (mainThread.empty()) mainThread = thread;
    const int ordinal = ++seen[{thread, kind}];
    if (aimed[{kind, ordinal}]) continue;  // an earlier thread's call takes that kill
    aimed[{kind, ordinal}] = true;
    calls.push_back({kind, ordinal, line.substr(at), thread == mainThread});
  }
  return calls;
}

// Runs the game and kills it with SIGKILL as it makes `call`.
inline ProcessResult RunGameKilledAt(const FileCall& call, const std::vector<std::string>& gameArgs,
                                     const std::vector<std::string>& paths) {
  std::vector<std::string> args = StraceArgs(paths);
  args.insert(args.end(),
              {"-o", "/dev/null", "-e",
               "inject=" + call.kind + ":signal=KILL:when=" + std::to_string(call.ordinal),
               ACORN_GAME_EXE});
  args.insert(args.end(), gameArgs.begin(), gameArgs.end());
  return RunProgram(args);
}

// Every name a save or a restore of the player and manager files touches, and the folder.
inline std::vector<std::string> SaveFileNames(const std::filesystem::path& dir) {
  std::vector<std::string> paths{dir.string()};
  for (const char* file : {"data.dat", "check.dat", "ManagersData.dat", "ManagersData.dat.check"}) {
    for (const char* suffix : {"", ".bak"}) {
      const std::string base = (dir / file).string() + suffix;
      for (const char* more : {"", ".tmp", ".damaged-1", ".damaged-2", ".damaged-3"})
        paths.push_back(base + more);
    }
  }
  return paths;
}

// Calls that may change what is on the disk. A kill at any other call (a read, a stat, a
// listing) leaves the same files as a kill at the next call of these, so these are enough to
// reach every state a kill can leave; ACORN_KILL_EVERY_CALL=1 kills at every call all the same.
inline bool ChangesTheDisk(const FileCall& call) {
  if (const char* every = std::getenv("ACORN_KILL_EVERY_CALL"); every && every[0] == '1')
    return true;
  for (const char* k : {"openat", "write", "fsync", "rename", "link", "unlink", "mkdir"}) {
    if (call.kind == k) return true;
  }
  return false;
}

// Of those, the ones that may write: an open only for reading (a folder opened to flush it, a
// file opened to read it) leaves the same files as a kill at the call after it.
inline bool MayWrite(const FileCall& call) {
  if (!ChangesTheDisk(call)) return false;
  if (call.kind != "openat" || std::getenv("ACORN_KILL_EVERY_CALL")) return true;
  for (const char* flag : {"O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC"}) {
    if (call.text.find(flag) != std::string::npos) return true;
  }
  return false;
}

// The words of a start's log that say a save was found damaged or lost, or "" when none is.
inline std::string DamageLoggedIn(const std::string& log) {
  std::string found;
  for (const char* word : {"damaged", "new game", "start empty", "Check sum BAD", "restored"}) {
    if (log.find(word) != std::string::npos) found += std::string(" \"") + word + "\"";
  }
  return found;
}

// Each failure's first line, then the first failure in full.
inline std::string FailureReport(const std::vector<std::string>& failures, size_t points) {
  std::string report =
      std::to_string(failures.size()) + " of " + std::to_string(points) + " kill points failed:\n";
  for (const std::string& f : failures)
    report += "  " + f.substr(0, f.find('\n')) + "\n";
  if (!failures.empty()) report += "the first in full:\n" + failures.front();
  return report;
}

// `count` of the calls, spread evenly from the first to the last (all of them when count is 0
// or not smaller): the same choice on every run, for builds too slow to kill at each one.
inline std::vector<FileCall> EvenlySpread(const std::vector<FileCall>& calls, size_t count) {
  if (count == 0 || count >= calls.size()) return calls;
  std::vector<FileCall> chosen;
  for (size_t i = 0; i < count; ++i)
    chosen.push_back(calls[count == 1 ? 0 : i * (calls.size() - 1) / (count - 1)]);
  return chosen;
}

// For each call: a fresh copy of `fixture` is played with `gameArgs(dir)` and killed at the
// call, then `nextStart(dir)` says what is wrong with the next start ("" when nothing). Two
// workers at most, since the suite runs beside it. Returns one line per kill point that failed.
inline std::vector<std::string> KillAtEachCall(
    const std::vector<FileCall>& calls, const std::filesystem::path& fixture,
    const std::filesystem::path& root,
    const std::function<std::vector<std::string>(const std::filesystem::path&)>& gameArgs,
    const std::function<std::string(const std::filesystem::path&)>& nextStart) {
  std::atomic<size_t> next{0};
  std::mutex failuresMutex;
  std::vector<std::string> failures;
  auto worker = [&](int id) {
    const std::filesystem::path dir = root / ("run-" + std::to_string(id));
    for (size_t i = next++; i < calls.size(); i = next++) {
      const FileCall& call = calls[i];
      std::filesystem::remove_all(dir);
      std::filesystem::copy(fixture, dir);
      ProcessResult killed = RunGameKilledAt(call, gameArgs(dir), SaveFileNames(dir));
      std::string problem;
      if (killed.exitCode != 128 + SIGKILL) problem = " was not killed: " + killed.output;
      problem += nextStart(dir);
      if (problem.empty()) continue;
      std::lock_guard lock(failuresMutex);
      failures.push_back("kill at " + call.kind + " #" + std::to_string(call.ordinal) + " (" +
                         call.text + "):" + problem);
    }
  };
  std::vector<std::thread> threads;
  const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 2);
  for (int id = 0; id < workers; ++id)
    threads.emplace_back(worker, id);
  for (std::thread& t : threads)
    t.join();
  return failures;
}

}  // namespace acorn::testing
