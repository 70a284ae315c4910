/*
 * Chooses the data folder's path, creates it, tests it and locks it against a second running game.
 * Resolve only builds the path and touches no disk; Ensure makes the folders, and the lock needs
 * the folder to exist because it is taken on the folder itself.
 */
#include "platform/services/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

std::string WithSeparator(std::string p) {
  if (p.empty() || p.back() != '/') p.push_back('/');
  return p;
}

}  // namespace

std::optional<DataFolder> DataFolder::Resolve(const std::string& overrideDir, std::string* error) {
  if (!overrideDir.empty()) return DataFolder{WithSeparator(overrideDir)};
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative path counts as unset here and falls through to HOME.
  if (xdg && xdg[0] == '/') return DataFolder{WithSeparator(std::string(xdg)) + "acorn-hollow/"};
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') {
    return DataFolder{WithSeparator(std::string(home)) + ".local/share/acorn-hollow/"};
  }
  if (error) *error = "no data folder: neither XDG_DATA_HOME nor HOME is set";
  return std::nullopt;
}

// Each slash after the first character ends one folder to make: "/a/b/" makes "/a", then "/a/b".
// The last one is recognised by the trailing slash, so the path must end in one.
bool DataFolder::Ensure(std::string* error) const {
  // Parents are made like mkdir -p; only the game's own folder is made private.
  for (size_t i = 1; i < path.size(); ++i) {
    if (path[i] != '/') continue;
    std::string part = path.substr(0, i);
    bool last = i + 1 == path.size();
    if (::mkdir(part.c_str(), last ? 0700 : 0755) != 0 && errno != EEXIST) {
      if (error) *error = "cannot create " + part + ": " + std::strerror(errno);
      return false;
    }
  }
  struct stat st {};
  // EEXIST also comes back when a plain file has the name, so the result is checked here.
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    if (error) *error = "data folder " + path + " is not a folder";
    return false;
  }
  return true;
}

bool DataFolder::Writable() const {
  // An unnamed file leaves nothing behind, even when the game is killed here.
  const int fd = ::open(path.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  // These errors can mean that O_TMPFILE is not supported, so the permission check decides
  // instead; any other error is a real refusal.
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
  return ::access(path.c_str(), W_OK) == 0;
}

bool DataFolder::IsNotAFolder() const {
  // With a trailing slash, stat fails on a plain file instead of describing it, so the slashes go
  // first. A missing path gives false.
  std::string bare = path;
  while (bare.size() > 1 && bare.back() == '/')
    bare.pop_back();
  struct stat st {};
  return ::stat(bare.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

DataFolderLock::Outcome DataFolderLock::Take(const std::string& folder, std::string* error) {
  if (fd_ >= 0) return Outcome::Held;
  // The lock belongs to this open descriptor and ends when it closes, even after a crash, so no
  // stale lock file can remain. O_CLOEXEC keeps programs started by the game from holding it on.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = "cannot open " + folder + ": " + std::strerror(errno);
    return Outcome::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // LOCK_NB makes flock return at once, and EWOULDBLOCK then means someone else holds the lock.
    const bool busy = errno == EWOULDBLOCK;
    if (error)
      *error = busy ? "another game is already running on the data folder " + folder
                    : "cannot lock " + folder + ": " + std::strerror(errno);
    ::close(fd);
    return busy ? Outcome::Busy : Outcome::Failed;
  }
  fd_ = fd;
  return Outcome::Held;
}

}  // namespace platform
