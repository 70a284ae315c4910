#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

bool FileExists(const std::string& path);
bool DeleteFile(const std::string& path);
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, std::string* error = nullptr);

// Writes to a temporary file in the same folder, flushes and fsyncs it, then renames it over
// path and syncs the folder, so a crash leaves either the old file or the new one, never half.
bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes,
                     std::string* error = nullptr);
bool WriteFileAtomic(const std::string& path, const std::string& text,
                     std::string* error = nullptr);

// Copies (never renames) source over target atomically, so the source stays in place.
bool CopyFileAtomic(const std::string& source, const std::string& target,
                    std::string* error = nullptr);

// Moves path aside to "path.<label>-N", N one past the highest taken, so nothing is overwritten
// and the highest N is the newest; only the newest `keepNewest` copies stay. Returns the new
// path, or nothing when the move failed.
std::optional<std::string> MoveAsideNumbered(const std::string& path, const std::string& label,
                                             int keepNewest = 3);

// Removes what an interrupted WriteFileAtomic of `path` left: "path.tmp-XXXXXX" files.
void RemoveStrayTemporaries(const std::string& path);

// Regular files of a folder, names only, sorted by byte order.
std::vector<std::string> ListFiles(const std::string& folder);

}  // namespace platform
