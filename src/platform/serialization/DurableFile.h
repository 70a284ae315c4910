#pragma once

// Whole-file reads and crash-safe writes for the save files: a file is written next to its
// final place under a temporary name, flushed to the disk, then renamed over the old one, so a
// crash or a power cut leaves either the old file or the new one, never half of one.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/serialization/Result.h"
#include "platform/services/Files.h"

namespace platform {

// The temporary name a file is written under before it takes its place.
std::string TempPathFor(const std::string& path);

// What a name in the data folder is. Only a plain file is ever read as a save; a folder, a
// link or anything else under a save's name counts as a damaged save.
enum class EntryKind { Missing, File, Other };
EntryKind EntryKindOf(const std::string& path);

// All bytes of a plain file; files larger than `maxSize` are refused unread. A link is never
// followed and a pipe never waited on: both are refused.
Result<std::vector<uint8_t>> ReadFileBytes(const std::string& path,
                                           size_t maxSize = size_t{64} << 20);

// Writes TempPathFor(path) as a new file (a link or file left under that name is removed
// first, never written through), flushes it to the disk; the old file is untouched.
Status WriteTempFile(const std::string& path, std::span<const uint8_t> bytes);
// Renames TempPathFor(path) over path and flushes the folder entry.
Status CommitTempFile(const std::string& path);
// Both of the above.
Status WriteFileDurably(const std::string& path, std::span<const uint8_t> bytes);

Status RenameFile(const std::string& from, const std::string& to);
// A second name for a file or a link (never followed); fails when `to` exists.
Status LinkFile(const std::string& from, const std::string& to);
// Flushes the folder entry of a file, so a rename or a link survives a power cut.
Status SyncFolderOf(const std::string& path);
// Removes a file; a missing file is no failure.
Status RemoveFile(const std::string& path);

}  // namespace platform
