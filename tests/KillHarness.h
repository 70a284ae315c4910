#pragma once

// Kills the game at each file-system call it makes on a chosen set of paths, to show that no
// cut leaves the saves in a state the next start can't recover from.
//
// A dry run under strace lists the calls (only those on `paths`: strace's -P also matches calls
// on descriptors opened from them); then each call is replayed with strace injecting SIGKILL at
// it. strace counts each system call kind on its own, so a call is named by its kind and its
// ordinal among the calls of that kind.

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace acorn::testing {

struct FileCall {
  std::string kind;  // the system call, e.g. "rename"
  int ordinal = 0;   // 1 for the first call of that kind
  std::string text;  // strace's line, for messages
};

// Runs a program with arguments (no shell); stdout and stderr are gathered together.
inline ProcessResult RunProgram(const std::vector<std::string>& args) {
  int pipeFds[2];
  ProcessResult result;
  if (pipe(pipeFds) != 0) return result;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], 1);
    dup2(pipeFds[1], 2);
    close(pipeFds[0]);
    close(pipeFds[1]);
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& a : copy)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  std::array<char, 4096> buffer;
  ssize_t n;
  while ((n = read(pipeFds[0], buffer.data(), buffer.size())) > 0)
    result.output.append(buffer.data(), n);
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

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
  std::map<std::string, int> seen;
  std::ifstream in(traceFile);
  std::string line;
  while (std::getline(in, line)) {
    // "PID name(args) = result", or "PID name(args <unfinished ...>" then "<... name resumed>".
    size_t at = line.find_first_not_of("0123456789 ");
    if (at == std::string::npos || line.compare(at, 4, "<...") == 0) continue;
    size_t paren = line.find('(', at);
    if (paren == std::string::npos) continue;
    std::string kind = line.substr(at, paren - at);
    if (kind.empty() || kind.find(' ') != std::string::npos) continue;
    calls.push_back({kind, ++seen[kind], line.substr(at)});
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

}  // namespace acorn::testing
