#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The game's debug log: one line per call, to stderr and to "acorn-hollow.log" in the data
// folder. The file of the previous run is kept as "acorn-hollow.log.1".
class Log {
 public:
  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  bool OpenFile(const std::string& dataFolderPath, std::string* error = nullptr);
  void SetEchoToStderr(bool echo) { echo_ = echo; }
  void Write(std::string_view line);
  // A line that reports a fault the game survived: a component or routine that threw, a check
  // that did not hold. Written as any line, and also handed to every failure watch of the
  // process, so a test learns of a fault it would otherwise never see.
  void Failure(std::string_view line);
  // Extra receivers of every line (tests, the on-screen console).
  int AddSink(std::function<void(std::string_view)> sink);
  void RemoveSink(int id);

  // For code with no world at hand (constant tables): the failure line goes to every log of the
  // process, or to stderr when there is none.
  static void FailureEverywhere(std::string_view line);
  // Receivers of the failure lines of every log of the process (the test suite's watch).
  static int AddFailureWatch(std::function<void(std::string_view)> watch);
  static void RemoveFailureWatch(int id);
  // A watch that appends each failure line to the file; its id.
  static int AddFailureFile(const std::string& path);

  static constexpr const char* kFileName = "acorn-hollow.log";

 private:
  std::FILE* file_ = nullptr;
  bool echo_ = false;
  struct Sink {
    int id;
    std::function<void(std::string_view)> fn;
  };
  std::vector<Sink> sinks_;
  int nextSink_ = 1;
};

}  // namespace platform
