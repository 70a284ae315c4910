#pragma once

// Numbers of the published .NET binary format (MS-NRBF) that the writer and the reader share.

#include <cstdint>
#include <string_view>

namespace platform::nrbf {

enum RecordType : uint8_t {
  kSerializationHeader = 0,
  kClassWithId = 1,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kBinaryArray = 7,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleString = 17,
};

enum BinaryType : uint8_t {
  kBinaryTypePrimitive = 0,
  kBinaryTypeString = 1,
  kBinaryTypeClass = 4,
  kBinaryTypeStringArray = 6,
  kBinaryTypePrimitiveArray = 7,
};

enum PrimitiveType : uint8_t {
  kPrimitiveBoolean = 1,
  kPrimitiveInt32 = 8,
  kPrimitiveInt64 = 9,
  kPrimitiveSingle = 11,
};

inline constexpr uint8_t kBinaryArraySingle = 0;
inline constexpr int32_t kHeaderId = -1;
inline constexpr int32_t kMajorVersion = 1;
inline constexpr int32_t kMinorVersion = 0;

// Texts a message keeps (not the names it is only compared by) must be well-formed UTF-8.
bool IsValidUtf8(std::string_view s);

}  // namespace platform::nrbf
