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

}  // namespace platform
