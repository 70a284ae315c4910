/*
 * Sends each line to stderr when echo is on, to the open file and to the log's own sinks. Failure
 * lines also go to watches shared by the whole process, and a list of the live logs lets code
 * without a Log reach them all.
 */
#include "platform/services/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace platform {

namespace {

// Built on first use, inside the Log constructor at the latest, so even a static Log finds the
// list alive in its destructor.
std::vector<Log*>& LiveLogs() {
  static std::vector<Log*> logs;
  return logs;
}

}  // namespace

Log::Log() {
  LiveLogs().push_back(this);
}

Log::~Log() {
  std::erase(LiveLogs(), this);
  if (file_) std::fclose(file_);
}

bool Log::OpenFile(const std::string& folder, std::string* error) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  std::string path = folder + kFileName;
  // The result is ignored because a first run has no file to rename. An older ".1" is replaced.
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
    // Flushed at every line, so the lines before a crash of the game are already out of its
    // buffer.
    std::fflush(file_);
  }
  for (const Sink& s : sinks_)
    s.fn(line);
}

namespace {

struct FailureWatch {
  int id;
  std::function<void(std::string_view)> fn;
};

std::vector<FailureWatch>& FailureWatches() {
  static std::vector<FailureWatch> watches;
  return watches;
}

// Ids are not reused after a removal, so an old id can't remove a newer watch.
int nextFailureWatch = 1;

}  // namespace

void Log::Failure(std::string_view line) {
  Write(line);
  for (const FailureWatch& w : FailureWatches())
    w.fn(line);
}

void Log::FailureEverywhere(std::string_view line) {
  // With no log to run Failure, the watches are called from here. Otherwise each log calls them,
  // so two logs give a watch the line twice.
  if (LiveLogs().empty()) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
    for (const FailureWatch& w : FailureWatches())
      w.fn(line);
    return;
  }
  for (Log* log : LiveLogs())
    log->Failure(line);
}

int Log::AddFailureWatch(std::function<void(std::string_view)> watch) {
  FailureWatches().push_back({nextFailureWatch, std::move(watch)});
  return nextFailureWatch++;
}

int Log::AddFailureFile(const std::string& path) {
  // Opened and closed for each line, so no handle stays open between failures; when the open
  // fails, the line is skipped.
  return AddFailureWatch([path](std::string_view line) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return;
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
    std::fclose(f);
  });
}

void Log::RemoveFailureWatch(int id) {
  std::erase_if(FailureWatches(), [&](const FailureWatch& w) { return w.id == id; });
}

// A sink must not add or remove sinks while it is being called, because Write is walking this
// vector.
int Log::AddSink(std::function<void(std::string_view)> sink) {
  sinks_.push_back({nextSink_, std::move(sink)});
  return nextSink_++;
}

void Log::RemoveSink(int id) {
  std::erase_if(sinks_, [&](const Sink& s) { return s.id == id; });
}

}  // namespace platform
