/*
 * Sends each line to stderr when echo is on, to the log file once OpenFile has succeeded, and to
 * the sinks in the order they were added.
 */
#include "platform/services/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace platform {

Log::~Log() {
  if (file_) std::fclose(file_);
}

bool Log::OpenFile(const std::string& folder, std::string* error) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  std::string path = folder + kFileName;
  // On a first run there is nothing to rename, and that failure is ignored.
  std::rename(path.c_str(), (path + ".1").c_str());
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  ::chmod(path.c_str(), 0600);
  return true;
}

void Log::Write(std::string_view line) {
  if (echo_) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (file_) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    // Flushed per line, so a crash of the game doesn't lose lines still in the buffer.
    std::fflush(file_);
  }
  // A sink must not add or remove sinks while it runs: this loop walks sinks_ itself.
  for (const Sink& s : sinks_)
    s.fn(line);
}

int Log::AddSink(std::function<void(std::string_view)> sink) {
  sinks_.push_back({nextSink_, std::move(sink)});
  return nextSink_++;
}

void Log::RemoveSink(int id) {
  std::erase_if(sinks_, [&](const Sink& s) { return s.id == id; });
}

}  // namespace platform
