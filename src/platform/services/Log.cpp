#include "platform/services/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/services/Files.h"

namespace platform {

Log::~Log() {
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

int Log::AddSink(std::function<void(std::string_view)> sink) {
  sinks_.push_back({nextSink_, std::move(sink)});
  return nextSink_++;
}

void Log::RemoveSink(int id) {
  std::erase_if(sinks_, [&](const Sink& s) { return s.id == id; });
}

}  // namespace platform
