#include "core/SaveFileStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <utility>

#include "platform/serialization/Sha1.h"
#include "platform/services/Files.h"

namespace acorn {

namespace {

using platform::FileExists;

std::string Backup(const std::string& file) {
  return file + std::string(kBackupSuffix);
}

// The check file of the managers' file and of its backup.
std::string CheckOf(const std::string& file) {
  return file + std::string(kCheckSuffix);
}

std::span<const uint8_t> DigestBytes(const platform::Sha1Digest& digest) {
  return {digest.data(), digest.size()};
}

// The digest file must hold exactly the 20 digest bytes of the player file.
bool DigestMatches(std::span<const uint8_t> data, std::span<const uint8_t> check) {
  const platform::Sha1Digest digest = platform::Sha1(data);
  return check.size() == digest.size() && std::equal(digest.begin(), digest.end(), check.begin());
}

}  // namespace

struct SaveFileStore::PlayerPair {
  std::vector<uint8_t> bytes;
  PlayerManagerSaveData record;
};

SaveFileStore::SaveFileStore(std::string dataPath, SaveLogSink log)
    : dataPath_(std::move(dataPath)), log_(std::move(log)) {}

std::string SaveFileStore::PathOf(std::string_view fileName) const {
  return dataPath_ + std::string(fileName);
}

void SaveFileStore::Log(const std::string& line) const {
  if (log_) log_(line);
}

// --- the player ---

bool SaveFileStore::SavePlayer(const PlayerManagerSaveData& record, bool useCheckSum) {
  playerFailing_ = !SavePlayerNow(record, useCheckSum) && !holdPlayer_;
  return !playerFailing_ && !holdPlayer_;
}

bool SaveFileStore::SavePlayerNow(const PlayerManagerSaveData& record, bool useCheckSum) {
  if (holdPlayer_) {
    if (!heldLogged_)
      Log("Progress not saved in this run: " + Backup(PathOf(kPlayerFileName)) +
          " is the only good copy and waits to be restored at the next start");
    heldLogged_ = true;
    return false;
  }
  try {
    FinishInterruptedPlayerSave();
    BackUpPlayerPair(useCheckSum);
    return WritePlayerPair(PathOf(kPlayerFileName), PathOf(kCheckFileName),
                           EncodePlayerSave(record));
  } catch (const std::exception& e) {
    Log(e.what() + std::string(" PlayerManager SaveGame()"));
    return false;
  }
}

// Both files are written in full before either takes its place; the digest is of the bytes
// written, not of a read-back.
bool SaveFileStore::WritePlayerPair(const std::string& dataFile, const std::string& checkFile,
                                    const std::vector<uint8_t>& bytes) {
  return WritePair(dataFile, checkFile, bytes, " PlayerManager SaveGame()");
}

bool SaveFileStore::WritePair(const std::string& dataFile, const std::string& checkFile,
                              const std::vector<uint8_t>& bytes, const char* operation) {
  const platform::Sha1Digest digest = platform::Sha1(bytes);
  platform::Status s = platform::WriteTempFile(dataFile, bytes);
  if (s) s = platform::WriteTempFile(checkFile, DigestBytes(digest));
  if (!s) {
    platform::RemoveFile(platform::TempPathFor(dataFile));
    platform::RemoveFile(platform::TempPathFor(checkFile));
    Log(s.error() + operation);
    return false;
  }
  s = platform::CommitTempFile(dataFile);
  if (s) s = platform::CommitTempFile(checkFile);
  if (!s) Log(s.error() + operation);
  return s.ok();
}

// Only a good pair becomes the backup, and a backup that is not good is kept aside before
// anything is written under its name.
void SaveFileStore::BackUpPlayerPair(bool useCheckSum) {
  const std::string dataFile = PathOf(kPlayerFileName);
  const std::string checkFile = PathOf(kCheckFileName);
  if (platform::EntryKindOf(dataFile) != platform::EntryKind::File) return;
  auto pair = ReadPlayerPair(dataFile, checkFile, useCheckSum, false);
  if (!pair) return;
  const bool backupGood =
      ReadPlayerPair(Backup(dataFile), Backup(checkFile), useCheckSum, false).has_value();
  KeepBackupAsideUnlessGood({Backup(dataFile), Backup(checkFile)}, backupGood);
  WritePlayerPair(Backup(dataFile), Backup(checkFile), pair->bytes);
}

// A save cut off between its two renames leaves the new "data.dat" beside the old
// "check.dat", with the new digest still in its temporary file: that digest finishes it. The
// backup pair is written the same way and is finished the same way, so a cut while the backup
// is renewed never leaves a backup that fails its check.
void SaveFileStore::FinishInterruptedPlayerSave() {
  const std::string dataFile = PathOf(kPlayerFileName);
  const std::string checkFile = PathOf(kCheckFileName);
  FinishInterruptedPairSave(Backup(dataFile), Backup(checkFile));
  FinishInterruptedPairSave(dataFile, checkFile);
}

void SaveFileStore::FinishInterruptedPairSave(const std::string& dataFile,
                                              const std::string& checkFile) {
  const std::string dataTemp = platform::TempPathFor(dataFile);
  const std::string checkTemp = platform::TempPathFor(checkFile);
  if (FileExists(checkTemp) && !FileExists(dataTemp) &&
      platform::EntryKindOf(dataFile) == platform::EntryKind::File) {
    auto data = platform::ReadFile(dataFile, platform::kSaveFile);
    auto check = platform::ReadFile(checkTemp, platform::kCheckFile);
    if (data && check && DigestMatches(*data, *check)) {
      if (platform::CommitTempFile(checkFile)) {
        Log("Finished an interrupted save of " + checkFile);
        return;
      }
    }
  }
  platform::RemoveFile(dataTemp);
  platform::RemoveFile(checkTemp);
}

// Reads a pair; nullopt when it is damaged. Only the pair the game loads logs what it finds.
std::optional<SaveFileStore::PlayerPair> SaveFileStore::ReadPlayerPair(const std::string& dataFile,
                                                                       const std::string& checkFile,
                                                                       bool useCheckSum,
                                                                       bool isMainPair) {
  auto bytes = platform::ReadFile(dataFile, platform::kSaveFile);
  if (!bytes) {
    if (isMainPair) Log(bytes.error() + " PlayerManager LoadData()");
    return std::nullopt;
  }
  if (useCheckSum) {
    auto check = platform::ReadFile(checkFile, platform::kCheckFile);
    const bool good = check.ok() && DigestMatches(*bytes, *check);
    if (isMainPair) Log(good ? "Check sum OKAY" : "Check sum BAD");
    if (!good) return std::nullopt;
  }
  auto record = DecodePlayerSave(*bytes);
  if (!record) {
    if (isMainPair) Log(record.error() + " PlayerManager LoadData()");
    return std::nullopt;
  }
  return PlayerPair{std::move(*bytes), std::move(*record)};
}

PlayerSaveLoad SaveFileStore::LoadPlayer(bool useCheckSum) {
  try {
    return LoadPlayerPair(useCheckSum);
  } catch (const std::exception& e) {
    Log(e.what() + std::string(" PlayerManager LoadData()"));
    return {std::nullopt, SaveLoadOutcome::DAMAGED, {}};
  }
}

PlayerSaveLoad SaveFileStore::LoadPlayerPair(bool useCheckSum) {
  FinishInterruptedPlayerSave();
  const std::string dataFile = PathOf(kPlayerFileName);
  const platform::EntryKind kind = platform::EntryKindOf(dataFile);
  if (kind == platform::EntryKind::Missing &&
      platform::EntryKindOf(Backup(dataFile)) == platform::EntryKind::Missing) {
    return {};
  }
  if (kind == platform::EntryKind::Other) {
    Log(dataFile + " is not a plain file (a folder or a link): counted as damaged");
  }
  if (kind == platform::EntryKind::File) {
    auto pair = ReadPlayerPair(dataFile, PathOf(kCheckFileName), useCheckSum, true);
    if (pair) return {std::move(pair->record), SaveLoadOutcome::LOADED, {}};
  }
  return RecoverPlayer(useCheckSum);
}

// The main pair is damaged or missing. A good backup is written back under the main names
// first; the damaged pair is kept aside; the backup itself is only read.
PlayerSaveLoad SaveFileStore::RecoverPlayer(bool useCheckSum) {
  const std::string dataFile = PathOf(kPlayerFileName);
  const std::string checkFile = PathOf(kCheckFileName);
  PlayerSaveLoad result;
  auto backup = ReadPlayerPair(Backup(dataFile), Backup(checkFile), useCheckSum, false);
  if (!backup) {
    result.movedAside = MoveAside({dataFile, checkFile});
    for (std::string& aside : MoveAside({Backup(dataFile), Backup(checkFile)}))
      result.movedAside.push_back(std::move(aside));
    Log("No good backup of " + dataFile + ": a new game starts");
    result.outcome = SaveLoadOutcome::DAMAGED;
    return result;
  }
  const platform::Sha1Digest digest = platform::Sha1(backup->bytes);
  result.record = std::move(backup->record);
  if (!Restore({{dataFile, std::move(backup->bytes)}, {checkFile, {digest.begin(), digest.end()}}},
               &result.movedAside)) {
    holdPlayer_ = true;
    Log("Could not restore " + dataFile + " from " + Backup(dataFile) +
        ": playing from the backup, which stays as it is; nothing is saved in this run");
    result.outcome = SaveLoadOutcome::RESTORE_FAILED;
    return result;
  }
  Log("Save restored from " + Backup(dataFile));
  result.outcome = SaveLoadOutcome::RESTORED_BACKUP;
  return result;
}

void SaveFileStore::ClearPlayer() {
  for (std::string_view name : {kCheckFileName, kPlayerFileName}) {
    const std::string file = PathOf(name);
    platform::RemoveFile(file);
    platform::RemoveFile(Backup(file));
    platform::RemoveFile(platform::TempPathFor(file));
  }
}

// --- the managers and the play statistics ---

// What tells one check-guarded file with a backup from another: the managers' file and the
// statistics' go through the same reads, writes and recovery.
template <class Record>
struct CheckedFileKind {
  std::string_view name;
  const char* what;           // in the log: "the managers"
  const char* whenLost;       // said when no good copy is left
  const char* saveOperation;  // the source's operation, after a failure's message
  const char* loadOperation;
  std::vector<uint8_t> (*encode)(const Record&);
  platform::Result<Record> (*decode)(std::span<const uint8_t>);
  // Why a record that decodes can't be used, "" when it can.
  std::string (*refuse)(const std::string& file, const Record& record);
  // The managers start from an empty record, the statistics from none.
  bool emptyRecordWhenLost;
};

namespace {

// A record the game would have to ignore in part is as damaged as one that does not decode, so
// its good backup is used instead.
std::string SeasonRefusal(const std::string& file, const SaveManagerSaveDataClass& record) {
  const auto& season = record.seasonManagerData;
  if (!season) return {};
  for (SeasonManagerSeason value : {season->curSeason, season->nextSeason}) {
    const auto number = static_cast<int32_t>(value);
    if (number == 0 || number == 1) continue;
    return file + ": season value " + std::to_string(number) + " out of range";
  }
  return {};
}

std::string NoRefusal(const std::string&, const AnalyticsScriptAnalyticsData&) {
  return {};
}

const CheckedFileKind<SaveManagerSaveDataClass> kManagersKind{kManagersFileName,
                                                              "the managers",
                                                              "the managers start empty",
                                                              " SaveManager SaveData()",
                                                              " SaveManager LoadData()",
                                                              EncodeManagersSave,
                                                              DecodeManagersSave,
                                                              SeasonRefusal,
                                                              true};

const CheckedFileKind<AnalyticsScriptAnalyticsData> kAnalyticsKind{
    kAnalyticsFileName,
    "the play statistics",
    "the play statistics start again",
    " AnalyticsScript SendAnalytics()",
    " AnalyticsScript Start()",
    EncodeAnalyticsSave,
    DecodeAnalyticsSave,
    NoRefusal,
    false};

}  // namespace

template <class Record>
std::optional<Record> SaveFileStore::ReadChecked(const CheckedFileKind<Record>& kind,
                                                 const std::string& file, const std::string& check,
                                                 std::vector<uint8_t>* bytes) {
  auto read = platform::ReadFile(file, platform::kSaveFile);
  if (!read) {
    Log(read.error() + kind.loadOperation);
    return std::nullopt;
  }
  // A file with a check beside it must match it; one without is of an older game.
  if (platform::EntryKindOf(check) != platform::EntryKind::Missing) {
    auto digest = platform::ReadFile(check, platform::kCheckFile);
    if (!digest || !DigestMatches(*read, *digest)) {
      Log(file + " does not match its check file " + check + kind.loadOperation);
      return std::nullopt;
    }
  }
  auto record = kind.decode(*read);
  if (!record) {
    Log(file + ": " + record.error() + kind.loadOperation);
    return std::nullopt;
  }
  if (std::string why = kind.refuse(file, *record); !why.empty()) {
    Log(why + kind.loadOperation);
    return std::nullopt;
  }
  if (bytes) *bytes = std::move(*read);
  return std::move(*record);
}

// The file it replaces becomes the backup when it is good; a backup that is not good is kept
// aside before anything is written under its name.
template <class Record>
bool SaveFileStore::WriteChecked(const CheckedFileKind<Record>& kind, const Record& record,
                                 bool held) {
  const std::string file = PathOf(kind.name);
  if (held) {
    Log("Not saved in this run: " + Backup(file) + " waits to be restored" + kind.saveOperation);
    return false;
  }
  try {
    std::vector<uint8_t> current;
    if (platform::EntryKindOf(file) == platform::EntryKind::File &&
        ReadChecked(kind, file, CheckOf(file), &current)) {
      const bool backupGood =
          platform::EntryKindOf(Backup(file)) == platform::EntryKind::File &&
          ReadChecked(kind, Backup(file), Backup(CheckOf(file)), nullptr).has_value();
      KeepBackupAsideUnlessGood({Backup(file), Backup(CheckOf(file))}, backupGood);
      WritePair(Backup(file), Backup(CheckOf(file)), current, kind.saveOperation);
    }
    return WritePair(file, CheckOf(file), kind.encode(record), kind.saveOperation);
  } catch (const std::exception& e) {
    Log(e.what() + std::string(kind.saveOperation));
    return false;
  }
}

template <class Record>
SaveLoad<Record> SaveFileStore::LoadChecked(const CheckedFileKind<Record>& kind, bool* hold) {
  try {
    return LoadCheckedFile(kind, hold);
  } catch (const std::exception& e) {
    Log(e.what() + std::string(kind.loadOperation));
    SaveLoad<Record> result;
    if (kind.emptyRecordWhenLost) result.record = Record{};
    result.outcome = SaveLoadOutcome::DAMAGED;
    return result;
  }
}

template <class Record>
SaveLoad<Record> SaveFileStore::LoadCheckedFile(const CheckedFileKind<Record>& kind, bool* hold) {
  const std::string file = PathOf(kind.name);
  FinishInterruptedPairSave(Backup(file), Backup(CheckOf(file)));
  FinishInterruptedPairSave(file, CheckOf(file));
  const platform::EntryKind found = platform::EntryKindOf(file);
  const platform::EntryKind backupFound = platform::EntryKindOf(Backup(file));
  if (found == platform::EntryKind::Missing && backupFound == platform::EntryKind::Missing)
    return {};
  if (found == platform::EntryKind::Other) {
    Log(file + " is not a plain file (a folder or a link): counted as damaged");
  }
  if (found == platform::EntryKind::File) {
    if (auto record = ReadChecked(kind, file, CheckOf(file), nullptr)) {
      return {std::move(record), SaveLoadOutcome::LOADED, {}};
    }
  }
  SaveLoad<Record> result;
  std::vector<uint8_t> backupBytes;
  std::optional<Record> backup;
  if (backupFound == platform::EntryKind::File)
    backup = ReadChecked(kind, Backup(file), Backup(CheckOf(file)), &backupBytes);
  if (!backup) {
    result.movedAside = MoveAside({file, CheckOf(file)});
    for (std::string& aside : MoveAside({Backup(file), Backup(CheckOf(file))}))
      result.movedAside.push_back(std::move(aside));
    Log("No good backup of " + file + ": " + kind.whenLost);
    if (kind.emptyRecordWhenLost) result.record = Record{};
    result.outcome = SaveLoadOutcome::DAMAGED;
    return result;
  }
  result.record = std::move(backup);
  const platform::Sha1Digest digest = platform::Sha1(backupBytes);
  if (!Restore({{file, std::move(backupBytes)}, {CheckOf(file), {digest.begin(), digest.end()}}},
               &result.movedAside)) {
    *hold = true;
    Log("Could not restore " + file + " from " + Backup(file) +
        ": playing from the backup, which stays as it is; " + kind.what +
        " are not saved in this run");
    result.outcome = SaveLoadOutcome::RESTORE_FAILED;
    return result;
  }
  Log("Save restored from " + Backup(file));
  result.outcome = SaveLoadOutcome::RESTORED_BACKUP;
  return result;
}

bool SaveFileStore::SaveManagers(const SaveManagerSaveDataClass& record) {
  managersFailing_ = !WriteChecked(kManagersKind, record, holdManagers_) && !holdManagers_;
  return !managersFailing_ && !holdManagers_;
}

ManagersSaveLoad SaveFileStore::LoadManagers() {
  return LoadChecked(kManagersKind, &holdManagers_);
}

void SaveFileStore::ClearManagers() {
  const std::string file = PathOf(kManagersFileName);
  for (const std::string& name : {file, CheckOf(file), Backup(file), Backup(CheckOf(file))})
    platform::RemoveFile(name);
}

bool SaveFileStore::SaveAnalytics(const AnalyticsScriptAnalyticsData& record) {
  analyticsFailing_ = !WriteChecked(kAnalyticsKind, record, holdAnalytics_) && !holdAnalytics_;
  return !analyticsFailing_ && !holdAnalytics_;
}

AnalyticsSaveLoad SaveFileStore::LoadAnalytics() {
  return LoadChecked(kAnalyticsKind, &holdAnalytics_);
}

// A period sent is over: its backup goes too, so a damaged file of the next period never
// brings it back.
void SaveFileStore::DeleteAnalytics() {
  const std::string file = PathOf(kAnalyticsFileName);
  for (const std::string& name : {file, CheckOf(file), Backup(file), Backup(CheckOf(file))})
    platform::RemoveFile(name);
}

// --- restoring and damaged files ---

// Writes every file's new bytes under a temporary name and flushes them, keeps what the names
// hold aside (a second name, so the name stays filled), then renames each copy into place. A
// failure before the renames changes nothing; the renames go in the order of a normal save, so
// a cut between them is finished like one.
bool SaveFileStore::Restore(const std::vector<FileBytes>& files,
                            std::vector<std::string>* keptAside) {
  platform::Status s;
  for (const auto& [file, bytes] : files) {
    if (s) s = platform::WriteTempFile(file, bytes);
  }
  if (s) {
    std::vector<std::string> names;
    for (const auto& file : files)
      names.push_back(file.first);
    *keptAside = KeepAside(names);
    for (const auto& file : files) {
      if (s) s = platform::CommitTempFile(file.first);
    }
  }
  if (s) return true;
  Log(s.error());
  for (const auto& file : files)
    platform::RemoveFile(platform::TempPathFor(file.first));
  return false;
}

void SaveFileStore::KeepBackupAsideUnlessGood(const std::vector<std::string>& backups, bool good) {
  if (good) return;
  MoveAside(backups);
}

namespace {

// N of "NAME.damaged-N", or 0 when `entry` is no damaged copy of `file`.
int AsideNumber(std::string_view entry, std::string_view file) {
  const std::string prefix = std::string(file) + std::string(kDamagedSuffix);
  if (!entry.starts_with(prefix) || entry.size() == prefix.size()) return 0;
  int n = 0;
  for (char c : entry.substr(prefix.size())) {
    if (c < '0' || c > '9' || n > 100000000) return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    names.push_back(entry.path().filename().string());
  return names;
}

std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace

// One number for a whole group, past every copy kept so far, so the highest is the newest.
int SaveFileStore::NextAsideNumber(const std::vector<std::string>& files,
                                   const std::vector<std::string>& entries) const {
  int newest = 0;
  for (const std::string& entry : entries) {
    for (const std::string& file : files)
      newest = std::max(newest, AsideNumber(entry, FileName(file)));
  }
  return newest + 1;
}

// Moves the names that exist to NAME.damaged-N.
std::vector<std::string> SaveFileStore::MoveAside(const std::vector<std::string>& files) {
  const std::vector<std::string> entries = FolderEntries(dataPath_);
  const int n = NextAsideNumber(files, entries);
  std::vector<std::string> moved;
  for (const std::string& file : files) {
    if (platform::EntryKindOf(file) == platform::EntryKind::Missing) continue;
    const std::string aside = file + std::string(kDamagedSuffix) + std::to_string(n);
    if (auto s = platform::RenameFile(file, aside); !s) {
      Log(s.error());
      continue;
    }
    moved.push_back(aside);
    PruneAside(file, n, entries);
  }
  if (!moved.empty()) {
    platform::SyncFolderOf(moved.front());
    std::string line = "Damaged save moved aside:";
    for (const std::string& m : moved)
      line += " " + m;
    Log(line);
  }
  return moved;
}

// Like MoveAside, but a plain file or a link gets a second name and keeps its own, so the name
// is never empty; only what can't be linked (a folder) is moved.
std::vector<std::string> SaveFileStore::KeepAside(const std::vector<std::string>& files) {
  const std::vector<std::string> entries = FolderEntries(dataPath_);
  const int n = NextAsideNumber(files, entries);
  std::vector<std::string> kept;
  for (const std::string& file : files) {
    const platform::EntryKind kind = platform::EntryKindOf(file);
    if (kind == platform::EntryKind::Missing) continue;
    const std::string aside = file + std::string(kDamagedSuffix) + std::to_string(n);
    platform::Status s = platform::LinkFile(file, aside);
    if (!s) s = platform::RenameFile(file, aside);
    if (!s) {
      Log(s.error());
      continue;
    }
    kept.push_back(aside);
    PruneAside(file, n, entries);
  }
  if (!kept.empty()) {
    platform::SyncFolderOf(kept.front());
    std::string line = "Damaged save kept aside:";
    for (const std::string& k : kept)
      line += " " + k;
    Log(line);
  }
  return kept;
}

// Keeps the newest damaged copies of a name. Folders kept aside are left alone: they may hold
// anything, and only files and links are ours to remove.
void SaveFileStore::PruneAside(const std::string& file, int newest,
                               const std::vector<std::string>& entries) {
  const std::string name = FileName(file);
  for (const std::string& entry : entries) {
    const int n = AsideNumber(entry, name);
    if (n == 0 || n > newest - kKeptDamagedCopies) continue;
    const std::string path = PathOf(entry);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    platform::RemoveFile(path);
  }
}

}  // namespace acorn
