#include "platform/services/Prefs.h"

#include <charconv>

#include "platform/services/Files.h"

namespace platform {

namespace {

constexpr std::string_view kHeader = "acorn-hollow preferences 1";

std::string EscapeKey(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

std::optional<std::string> UnescapeKey(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

std::string_view AsText(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

template <class T>
bool ParseNumber(std::string_view text, T& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string Prefs::Serialize(const std::map<std::string, int, std::less<>>& values) {
  std::string out(kHeader);
  out += '\n';
  for (const auto& [key, value] : values) {
    out += std::to_string(value);
    out += '\t';
    out += EscapeKey(key);
    out += '\n';
  }
  out += "end " + std::to_string(values.size()) + "\n";
  return out;
}

// Lines are read in place, so a file costs its keys and no copy of itself.
std::optional<std::map<std::string, int, std::less<>>> Prefs::Parse(std::string_view text) {
  std::map<std::string, int, std::less<>> values;
  auto nextLine = [&text](std::string_view& line) {
    if (text.empty()) return false;
    const size_t end = text.find('\n');
    line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return true;
  };
  std::string_view line;
  if (!nextLine(line) || line != kHeader) return std::nullopt;
  while (nextLine(line)) {
    if (line.starts_with("end ")) {
      size_t count = 0;
      if (!ParseNumber(line.substr(4), count) || count != values.size()) return std::nullopt;
      if (!text.empty()) return std::nullopt;  // bytes after the end mark
      return values;
    }
    auto tab = line.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    int value = 0;
    if (!ParseNumber(line.substr(0, tab), value)) return std::nullopt;
    auto key = UnescapeKey(line.substr(tab + 1));
    if (!key) return std::nullopt;
    values[std::move(*key)] = value;
    if (values.size() > kMaxKeys) return std::nullopt;
  }
  return std::nullopt;  // cut off before the end mark
}

// Only a plain file of a sensible size is read: a folder, a link (followed or not), a pipe or a
// huge file under the name is as damaged as a file that doesn't parse, so it is kept aside too.
std::optional<std::map<std::string, int, std::less<>>> Prefs::LoadFile(const std::string& path,
                                                                       bool* damaged) {
  *damaged = false;
  if (EntryKindOf(path) == EntryKind::Missing) return std::nullopt;
  std::string error;
  if (auto bytes = ReadFile(path, kPreferencesFile); !bytes) {
    error = bytes.error();
  } else if (auto parsed = Parse(AsText(*bytes))) {
    return parsed;
  } else {
    error = "not a valid preferences file";
  }
  *damaged = true;
  auto aside = MoveAsideNumbered(path, "damaged");
  Report("Preferences " + path + " damaged (" + error + "), kept aside as " +
         (aside ? *aside : std::string("(could not move it)")));
  return std::nullopt;
}

void Prefs::Open(const std::string& folder, LogFn log) {
  folder_ = folder;
  log_ = std::move(log);
  values_.clear();
  dirty_ = false;
  if (folder_.empty()) return;
  for (const std::string name : {kFileName, kBackupName}) {
    RemoveStrayTemporaries(folder_ + name);
    RemoveFile(TempPathFor(folder_ + name));
  }
  bool damaged = false;
  if (auto main = LoadFile(folder_ + kFileName, &damaged)) {
    values_ = std::move(*main);
    return;
  }
  bool backupDamaged = false;
  if (auto backup = LoadFile(folder_ + kBackupName, &backupDamaged)) {
    values_ = std::move(*backup);
    if (damaged) Report("Preferences restored from " + folder_ + kBackupName);
    dirty_ = true;  // rewrite the main file from the backup
    Save();
    return;
  }
  if (damaged) Report("Preferences reset to defaults");
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Prefs::SetInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_[std::string(key)] = value;
  dirty_ = true;
}

bool Prefs::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void Prefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Prefs::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool Prefs::Save() {
  if (!dirty_ || folder_.empty()) return true;
  const std::string path = folder_ + kFileName;
  if (FileExists(path)) {
    // Only a file that still parses becomes the backup; a damaged one must not replace it.
    auto bytes = ReadFile(path, kPreferencesFile);
    if (bytes && Parse(AsText(*bytes))) {
      if (Status s = WriteFileDurably(folder_ + kBackupName, *bytes); !s)
        ReportFailure("Preferences backup failed: " + s.error());
    }
  }
  if (Status s = WriteFileDurably(path, Serialize(values_)); !s) {
    ReportFailure("Preferences not saved: " + s.error());
    return false;
  }
  reportedFailures_.clear();  // a failure after this one is news again
  dirty_ = false;
  return true;
}

// The store retries every second while it has changes: each kind of failure is logged once.
void Prefs::ReportFailure(const std::string& line) {
  if (!reportedFailures_.insert(line).second) return;
  Report(line + " (logged once; retried while the game runs)");
}

}  // namespace platform
