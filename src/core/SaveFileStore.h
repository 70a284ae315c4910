#pragma once

// The save files on disk: "data.dat" with its digest "check.dat", "ManagersData.dat" and
// "analyticsData.dat", all in the game's data folder. Every write goes to a temporary file that
// is flushed and renamed over the old one, so a crash leaves the old file or the new one. The
// last good copy of each is kept as its backup; a damaged file is kept aside,
// never deleted, and its good backup takes its place. A restore writes the backup's copy under
// the main name before anything else changes and never touches the backup itself, so at every
// instant a good copy lies under a name the next start reads. A folder, a link or anything but
// a plain file under a save's name is a damaged save; links are never followed. Nothing here
// throws: every failure is logged with the operation it broke and reported by the return value.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveRecords.h"
#include "platform/services/Files.h"

namespace acorn {

using SaveLogSink = std::function<void(const std::string&)>;

enum class SaveLoadOutcome {
  NO_FILE,          // nothing was saved yet
  LOADED,           // the file was good and is read
  RESTORED_BACKUP,  // the file was damaged and moved aside; its backup was good and is read
  DAMAGED,          // the file was damaged and moved aside; there was no good backup
  // The file was damaged or missing and its backup is good and read, but the backup could not
  // be put back (a full disk, a folder that can't be written): the backup stays as it is, and
  // nothing of this kind is saved in this run, so nothing can replace it.
  RESTORE_FAILED,
};

template <class Record>
struct SaveLoad {
  std::optional<Record> record;
  SaveLoadOutcome outcome = SaveLoadOutcome::NO_FILE;
  std::vector<std::string> movedAside;  // where the damaged files went
};

using PlayerSaveLoad = SaveLoad<PlayerManagerSaveData>;
using ManagersSaveLoad = SaveLoad<SaveManagerSaveDataClass>;
using AnalyticsSaveLoad = SaveLoad<AnalyticsScriptAnalyticsData>;

inline constexpr std::string_view kPlayerFileName = "data.dat";
inline constexpr std::string_view kCheckFileName = "check.dat";
inline constexpr std::string_view kManagersFileName = "ManagersData.dat";
inline constexpr std::string_view kAnalyticsFileName = "analyticsData.dat";
inline constexpr std::string_view kBackupSuffix = ".bak";
// "ManagersData.dat.check" and "analyticsData.dat.check": the SHA-1 of the file beside them,
// which stays as it is for every reader of the format.
inline constexpr std::string_view kCheckSuffix = ".check";
inline constexpr std::string_view kDamagedSuffix = ".damaged-";
// Real saves are about 1.5 KB; anything past this is no save of ours and is refused unread.
inline constexpr size_t kMaxSaveFileSize = platform::kSaveFile.maxBytes;
// Damaged copies kept per name: the newest ones, the older are removed.
inline constexpr int kKeptDamagedCopies = 3;

template <class Record>
struct CheckedFileKind;

class SaveFileStore {
 public:
  // `dataPath` is the game's data folder, ending in a separator: a file's path is dataPath
  // followed by its name.
  SaveFileStore(std::string dataPath, SaveLogSink log);

  std::string PathOf(std::string_view fileName) const;

  // --- the player: "data.dat" and "check.dat" ---
  // Writes the pair; the pair it replaces is first kept as "data.dat.bak"/"check.dat.bak" when
  // it is good. With `useCheckSum` a pair is good when its digest matches; always it must read.
  bool SavePlayer(const PlayerManagerSaveData& record, bool useCheckSum);
  // Without `useCheckSum` the digest is not compared. A damaged pair is moved aside and the
  // backup pair restored when it is good; with no good backup a new game starts (no record).
  PlayerSaveLoad LoadPlayer(bool useCheckSum);
  // Removes the pair and its backup, so a cleared game never comes back.
  void ClearPlayer();

  // --- the managers: "ManagersData.dat" ---
  bool SaveManagers(const SaveManagerSaveDataClass& record);
  // NO_FILE gives no record; a damaged file without a good backup gives the empty record.
  ManagersSaveLoad LoadManagers();
  void ClearManagers();

  // --- play statistics: "analyticsData.dat", kept and recovered as the managers' file is ---
  bool SaveAnalytics(const AnalyticsScriptAnalyticsData& record);
  // NO_FILE and a damaged file without a good backup give no record: the statistics start again.
  AnalyticsSaveLoad LoadAnalytics();
  // The file and its backup (the period they held was sent).
  void DeleteAnalytics();

  // A restore failed in this run, so the saves that would replace its backup are refused.
  bool PlayerSavesHeld() const { return holdPlayer_; }
  bool ManagerSavesHeld() const { return holdManagers_; }
  // The last save of its kind failed (a full disk, a folder that stopped taking files): the
  // player is told, and the next save tries again.
  bool PlayerSaveFailing() const { return playerFailing_; }
  bool ManagerSaveFailing() const { return managersFailing_; }
  bool AnalyticsSaveFailing() const { return analyticsFailing_; }

 private:
  struct PlayerPair;

  bool SavePlayerNow(const PlayerManagerSaveData& record, bool useCheckSum);
  std::optional<PlayerPair> ReadPlayerPair(const std::string& dataFile,
                                           const std::string& checkFile, bool useCheckSum,
                                           bool isMainPair);
  bool WritePlayerPair(const std::string& dataFile, const std::string& checkFile,
                       const std::vector<uint8_t>& bytes);
  // The file, then its check: both written in full before either takes its place.
  bool WritePair(const std::string& dataFile, const std::string& checkFile,
                 const std::vector<uint8_t>& bytes, const char* operation);
  void BackUpPlayerPair(bool useCheckSum);
  void FinishInterruptedPlayerSave();
  void FinishInterruptedPairSave(const std::string& dataFile, const std::string& checkFile);
  PlayerSaveLoad LoadPlayerPair(bool useCheckSum);
  PlayerSaveLoad RecoverPlayer(bool useCheckSum);
  // The managers' file and the statistics', each with its check beside it and its backup.
  template <class Record>
  std::optional<Record> ReadChecked(const CheckedFileKind<Record>& kind, const std::string& file,
                                    const std::string& check, std::vector<uint8_t>* bytes);
  template <class Record>
  bool WriteChecked(const CheckedFileKind<Record>& kind, const Record& record, bool held);
  // `hold` is set when a restore fails.
  template <class Record>
  SaveLoad<Record> LoadChecked(const CheckedFileKind<Record>& kind, bool* hold);
  template <class Record>
  SaveLoad<Record> LoadCheckedFile(const CheckedFileKind<Record>& kind, bool* hold);

  using FileBytes = std::pair<std::string, std::vector<uint8_t>>;
  bool Restore(const std::vector<FileBytes>& files, std::vector<std::string>* keptAside);
  void KeepBackupAsideUnlessGood(const std::vector<std::string>& backups, bool good);

  // `entries` are the names in the data folder, listed once per move.
  int NextAsideNumber(const std::vector<std::string>& files,
                      const std::vector<std::string>& entries) const;
  std::vector<std::string> MoveAside(const std::vector<std::string>& files);
  std::vector<std::string> KeepAside(const std::vector<std::string>& files);
  void PruneAside(const std::string& file, int newest, const std::vector<std::string>& entries);
  void Log(const std::string& line) const;

  std::string dataPath_;
  SaveLogSink log_;
  bool holdPlayer_ = false;
  bool holdManagers_ = false;
  bool holdAnalytics_ = false;
  bool heldLogged_ = false;
  bool playerFailing_ = false;
  bool managersFailing_ = false;
  bool analyticsFailing_ = false;
};

}  // namespace acorn
