#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/serialization/NrbfSchema.h"
#include "platform/serialization/Result.h"

namespace platform {

// Reads one MS-NRBF message whose root is an object of `rootClass`, as BinaryFormatter writes
// it. Only `rootClass` and the classes its members name are accepted, under the one library
// `libraryName`; members are matched by the names in the file's class metadata. Every length
// and count is checked against the bytes left; any fault gives an error naming its offset and
// nothing of the message.
// With `table`, a class record equal byte for byte to the table's is taken without parsing.
class NrbfClassTable;
Result<NrbfObject> NrbfRead(std::span<const uint8_t> bytes, const NrbfClass& rootClass,
                            std::string_view libraryName, const NrbfClassTable* table = nullptr);

// Most objects one chain of references may pass through below the root.
inline constexpr int kNrbfMaxDepth = 32;
// What one message may make its reader build, so a file never takes much more memory than its
// own size whatever it holds (the game's files hold a handful of records, a few kilobytes):
// - records (objects, arrays, strings, the library): each costs a slot, an id and an object
//   however few bytes it takes in the file;
inline constexpr int32_t kNrbfMaxRecords = 128;
// - string array items, in all arrays together: a run of nulls covers any number of items in a
//   few bytes, but each item takes a slot;
inline constexpr int32_t kNrbfMaxStringArrayLength = 1024;
// - text: each reference to a string gives a copy of it, so the texts of a message (every copy
//   counted) may be no longer than the message itself.

// The fewest bytes an object of the value class `cls` takes inside an array (its class record
// naming an earlier one, then its members): arrays longer than their bytes can hold are refused
// before their items are made.
size_t NrbfSmallestValueObject(const NrbfClass& cls);

}  // namespace platform
