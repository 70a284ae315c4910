#pragma once

// The class records of a file's classes, built once per program: the writer copies a class's
// names and member types from here instead of writing them member by member, and the reader
// takes a class record that matches one here byte for byte without parsing it again.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "platform/serialization/NrbfSchema.h"

namespace platform {

// The library id every class record here names: the writer gives the root 1 and the library 2.
inline constexpr int32_t kNrbfTableLibraryId = 2;

class NrbfClassTable {
 public:
  // Every class the roots reach through their members.
  explicit NrbfClassTable(std::initializer_list<const NrbfClass*> roots);

  // A ClassWithMembersAndTypes record of `cls` from its name to its library id, as the writer
  // writes it; empty for a class the table does not hold.
  std::span<const uint8_t> Metadata(const NrbfClass& cls) const {
    for (const auto& [known, bytes] : entries_) {
      if (known == &cls) return bytes;
    }
    return {};
  }

 private:
  std::vector<std::pair<const NrbfClass*, std::vector<uint8_t>>> entries_;
};

}  // namespace platform
