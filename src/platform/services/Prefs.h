#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "platform/services/FileWriter.h"
#include "platform/services/Files.h"

namespace platform {

// Integer preferences by string key, kept in "preferences" in the data folder. Every write goes
// through a temporary file and a rename, and the file it replaces is kept as "preferences.bak".
// A damaged file is logged and kept aside, and the backup (else the defaults) is used.
class Prefs {
 public:
  using LogFn = std::function<void(const std::string&)>;

  // Without a folder the store lives in memory only (tests).
  void Open(const std::string& dataFolderPath, LogFn log);
  // Where the writes go; without one (tests) each is made at once.
  void SetWriter(FileWriter* writer) { writer_ = writer; }

  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file when something changed since the last write: false when the write is known
  // to have failed (through a writer thread, what is known is the last write's outcome).
  bool Save();
  bool Dirty() const { return dirty_; }
  // The last write failed; the next Save tries again.
  bool Failing() const { return !reportedFailures_.empty(); }

  static constexpr const char* kFileName = "preferences";
  static constexpr const char* kBackupName = "preferences.bak";
  // Beside each of the two: "NAME.check", the SHA-1 of the file's bytes (which stay as they are).
  static std::string CheckPathFor(const std::string& path) { return path + ".check"; }
  // A file with more keys than this is damaged: each key costs a map node however short its
  // line.
  static constexpr size_t kMaxFileSize = kPreferencesFile.maxBytes;
  static constexpr size_t kMaxKeys = 1024;

  // The file format, public so tests can damage it on purpose.
  static std::string Serialize(const std::map<std::string, int, std::less<>>& values);
  static std::optional<std::map<std::string, int, std::less<>>> Parse(std::string_view text);

 private:
  std::optional<std::map<std::string, int, std::less<>>> LoadFile(const std::string& path,
                                                                  bool* damaged);
  void FinishInterruptedWrite(const std::string& path);
  void Written(const std::vector<std::string>& failures);
  void Report(const std::string& line) const {
    if (log_) log_(line);
  }
  void ReportFailure(const std::string& line);

  std::string folder_;
  LogFn log_;
  FileWriter* writer_ = nullptr;
  std::map<std::string, int, std::less<>> values_;
  bool dirty_ = false;
  std::set<std::string> reportedFailures_;
};

}  // namespace platform
