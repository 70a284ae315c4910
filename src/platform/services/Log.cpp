#include "platform/services/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/services/Files.h"

namespace platform {

namespace {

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

// The previous run's log becomes ".1". Whatever lies under the name (a link, a pipe, a folder)
// is only renamed or removed, never opened or written through; the new log is a file of its
// own, made here.
bool Log::OpenFile(const std::string& folder, std::string* error) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  written_ = 0;
  const std::string path = folder + kFileName;
  if (EntryKindOf(path) != EntryKind::Missing) {
    if (Status moved = RenameFile(path, path + ".1"); !moved) {
      if (Status removed = RemoveFile(path); !removed) {
        if (error) *error = moved.error();
        return false;
      }
    }
  }
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  file_ = ::fdopen(fd, "w");
  if (!file_) {
    ::close(fd);
    if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

void Log::Write(std::string_view given) {
  // One call is one line: a control byte from anywhere (a line end, an escape sequence for the
  // terminal) is shown, never passed on.
  std::string cleaned;
  std::string_view line = given;
  if (std::any_of(given.begin(), given.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
    cleaned = given;
    for (char& c : cleaned) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    line = cleaned;
  }
  if (echo_) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (file_ && written_ < kMaxFileBytes) {
    written_ += line.size() + 1;
    if (written_ >= kMaxFileBytes) {
      static constexpr std::string_view kFull = "The log is full: nothing more is written to it";
      std::fwrite(kFull.data(), 1, kFull.size(), file_);
    } else {
      std::fwrite(line.data(), 1, line.size(), file_);
    }
    std::fputc('\n', file_);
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

int nextFailureWatch = 1;

}  // namespace

void Log::Failure(std::string_view line) {
  Write(line);
  for (const FailureWatch& w : FailureWatches())
    w.fn(line);
}

void Log::FailureEverywhere(std::string_view line) {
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

int Log::AddSink(std::function<void(std::string_view)> sink) {
  sinks_.push_back({nextSink_, std::move(sink)});
  return nextSink_++;
}

void Log::RemoveSink(int id) {
  std::erase_if(sinks_, [&](const Sink& s) { return s.id == id; });
}

}  // namespace platform
