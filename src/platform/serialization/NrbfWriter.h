#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/serialization/NrbfSchema.h"

namespace platform {

// Writes `root` as one MS-NRBF message, byte for byte as the .NET BinaryFormatter writes the
// same values: one id counter (root 1, the library 2, then in order of first use, value objects
// in place with negative ids), referenced objects after the root in the order first referenced,
// runs of nulls in arrays grouped, equal strings written once and referenced after.
// With `table`, the class records of the classes it holds are copied from it.
class NrbfClassTable;
std::vector<uint8_t> NrbfWrite(const NrbfObject& root, std::string_view libraryName,
                               const NrbfClassTable* table = nullptr);

}  // namespace platform
