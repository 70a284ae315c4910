#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace acorn::testing {

// A fresh folder under the system's temporary directory, removed with everything in it when
// the test's scope ends (also when an assertion returns early), so runs leave nothing behind.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name,
                      const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
    std::string pattern = (base / ("acorn-" + name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    // A test may have left the folder read-only or swapped it for something else.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Memory rather than the disk, where the machine has it: for tests that flush files to the
  // disk thousands of times and test what is in them, not the disk.
  static std::filesystem::path InMemory() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
      return "/dev/shm";
    return std::filesystem::temp_directory_path();
  }

  const std::string& path() const { return path_; }
  // The path with a trailing slash, as the game's data-folder calls take it.
  std::string dir() const { return path_ + "/"; }

 private:
  std::string path_;
};

}  // namespace acorn::testing
