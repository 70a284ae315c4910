#include "platform/services/Prefs.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "platform/serialization/Sha1.h"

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
    else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      out += hex[static_cast<unsigned char>(c) >> 4];
      out += hex[c & 15];
    } else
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
      case 'x': {
        if (i + 2 >= text.size()) return std::nullopt;
        int value = 0;
        for (size_t k = i + 1; k <= i + 2; ++k) {
          const char h = text[k];
          const int digit = h >= '0' && h <= '9'   ? h - '0'
                            : h >= 'a' && h <= 'f' ? h - 'a' + 10
                                                   : -1;
          if (digit < 0) return std::nullopt;
          value = value * 16 + digit;
        }
        out += static_cast<char>(value);
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return out;
}

std::string_view AsText(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The check file holds exactly the 20 digest bytes of the file it checks.
bool DigestMatches(std::span<const uint8_t> data, std::span<const uint8_t> check) {
  const Sha1Digest digest = Sha1(data);
  return check.size() == digest.size() && std::equal(digest.begin(), digest.end(), check.begin());
}

// The whole text must be the number: "12x", an empty text or a value too large for T fails.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// One entry, volume = 7, gives the header, then 7, a tab and volume, then "end 1". The map is
// sorted, so equal values give equal bytes.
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
    const std::string_view escaped = line.substr(tab + 1);
    // The writer escapes every control byte it writes: a raw one (a NUL) is damage.
    if (std::any_of(escaped.begin(), escaped.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
      return std::nullopt;
    auto key = UnescapeKey(escaped);
    if (!key) return std::nullopt;
    values[std::move(*key)] = value;
    if (values.size() > kMaxKeys) return std::nullopt;
  }
  return std::nullopt;  // cut off before the end mark
}

// Only a plain file of a sensible size is read: a folder, a link (followed or not), a pipe or a
// huge file under the name is as damaged as a file that doesn't parse, so it is kept aside too.
// A write cut off between its two renames leaves the new file beside the old check, with the
// new check still under its temporary name: that check finishes it. Any other temporary is
// what a kill left of a write that never took place.
void Prefs::FinishInterruptedWrite(const std::string& path) {
  const std::string check = CheckPathFor(path);
  if (FileExists(TempPathFor(check)) && !FileExists(TempPathFor(path)) && FileExists(path)) {
    auto bytes = ReadFile(path, kPreferencesFile);
    auto digest = ReadFile(TempPathFor(check), kCheckFile);
    if (bytes && digest && DigestMatches(*bytes, *digest) && CommitTempFile(check)) return;
  }
  RemoveFile(TempPathFor(path));
  RemoveFile(TempPathFor(check));
}

// A file with a check beside it must match it: a flipped bit in a value (money, a skin owned)
// reads as well as the true one. A file without a check is of an older game and is taken as it
// parses; its next write adds the check.
std::optional<std::map<std::string, int, std::less<>>> Prefs::LoadFile(const std::string& path,
                                                                       bool* damaged) {
  *damaged = false;
  FinishInterruptedWrite(path);
  const std::string check = CheckPathFor(path);
  if (EntryKindOf(path) == EntryKind::Missing) {
    if (EntryKindOf(check) != EntryKind::Missing) RemoveFile(check);
    return std::nullopt;
  }
  std::string error;
  if (auto bytes = ReadFile(path, kPreferencesFile); !bytes) {
    error = bytes.error();
  } else if (EntryKindOf(check) != EntryKind::Missing && !ReadFile(check, kCheckFile).ok()) {
    error = "its check file " + check + " does not read";
  } else if (auto digest = ReadFile(check, kCheckFile); digest && !DigestMatches(*bytes, *digest)) {
    error = "it does not match its check file " + check;
  } else if (auto parsed = Parse(AsText(*bytes))) {
    return parsed;
  } else {
    error = "not a valid preferences file";
  }
  *damaged = true;
  auto aside = MoveAsideNumbered(path, "damaged");
  if (EntryKindOf(check) != EntryKind::Missing) MoveAsideNumbered(check, "damaged");
  Report("Preferences " + path + " damaged (" + error + "), kept aside as " +
         (aside ? *aside : std::string("(could not move it)")));
  return std::nullopt;
}

namespace {

// The file, then its check: both written in full before either takes its place.
Status WriteChecked(const std::string& path, std::span<const uint8_t> bytes) {
  const Sha1Digest digest = Sha1(bytes);
  const std::string check = Prefs::CheckPathFor(path);
  Status s = WriteTempFile(path, bytes);
  if (s) s = WriteTempFile(check, std::span<const uint8_t>(digest.data(), digest.size()));
  if (s) s = CommitTempFile(path);
  if (s) s = CommitTempFile(check);
  if (!s) {
    RemoveFile(TempPathFor(path));
    RemoveFile(TempPathFor(check));
  }
  return s;
}

// The writer thread's part of a save: the file it replaces becomes the backup, then the new text
// goes under the name. The lines of what failed.
std::vector<std::string> WriteFiles(const std::string& folder, const std::string& text) {
  std::vector<std::string> failures;
  const std::string path = folder + Prefs::kFileName;
  if (FileExists(path)) {
    // Only a file that still parses becomes the backup; a damaged one must not replace it.
    auto bytes = ReadFile(path, kPreferencesFile);
    auto digest = ReadFile(Prefs::CheckPathFor(path), kCheckFile);
    const bool checked = bytes && (!digest || DigestMatches(*bytes, *digest));
    if (checked && Prefs::Parse(AsText(*bytes))) {
      if (Status s = WriteChecked(folder + Prefs::kBackupName, *bytes); !s)
        failures.push_back("Preferences backup failed: " + s.error());
    }
  }
  if (Status s = WriteChecked(
          path,
          std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
      !s)
    failures.push_back("Preferences not saved: " + s.error());
  return failures;
}

}  // namespace

void Prefs::Open(const std::string& folder, LogFn log) {
  folder_ = folder;
  log_ = std::move(log);
  values_.clear();
  dirty_ = false;
  if (folder_.empty()) return;
  for (const std::string name : {kFileName, kBackupName})
    RemoveStrayTemporaries(folder_ + name);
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
  // Setting the value already held leaves dirty_ alone, so it causes no write.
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
  dirty_ = false;
  auto failures = std::make_shared<std::vector<std::string>>();
  FileWriter::Job job = [folder = folder_, text = Serialize(values_), failures] {
    *failures = WriteFiles(folder, text);
  };
  FileWriter::Done done = [this, failures] { Written(*failures); };
  if (writer_) {
    writer_->Submit(folder_ + kFileName, std::move(job), std::move(done));
  } else {
    job();
    done();
  }
  return !Failing();
}

// A write counts once it is on the disk; one that failed leaves the changes to write again.
void Prefs::Written(const std::vector<std::string>& failures) {
  for (const std::string& line : failures)
    ReportFailure(line);
  if (failures.empty()) {
    reportedFailures_.clear();  // a failure after this one is news again
    return;
  }
  dirty_ = true;
}

// The store retries every second while it has changes: each kind of failure is logged once.
void Prefs::ReportFailure(const std::string& line) {
  // The whole line is the key, so the same step failing for another reason is still logged.
  if (!reportedFailures_.insert(line).second) return;
  Report(line + " (logged once; retried while the game runs)");
}

}  // namespace platform
