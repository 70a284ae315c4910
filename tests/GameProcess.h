#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace acorn::testing {

struct ProcessResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs a program with arguments (no shell: each argument is passed as it is; a name without a
// slash is looked up on PATH); stdout and stderr are gathered together.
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

// Runs the built game with arguments.
inline ProcessResult RunGame(const std::vector<std::string>& args) {
  std::vector<std::string> all{ACORN_GAME_EXE};
  all.insert(all.end(), args.begin(), args.end());
  return RunProgram(all);
}

inline std::string FreshDataDir(const std::string& name) {
  auto dir = std::filesystem::path(ACORN_BINARY_DIR) / "test-data" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace acorn::testing
