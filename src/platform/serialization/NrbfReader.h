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
// Most items of one string array (runs of nulls make long arrays cheap to write).
inline constexpr int32_t kNrbfMaxStringArrayLength = 1 << 16;

}  // namespace platform
