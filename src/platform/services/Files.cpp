#include "platform/services/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/services/BrowserStorage.h"

namespace platform {

namespace {

std::string ErrnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void SyncFolder(const std::string& folder) {
  // The last step of every durable write: in the browser the write is kept once its commit to
  // the browser's storage returns.
  BrowserStorage::MarkWritten();
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

#ifdef __EMSCRIPTEN__
// The browser's file system has neither renameat2 nor link() (EMLINK). One game runs per
// browser profile (the page holds a lock), so nothing else can take the name between the
// check and the rename.
int RenameNoReplace(const char* from, const char* to) {
  struct stat st {};
  if (::lstat(to, &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return std::rename(from, to);
}
#else
int RenameNoReplace(const char* from, const char* to) {
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}
#endif

}  // namespace

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DeleteFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0;
}

std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) {
    SetError(error, ErrnoText("cannot open", path));
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, ErrnoText("cannot read", path));
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
  std::string temp = path + ".tmp-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    // The failed name is random: the message names the file it was for, so it reads the same
    // at every try.
    SetError(error, ErrnoText("cannot create a temporary file for", path));
    return false;
  }
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  if (!ok) SetError(error, ErrnoText("cannot write", temp));
  if (::close(fd) != 0 && ok) {
    ok = false;
    SetError(error, ErrnoText("cannot close", temp));
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    SetError(error, ErrnoText("cannot rename over", path));
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(FolderOf(path));
  return true;
}

bool WriteFileAtomic(const std::string& path, const std::string& text, std::string* error) {
  return WriteFileAtomic(
      path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
      error);
}

bool CopyFileAtomic(const std::string& source, const std::string& target, std::string* error) {
  auto bytes = ReadFile(source, error);
  if (!bytes) return false;
  return WriteFileAtomic(target, *bytes, error);
}

namespace {

// N of "path.label-N" for `entry` (a name in the same folder), 0 when it is none.
int AsideNumber(const std::string& entry, const std::string& prefix) {
  if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) return 0;
  int n = 0;
  for (size_t i = prefix.size(); i < entry.size(); ++i) {
    if (entry[i] < '0' || entry[i] > '9' || n > 100000000) return 0;
    n = n * 10 + (entry[i] - '0');
  }
  return n;
}

}  // namespace

std::optional<std::string> MoveAsideNumbered(const std::string& path, const std::string& label,
                                             int keepNewest) {
  const std::string folder = FolderOf(path);
  const std::string prefix = path.substr(path.find_last_of('/') + 1) + "." + label + "-";
  auto numbers = [&] {
    std::vector<int> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      if (int n = AsideNumber(entry.path().filename().string(), prefix)) found.push_back(n);
    }
    return found;
  };
  std::vector<int> taken = numbers();
  int n = taken.empty() ? 1 : *std::max_element(taken.begin(), taken.end()) + 1;
  for (;; ++n) {
    if (n >= 100000000) return std::nullopt;
    std::string target = path + "." + label + "-" + std::to_string(n);
    // link + unlink refuses to replace an existing target, unlike rename.
    if (::link(path.c_str(), target.c_str()) == 0) {
      ::unlink(path.c_str());
      break;
    }
    if (errno == EEXIST) continue;
    if (errno != EPERM && errno != EMLINK) return std::nullopt;
    // A folder can't have a second name (nor anything in the browser): it is renamed, still
    // never over an existing name.
    if (RenameNoReplace(path.c_str(), target.c_str()) == 0) break;
    if (errno == EEXIST) continue;
    return std::nullopt;
  }
  // Only the newest copies stay; the highest numbers are the newest.
  for (int old : numbers()) {
    if (old > n - keepNewest) continue;
    const std::string name = folder + prefix + std::to_string(old);
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(name.c_str());
  }
  SyncFolder(folder);
  return path + "." + label + "-" + std::to_string(n);
}

void RemoveStrayTemporaries(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string prefix = path.substr(path.find_last_of('/') + 1) + ".tmp-";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // mkstemp's six characters after the prefix, on a plain file only.
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (entry.is_symlink(ec) || !entry.is_regular_file(ec)) continue;
    ::unlink(entry.path().c_str());
  }
}

std::vector<std::string> ListFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform
