#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "FailureWatch.h"

namespace acorn::testing {

// In a forked child: runs `args` (a name without a slash is looked up on PATH); never returns.
[[noreturn]] inline void ExecInChild(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

struct ProcessResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs a program with arguments (no shell: each argument is passed as it is; a name without a
// slash is looked up on PATH), with extra environment variables ("NAME=value"); stdout and
// stderr are gathered together.
inline ProcessResult RunProgram(const std::vector<std::string>& args,
                                const std::vector<std::string>& env = {}) {
  int pipeFds[2];
  ProcessResult result;
  if (pipe(pipeFds) != 0) return result;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], 1);
    dup2(pipeFds[1], 2);
    close(pipeFds[0]);
    close(pipeFds[1]);
    for (const std::string& e : env)
      putenv(const_cast<char*>(e.c_str()));
    ExecInChild(args);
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

// Runs the built game with arguments. Every fault the run survived reaches the failure watch
// of the running test, as if it had happened in this process.
inline ProcessResult RunGame(const std::vector<std::string>& args) {
  std::vector<std::string> all{ACORN_GAME_EXE};
  all.insert(all.end(), args.begin(), args.end());
  static int runs = 0;
  auto failures = std::filesystem::path(ACORN_BINARY_DIR) / "test-data" /
                  ("failures-" + std::to_string(getpid()) + "-" + std::to_string(++runs));
  std::filesystem::create_directories(failures.parent_path());
  std::filesystem::remove(failures);
  ProcessResult result = RunProgram(all, {"ACORN_FAILURE_FILE=" + failures.string()});
  std::ifstream in(failures);
  for (std::string line; std::getline(in, line);)
    RecordFailure(line);
  in.close();
  std::filesystem::remove(failures);
  return result;
}

// Starts the built game in the background with its output thrown away, for a test that kills it
// or runs a second one beside it; the child's pid, which the caller waits for.
inline pid_t LaunchGame(const std::vector<std::string>& args) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  int devnull = open("/dev/null", O_WRONLY);
  dup2(devnull, 1);
  dup2(devnull, 2);
  std::vector<std::string> all{ACORN_GAME_EXE};
  all.insert(all.end(), args.begin(), args.end());
  ExecInChild(std::move(all));
}

// Whether `path` appears while the game `pid` runs, within `limit`: a game that ended meanwhile
// is reaped, and its file counts if it left one.
inline bool WaitForFile(const std::filesystem::path& path, pid_t pid,
                        std::chrono::steady_clock::duration limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (std::filesystem::exists(path)) return true;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return std::filesystem::exists(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

inline std::string FreshDataDir(const std::string& name) {
  auto dir = std::filesystem::path(ACORN_BINARY_DIR) / "test-data" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

// Writes a play script into the folder; its path.
inline std::string WriteScript(const std::string& dir, const std::string& text,
                               const std::string& name = "play.script") {
  std::string path = dir + "/" + name;
  std::ofstream(path) << text;
  return path;
}

// The lines that play into the forest as a player does: the menu's play control, then the
// loading screen's resume control, each waited for at most the seconds given.
inline std::string IntoForestScript(int menuSeconds = 10, int loadingSeconds = 10) {
  return "wait-for WindowMenu.BackClose " + std::to_string(menuSeconds) +
         "\npress WindowMenu.BackClose\nwait-for WindowLoading.BackClose " +
         std::to_string(loadingSeconds) + "\npress WindowLoading.BackClose\n";
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace acorn::testing
