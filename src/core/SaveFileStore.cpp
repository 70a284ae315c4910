#include "core/SaveFileStore.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/serialization/DurableFile.h"
#include "platform/serialization/Sha1.h"

namespace acorn {

namespace {

using platform::FileExists;

std::string Backup(const std::string& file) {
  return file + std::string(kBackupSuffix);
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
  const platform::Sha1Digest digest = platform::Sha1(bytes);
  platform::Status s = platform::WriteTempFile(dataFile, bytes);
  if (s) s = platform::WriteTempFile(checkFile, DigestBytes(digest));
  if (!s) {
    platform::RemoveFile(platform::TempPathFor(dataFile));
    platform::RemoveFile(platform::TempPathFor(checkFile));
    Log(s.error() + " PlayerManager SaveGame()");
    return false;
  }
  s = platform::CommitTempFile(dataFile);
  if (s) s = platform::CommitTempFile(checkFile);
  if (!s) Log(s.error() + " PlayerManager SaveGame()");
  return s.ok();
}

void SaveFileStore::BackUpPlayerPair(bool useCheckSum) {
  const std::string dataFile = PathOf(kPlayerFileName);
  if (!FileExists(dataFile)) return;
  auto pair = ReadPlayerPair(dataFile, PathOf(kCheckFileName), useCheckSum, false);
  if (!pair) return;  // a damaged pair never replaces a good backup
  WritePlayerPair(Backup(dataFile), Backup(PathOf(kCheckFileName)), pair->bytes);
}

// A save cut off between its two renames leaves the new "data.dat" beside the old
// "check.dat", with the new digest still in its temporary file: that digest finishes it.
void SaveFileStore::FinishInterruptedPlayerSave() {
  const std::string dataFile = PathOf(kPlayerFileName);
  const std::string checkFile = PathOf(kCheckFileName);
  const std::string dataTemp = platform::TempPathFor(dataFile);
  const std::string checkTemp = platform::TempPathFor(checkFile);
  if (FileExists(checkTemp) && !FileExists(dataTemp) && FileExists(dataFile)) {
    auto data = platform::ReadFileBytes(dataFile);
    auto check = platform::ReadFileBytes(checkTemp);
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
  auto bytes = platform::ReadFileBytes(dataFile);
  if (!bytes) {
    if (isMainPair) Log(bytes.error() + " PlayerManager LoadData()");
    return std::nullopt;
  }
  if (useCheckSum) {
    auto check = platform::ReadFileBytes(checkFile);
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
  if (!FileExists(dataFile)) return {};
  auto pair = ReadPlayerPair(dataFile, PathOf(kCheckFileName), useCheckSum, true);
  if (pair) return {std::move(pair->record), SaveLoadOutcome::LOADED, {}};
  return RecoverPlayer(useCheckSum);
}

PlayerSaveLoad SaveFileStore::RecoverPlayer(bool useCheckSum) {
  const std::string dataFile = PathOf(kPlayerFileName);
  const std::string checkFile = PathOf(kCheckFileName);
  PlayerSaveLoad result;
  result.movedAside = MoveAside({dataFile, checkFile});
  auto backup = ReadPlayerPair(Backup(dataFile), Backup(checkFile), useCheckSum, false);
  if (backup && WritePlayerPair(dataFile, checkFile, backup->bytes)) {
    Log("Save restored from " + Backup(dataFile));
    result.record = std::move(backup->record);
    result.outcome = SaveLoadOutcome::RESTORED_BACKUP;
    return result;
  }
  Log("No good backup of " + dataFile + ": a new game starts");
  result.outcome = SaveLoadOutcome::DAMAGED;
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

// --- the managers ---

std::optional<SaveManagerSaveDataClass> SaveFileStore::ReadManagers(const std::string& file,
                                                                    std::vector<uint8_t>* bytes) {
  auto read = platform::ReadFileBytes(file);
  if (!read) {
    Log(read.error() + " SaveManager LoadData()");
    return std::nullopt;
  }
  auto record = DecodeManagersSave(*read);
  if (!record) {
    Log(record.error() + " SaveManager LoadData()");
    return std::nullopt;
  }
  if (bytes) *bytes = std::move(*read);
  return std::move(*record);
}

bool SaveFileStore::SaveManagers(const SaveManagerSaveDataClass& record) {
  try {
    return WriteManagers(record);
  } catch (const std::exception& e) {
    Log(e.what() + std::string(" SaveManager SaveData()"));
    return false;
  }
}

bool SaveFileStore::WriteManagers(const SaveManagerSaveDataClass& record) {
  const std::string file = PathOf(kManagersFileName);
  std::vector<uint8_t> current;
  if (FileExists(file) && ReadManagers(file, &current)) {
    if (auto s = platform::WriteFileDurably(Backup(file), current); !s) {
      Log(s.error() + " SaveManager SaveData()");
    }
  }
  const platform::Status s = platform::WriteFileDurably(file, EncodeManagersSave(record));
  if (!s) {
    platform::RemoveFile(platform::TempPathFor(file));
    Log(s.error() + " SaveManager SaveData()");
  }
  return s.ok();
}

ManagersSaveLoad SaveFileStore::LoadManagers() {
  try {
    return LoadManagersFile();
  } catch (const std::exception& e) {
    Log(e.what() + std::string(" SaveManager LoadData()"));
    return {SaveManagerSaveDataClass{}, SaveLoadOutcome::DAMAGED, {}};
  }
}

ManagersSaveLoad SaveFileStore::LoadManagersFile() {
  const std::string file = PathOf(kManagersFileName);
  platform::RemoveFile(platform::TempPathFor(file));
  if (!FileExists(file)) return {};
  if (auto record = ReadManagers(file, nullptr)) {
    return {std::move(record), SaveLoadOutcome::LOADED, {}};
  }
  ManagersSaveLoad result;
  result.movedAside = MoveAside({file});
  std::vector<uint8_t> backupBytes;
  auto backup = ReadManagers(Backup(file), &backupBytes);
  if (backup && platform::WriteFileDurably(file, backupBytes)) {
    Log("Save restored from " + Backup(file));
    result.record = std::move(backup);
    result.outcome = SaveLoadOutcome::RESTORED_BACKUP;
    return result;
  }
  Log("No good backup of " + file + ": the managers start empty");
  result.record = SaveManagerSaveDataClass{};
  result.outcome = SaveLoadOutcome::DAMAGED;
  return result;
}

void SaveFileStore::ClearManagers() {
  const std::string file = PathOf(kManagersFileName);
  platform::RemoveFile(file);
  platform::RemoveFile(Backup(file));
}

// --- play statistics ---

bool SaveFileStore::SaveAnalytics(const AnalyticsScriptAnalyticsData& record) {
  const std::string file = PathOf(kAnalyticsFileName);
  platform::Status s;
  try {
    s = platform::WriteFileDurably(file, EncodeAnalyticsSave(record));
  } catch (const std::exception& e) {
    s = platform::Status::Fail(e.what());
  }
  if (!s) {
    platform::RemoveFile(platform::TempPathFor(file));
    Log(s.error() + " AnalyticsScript SendAnalytics()");
  }
  return s.ok();
}

AnalyticsSaveLoad SaveFileStore::LoadAnalytics() {
  const std::string file = PathOf(kAnalyticsFileName);
  if (!FileExists(file)) return {};
  auto bytes = platform::ReadFileBytes(file);
  if (!bytes) {
    Log(bytes.error() + " AnalyticsScript Start()");
    return {std::nullopt, SaveLoadOutcome::DAMAGED, {}};
  }
  auto record = DecodeAnalyticsSave(*bytes);
  if (!record) {
    Log(record.error() + " AnalyticsScript Start()");
    return {std::nullopt, SaveLoadOutcome::DAMAGED, {}};
  }
  return {std::move(*record), SaveLoadOutcome::LOADED, {}};
}

void SaveFileStore::DeleteAnalytics() {
  platform::RemoveFile(PathOf(kAnalyticsFileName));
}

// --- damaged files ---

// Moves the files that exist to NAME.damaged-N, one N for the whole group, the first N that
// overwrites nothing.
std::vector<std::string> SaveFileStore::MoveAside(const std::vector<std::string>& files) {
  auto taken = [&](int n) {
    return std::any_of(files.begin(), files.end(), [&](const std::string& f) {
      return FileExists(f + std::string(kDamagedSuffix) + std::to_string(n));
    });
  };
  int n = 1;
  while (taken(n))
    ++n;
  std::vector<std::string> moved;
  for (const std::string& file : files) {
    if (!FileExists(file)) continue;
    const std::string aside = file + std::string(kDamagedSuffix) + std::to_string(n);
    if (auto s = platform::RenameFile(file, aside); !s) {
      Log(s.error());
      continue;
    }
    moved.push_back(aside);
  }
  if (!moved.empty()) {
    std::string line = "Damaged save moved aside:";
    for (const std::string& m : moved)
      line += " " + m;
    Log(line);
  }
  return moved;
}

}  // namespace acorn
