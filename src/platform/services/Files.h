#pragma once

// The one way the game reads and writes a file. Every file of the data folder, and the files
// named on the command line, go through here:
// - a read takes a plain file only (a folder, a pipe, a device or a link under the name is
//   refused with a line saying what it is, and nothing ever waits on a pipe), and never more
//   than the cap of the file's kind;
// - a write goes to "NAME.tmp", is flushed to the disk and renamed over NAME, so a crash leaves
//   the old file or the new one, never half; a link under either name is replaced, never
//   written through;
// - an append adds whole lines or nothing to a plain file, never through a link;
// - every failure comes back as a message naming the file; nothing here throws or ignores one.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/Result.h"

namespace platform {

// What a file is, for its read cap and its messages: no file of that kind is ever larger.
struct FileKind {
  const char* what;  // "a save", said in the line that refuses a file
  size_t maxBytes;
  // Named on the command line by the player: a link there is the player's own choice and is
  // followed (the target must still be a plain file within the cap).
  bool followLink = false;
};

// Real saves are about 1.5 KB.
inline constexpr FileKind kSaveFile{"a save", size_t{64} << 10};
// A digest beside the file it checks: 20 bytes.
inline constexpr FileKind kCheckFile{"a check file", 64};
// A few dozen keys, well under a kilobyte.
inline constexpr FileKind kPreferencesFile{"preferences", size_t{1} << 20};
// A dozen achievements and a few leaderboards.
inline constexpr FileKind kProfileFile{"an achievements profile", size_t{64} << 10};
inline constexpr FileKind kSettingsFile{"services.conf", size_t{64} << 10};
// The longest scripts of the tests are some tens of kilobytes.
inline constexpr FileKind kScriptFile{"a script", size_t{4} << 20, true};

// Lines appended to a file that only grows within a run: past its cap nothing more is added.
inline constexpr size_t kAppendedFileCap = size_t{8} << 20;

// What a name in a folder is; a link is never followed to find out.
enum class EntryKind { Missing, File, Other };
EntryKind EntryKindOf(const std::string& path);
// "a folder", "a link", "a pipe", "a device", "a plain file", "missing": for messages.
std::string DescribeEntry(const std::string& path);
bool FileExists(const std::string& path);  // a plain file (not through a link)

// All bytes of a plain file of `kind`, or why not.
Result<std::vector<uint8_t>> ReadFile(const std::string& path, const FileKind& kind);
Result<std::string> ReadTextFile(const std::string& path, const FileKind& kind);

// The temporary name a file is written under before it takes its place.
std::string TempPathFor(const std::string& path);
// Writes TempPathFor(path) as a new file (whatever was under that name is removed first, never
// written through) and flushes it; the file itself is untouched.
Status WriteTempFile(const std::string& path, std::span<const uint8_t> bytes);
// Renames TempPathFor(path) over path and flushes the folder entry.
Status CommitTempFile(const std::string& path);
// Both: the durable write of a whole file.
Status WriteFileDurably(const std::string& path, std::span<const uint8_t> bytes);
Status WriteFileDurably(const std::string& path, std::string_view text);

// Called with the path after each change this layer made durable (a commit, an append, a
// removal), so a backend that keeps the folder elsewhere (a browser's database) can store it.
using FileCommitHook = std::function<void(const std::string& path)>;
void SetFileCommitHook(FileCommitHook hook);
// How many such changes this process has made (the window's bench finds the frames that saved).
uint64_t FileCommitCount();

// Appends `lines` (whole lines, each ending in '\n') to a plain file, creating it (0600) when
// missing: all of them or, on a failure, none (the file is cut back to where it was). A line
// cut by an earlier crash is ended first, so the new lines stay whole. Refused when the file
// would grow past `cap`.
Status AppendLines(const std::string& path, std::string_view lines, size_t cap = kAppendedFileCap);

Status RenameFile(const std::string& from, const std::string& to);
// A second name for a file or a link (never followed); fails when `to` exists.
Status LinkFile(const std::string& from, const std::string& to);
// Flushes the folder entry of a file, so a rename or a link survives a power cut.
Status SyncFolderOf(const std::string& path);
// Removes a file or a link (never what it points at); a missing name is no failure.
Status RemoveFile(const std::string& path);

// Moves path aside to "path.<label>-N", N one past the highest taken, so nothing is overwritten
// and the highest N is the newest; only the newest `keepNewest` copies stay. Returns the new
// path, or nothing when the move failed.
std::optional<std::string> MoveAsideNumbered(const std::string& path, const std::string& label,
                                             int keepNewest = 3);

// Removes "path.tmp-XXXXXX" files that an older version's interrupted write left.
void RemoveStrayTemporaries(const std::string& path);

// Plain files of a folder, names only, sorted by byte order.
std::vector<std::string> ListFiles(const std::string& folder);

// Text from outside the game (a file's line, a name) made fit for one log line: control bytes
// and bytes that are not UTF-8 shown as \xNN, cut to `maxBytes` with "..." when longer.
std::string OutsideText(std::string_view text, size_t maxBytes = 200);

}  // namespace platform
