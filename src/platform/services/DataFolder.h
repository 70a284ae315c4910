#pragma once

#include <optional>
#include <string>

namespace platform {

// The one folder the game writes to. The path ends with a separator so that
// "path + file name" — the rule the save files use — lands inside it.
struct DataFolder {
  std::string path;

  // --data-dir wins; else $XDG_DATA_HOME/acorn-hollow/, else ~/.local/share/acorn-hollow/.
  static std::optional<DataFolder> Resolve(const std::string& overrideDir, std::string* error);
  // Creates the folder (and missing parents) with user-only permissions.
  bool Ensure(std::string* error) const;
  // Whether a file can be created in the folder now (tried, not guessed from permissions:
  // root passes every permission check but not a read-only disk).
  bool Writable() const;
  // The path names something that is not a folder (a file): a mistake of the command line.
  bool IsNotAFolder() const;
  std::string File(const std::string& name) const { return path + name; }
};

// An advisory lock on the data folder, held as long as the object lives: one game per folder.
// The lock is on the folder itself, so taking it (or failing to) creates nothing there, and
// the system lets go of it when the process ends however it ends: a game that crashed never
// holds a folder.
class DataFolderLock {
 public:
  enum class Outcome { Held, Busy, Failed };
  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  Outcome Take(const std::string& folder, std::string* error);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform
