/*
 * Writes and reads messages as a flat run of records, in the order the caller asks for them. The
 * writer appends to a buffer between Begin and Finish, hands out ids as it goes and writes a
 * class's metadata or a string's text in full only the first time. The reader takes a narrow
 * layout: class metadata must equal the table's bytes, and each array record must carry the id its
 * caller expects. Its faults go through Stop, and results such as 0 or an empty text can also mean
 * failure, so they count only while ok_ holds. End closes the reading and gives the verdict.
 */
#include "platform/serialization/NrbfStream.h"

#include <algorithm>

#include "platform/serialization/NrbfClassTable.h"
#include "platform/serialization/NrbfReader.h"

namespace platform {

using namespace nrbf;

namespace {

// A save file is a little over a kilobyte; most are written without growing the buffer.
constexpr size_t kFirstCapacity = 2048;

// Enums, objects and value arrays share one type byte; the class name that AdditionalInfo writes,
// with "[]" for an array, tells an array from a single object.
uint8_t BinaryTypeOf(NrbfType type) {
  switch (type) {
    case NrbfType::Boolean:
    case NrbfType::Int32:
    case NrbfType::Int64:
    case NrbfType::Single:
      return kBinaryTypePrimitive;
    case NrbfType::String:
      return kBinaryTypeString;
    case NrbfType::BoolArray:
      return kBinaryTypePrimitiveArray;
    case NrbfType::StringArray:
      return kBinaryTypeStringArray;
    case NrbfType::Enum:
    case NrbfType::Object:
    case NrbfType::ValueArray:
      return kBinaryTypeClass;
  }
  return kBinaryTypeClass;
}

}  // namespace

// --- writer ---

NrbfStreamWriter::NrbfStreamWriter(std::string_view libraryName, const NrbfClassTable* table)
    : libraryName_(libraryName), table_(table) {
  // out_.size() is the room and size_ the bytes written; what lies past size_ is filler until the
  // final resize cuts it off.
  out_.resize(kFirstCapacity);
}

void NrbfStreamWriter::Begin(const NrbfClass& root) {
  const int32_t rootId = NewId();
  Byte(kSerializationHeader);
  Int32(rootId);
  Int32(kHeaderId);
  Int32(kMajorVersion);
  Int32(kMinorVersion);
  // Must be set before ClassHeader, which writes this id into the metadata and compares it to
  // decide whether the table's bytes can be used.
  libraryId_ = NewId();
  Byte(kBinaryLibrary);
  Int32(libraryId_);
  Text(libraryName_);
  ClassHeader(rootId, root);
}

std::vector<uint8_t> NrbfStreamWriter::Finish() {
  Byte(kMessageEnd);
  out_.resize(size_);
  return std::move(out_);
}

// Gives the metadata alone, without the record type and object id that ClassHeader puts in front,
// because those differ from object to object while these bytes depend only on the class and the
// library id.
std::vector<uint8_t> NrbfStreamWriter::ClassRecord(const NrbfClass& cls, int32_t libraryId) {
  NrbfStreamWriter writer({}, nullptr);
  writer.libraryId_ = libraryId;
  writer.ClassMetadata(cls);
  writer.out_.resize(writer.size_);
  return std::move(writer.out_);
}

void NrbfStreamWriter::ClassHeader(int32_t id, const NrbfClass& cls) {
  // Later objects of a class point to the first one's id instead of repeating the metadata: after
  // a first object with id 5, one with id 6 is written as kClassWithId, 6, 5. Classes are told
  // apart by address, not by name.
  for (const auto& [known, metadataId] : metadata_) {
    if (known != &cls) continue;
    Byte(kClassWithId);
    Int32(id);
    Int32(metadataId);
    return;
  }
  metadata_.push_back({&cls, id});
  Byte(kClassWithMembersAndTypes);
  Int32(id);
  // The ready-made bytes end with a library id, so they fit only a message whose library has that
  // same id. A class the table does not hold gives an empty span and is composed below.
  if (table_ != nullptr && libraryId_ == kNrbfTableLibraryId) {
    const std::span<const uint8_t> known = table_->Metadata(cls);
    if (!known.empty()) {
      std::memcpy(Room(known.size()), known.data(), known.size());
      return;
    }
  }
  ClassMetadata(cls);
}

// Metadata is grouped by kind, not by member: all names, then all type bytes, then the extra
// information. For a Boolean and a String member that is two names, two type bytes and one extra
// byte, as strings have none.
void NrbfStreamWriter::ClassMetadata(const NrbfClass& cls) {
  Text(cls.name);
  Int32(static_cast<int32_t>(cls.members.size()));
  for (const NrbfMember& m : cls.members)
    Text(m.name);
  for (const NrbfMember& m : cls.members)
    Byte(BinaryTypeOf(m.type));
  for (const NrbfMember& m : cls.members)
    AdditionalInfo(m);
  Int32(libraryId_);
}

void NrbfStreamWriter::AdditionalInfo(const NrbfMember& m) {
  switch (m.type) {
    case NrbfType::Boolean:
    case NrbfType::BoolArray:
      Byte(kPrimitiveBoolean);
      return;
    case NrbfType::Int32:
      Byte(kPrimitiveInt32);
      return;
    case NrbfType::Int64:
      Byte(kPrimitiveInt64);
      return;
    case NrbfType::Single:
      Byte(kPrimitiveSingle);
      return;
    case NrbfType::String:
    case NrbfType::StringArray:
      return;
    case NrbfType::Enum:
    case NrbfType::Object:
      Text(m.cls->name);
      Int32(libraryId_);
      return;
    case NrbfType::ValueArray:
      Text(m.cls->name, "[]");
      Int32(libraryId_);
      return;
  }
}

void NrbfStreamWriter::String(std::string_view text) {
  // The 0 is a placeholder: an id is taken only for a new text, so repeats leave no gaps in the
  // numbering.
  auto [it, isNew] = strings_.try_emplace(text, 0);
  if (!isNew) {
    SeenAgain(it->second);
    Byte(kMemberReference);
    Int32(it->second);
    return;
  }
  it->second = NewId();
  Byte(kBinaryObjectString);
  Int32(it->second);
  Text(text);
}

// Writes the header only; the caller must follow it with exactly `count` elements. The 1 is the
// rank, followed by the length of that one dimension.
void NrbfStreamWriter::ValueArray(int32_t id, const NrbfClass& cls, size_t count) {
  Byte(kBinaryArray);
  Int32(id);
  Byte(kBinaryArraySingle);
  Int32(1);
  Int32(static_cast<int32_t>(count));
  Byte(kBinaryTypeClass);
  Text(cls.name);
  Int32(libraryId_);
}

void NrbfStreamWriter::BoolArray(int32_t id, const std::vector<bool>& values) {
  Byte(kArraySinglePrimitive);
  Int32(id);
  Int32(static_cast<int32_t>(values.size()));
  Byte(kPrimitiveBoolean);
  uint8_t* at = Room(values.size());
  for (bool v : values)
    *at++ = v ? 1 : 0;
}

void NrbfStreamWriter::StringArray(int32_t id, const NrbfStringArray& values) {
  Byte(kArraySingleString);
  Int32(id);
  Int32(static_cast<int32_t>(values.size()));
  int32_t nulls = 0;
  // Nulls are held back until a string or the end closes their run: {null, null, "a", null} gives
  // a run of 2, the string, then a run of 1.
  for (const auto& v : values) {
    if (!v) {
      ++nulls;
      continue;
    }
    NullRun(nulls);
    nulls = 0;
    String(*v);
  }
  NullRun(nulls);
}

// BinaryFormatter writes a run of null array items as one record.
void NrbfStreamWriter::NullRun(int32_t count) {
  if (count == 0) return;
  // The shortest form is picked: one null takes one byte, 255 take two, and 256 no longer fit a
  // byte count and take five.
  if (count == 1) {
    Byte(kObjectNull);
  } else if (count < 256) {
    Byte(kObjectNullMultiple256);
    Byte(static_cast<uint8_t>(count));
  } else {
    Byte(kObjectNullMultiple);
    Int32(count);
  }
}

void NrbfStreamWriter::Grow(size_t count) {
  // Doubling keeps repeated small appends cheap; the second term serves a piece larger than that.
  // With 2048 bytes of room, 2000 used and 5000 asked for, the buffer becomes 7000.
  out_.resize(std::max(out_.size() * 2, size_ + count));
}

void NrbfStreamWriter::Text(std::string_view text, std::string_view tail) {
  uint32_t length = static_cast<uint32_t>(text.size() + tail.size());
  // Room is taken once, for the longest possible prefix, because growing the buffer later could
  // move it and leave `at` dangling.
  uint8_t* at = Room(5 + text.size() + tail.size());
  // Seven bits go out at a time, lowest first, with the high bit meaning that more follow: 300
  // becomes 0xAC 0x02.
  while (length >= 0x80) {
    *at++ = static_cast<uint8_t>(length | 0x80);
    length >>= 7;
  }
  *at++ = static_cast<uint8_t>(length);
  std::memcpy(at, text.data(), text.size());
  at += text.size();
  if (!tail.empty()) std::memcpy(at, tail.data(), tail.size());
  at += tail.size();
  size_ = static_cast<size_t>(at - out_.data());  // the prefix took fewer than five bytes
}

// --- reader ---

NrbfStreamReader::NrbfStreamReader(std::span<const uint8_t> bytes, const NrbfClass& root,
                                   std::string_view libraryName, const NrbfClassTable& table)
    : bytes_(bytes), table_(table) {
  if (!Opening(root, libraryName)) Stop();
}

bool NrbfStreamReader::Opening(const NrbfClass& root, std::string_view libraryName) {
  if (!Expect(kSerializationHeader)) return false;
  rootId_ = Int32();
  Int32();  // header id: only remoting headers use it
  if (Int32() != kMajorVersion || Int32() != kMinorVersion || rootId_ <= 0) return false;
  if (!Expect(kBinaryLibrary) || Int32() != kNrbfTableLibraryId) return false;
  if (!MatchText(libraryName) || !NewId(kNrbfTableLibraryId)) return false;
  if (!Expect(kClassWithMembersAndTypes) || Int32() != rootId_ || !NewId(rootId_)) return false;
  if (root.isValueType || !Match(table_.Metadata(root))) return false;
  // The root's metadata is entered like any other, so a later ClassWithId record may name it.
  metadata_[metadataCount_++] = {rootId_, &root};
  return true;
}

// Gives 0 both for null and for a fault. The id is entered here, ahead of the record it points to,
// so a second reference to the same object stops the reading.
int32_t NrbfStreamReader::Reference() {
  if (!Need(1)) return 0;
  const uint8_t type = bytes_[pos_++];
  if (type == kObjectNull) return 0;
  if (type != kMemberReference) {
    Stop();
    return 0;
  }
  const int32_t id = Int32();
  return NewId(id) ? id : 0;
}

size_t NrbfStreamReader::ValueArray(int32_t id, const NrbfClass& cls) {
  if (!RecordStart(kBinaryArray, id) || !Expect(kBinaryArraySingle) || Int32() != 1) {
    Stop();
    return 0;
  }
  // The length is tested by division, which cannot overflow: with 100 bytes left and a smallest
  // element of 20, more than 5 items are refused before the caller makes them.
  const int32_t length = Int32();
  // Every element is a ClassWithId record at least, and its members.
  if (length < 0 ||
      static_cast<size_t>(length) > (bytes_.size() - pos_) / NrbfSmallestValueObject(cls) ||
      !Expect(kBinaryTypeClass) || !MatchText(cls.name) || Int32() != kNrbfTableLibraryId) {
    Stop();
    return 0;
  }
  return static_cast<size_t>(length);
}

// Reads only the element's header; its members are the caller's to read next. The element's id is
// not entered in ids_, but the id of a full class record is kept in metadata_, where later
// elements look it up.
void NrbfStreamReader::ValueObject(const NrbfClass& cls) {
  if (!Need(1)) return;
  const uint8_t type = bytes_[pos_++];
  const int32_t id = Int32();
  if (id == 0) return Stop();
  if (type == kClassWithId) {
    const int32_t metadataId = Int32();
    for (size_t i = 0; i < metadataCount_; ++i) {
      if (metadata_[i].first == metadataId) {
        if (metadata_[i].second != &cls) Stop();
        return;
      }
    }
    return Stop();
  }
  // A full metadata_ is refused before the entry below would be written past its end.
  if (type != kClassWithMembersAndTypes || metadataCount_ == kMostClassRecords) return Stop();
  for (size_t i = 0; i < metadataCount_; ++i) {
    if (metadata_[i].first == id) return Stop();
  }
  if (!Match(table_.Metadata(cls))) return;
  metadata_[metadataCount_++] = {id, &cls};
}

void NrbfStreamReader::BoolArray(int32_t id, std::vector<bool>& out) {
  if (!RecordStart(kArraySinglePrimitive, id)) return;
  const int32_t length = Int32();
  // Need comes before the resize, so a false length cannot make the array larger than the bytes
  // left.
  if (length < 0 || !Expect(kPrimitiveBoolean) || !Need(static_cast<size_t>(length))) {
    return Stop();
  }
  out.resize(static_cast<size_t>(length));
  const uint8_t* at = bytes_.data() + pos_;
  // Gathers the bits of all bytes so one test after the loop finds any byte other than 0 or 1: 1 |
  // 2 is 3, which is refused.
  uint8_t any = 0;
  for (int32_t i = 0; i < length; ++i) {
    any |= at[i];
    out[i] = at[i] != 0;
  }
  if (any > 1) return Stop();
  pos_ += static_cast<size_t>(length);
}

void NrbfStreamReader::StringArray(int32_t id, NrbfStringArray& out) {
  if (!RecordStart(kArraySingleString, id)) return;
  const int32_t length = Int32();
  // 255 items a byte is looser than any run needs: even the longest allowed, 1024 nulls in a
  // five-byte record, stays under 5 * 255 = 1275.
  if (length < 0 || length > kNrbfMaxStringArrayLength ||
      static_cast<size_t>(length) > (bytes_.size() - pos_) * 255) {
    return Stop();
  }
  // Sized once and not resized afterwards, because ids_ keeps pointers to the strings inside. The
  // caller must likewise leave `out` unresized while later arrays are read, as they may refer to
  // these strings.
  out.assign(static_cast<size_t>(length), std::nullopt);
  for (int32_t i = 0; i < length && ok_;) {
    if (!Need(1)) return;
    const uint8_t type = bytes_[pos_++];
    int32_t nulls = 0;
    if (type == kObjectNull) {
      nulls = 1;
    } else if (type == kObjectNullMultiple256) {
      nulls = Need(1) ? bytes_[pos_++] : 0;
    } else if (type == kObjectNullMultiple) {
      nulls = Int32();
    } else if (type == kBinaryObjectString) {
      const int32_t stringId = Int32();
      const std::string_view text = Text();
      if (!IsValidUtf8(text) || !CountText(text.size())) return Stop();
      out[i] = std::string(text);
      if (!NewId(stringId, &*out[i])) return;
      ++i;
      continue;
    } else if (type == kMemberReference) {
      // Only a string written before; anything else is for the full reader.
      const int32_t stringId = Int32();
      const std::string* text = nullptr;
      // Ids of objects and of the library are in ids_ too, but without a text, so a reference to
      // one is refused like an unknown id.
      for (size_t k = 0; k < idCount_; ++k) {
        if (ids_[k].first == stringId) text = ids_[k].second;
      }
      if (text == nullptr || !CountText(text->size())) return Stop();
      out[i] = *text;
      ++i;
      continue;
    } else {
      return Stop();
    }
    // Comparing with what is left, not adding to i, keeps a huge count from overflowing. The test
    // for zero also catches a count byte that could not be read, and guarantees that the loop
    // moves on.
    if (nulls <= 0 || nulls > length - i) return Stop();
    i += nulls;
  }
}

bool NrbfStreamReader::End() {
  if (ok_ && Expect(kMessageEnd) && pos_ != bytes_.size()) Stop();
  return ok_;
}

bool NrbfStreamReader::Match(std::span<const uint8_t> known) {
  // An empty span means the table has no such class; comparing zero bytes would otherwise succeed.
  if (known.empty() || !Need(known.size()) ||
      std::memcmp(bytes_.data() + pos_, known.data(), known.size()) != 0) {
    Stop();
    return false;
  }
  pos_ += known.size();
  return true;
}

bool NrbfStreamReader::MatchText(std::string_view text) {
  const std::string_view found = Text();
  // A failed read also gives an empty text, so ok_ is tested before the comparison.
  if (!ok_ || found != text) {
    Stop();
    return false;
  }
  return true;
}

// The result is a view into the message, not a copy, and lasts only as long as those bytes. The
// length is put together from groups of seven bits: 0xAC 0x02 gives 44 + 256 = 300. A sixth length
// byte is refused.
std::string_view NrbfStreamReader::Text() {
  uint32_t length = 0;
  for (int shift = 0;; shift += 7) {
    if (shift > 28 || !Need(1)) {
      Stop();
      return {};
    }
    const uint8_t b = bytes_[pos_++];
    length |= static_cast<uint32_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) break;
  }
  // Five groups can set the top bit, but a length must fit a non-negative int32.
  if (length > 0x7FFFFFFFu || !Need(length)) {
    Stop();
    return {};
  }
  std::string_view text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
  pos_ += length;
  return text;
}

// Id 0 is refused because Reference uses it for null. `text` is kept as a pointer, so that later
// references to the string can find it.
bool NrbfStreamReader::NewId(int32_t id, const std::string* text) {
  if (!ok_ || id == 0 || idCount_ == kMostIds) {
    Stop();
    return false;
  }
  for (size_t i = 0; i < idCount_; ++i) {
    if (ids_[i].first == id) {
      Stop();
      return false;
    }
  }
  ids_[idCount_++] = {id, text};
  return true;
}

// Only compares the id, which Reference has already entered; entering it again would fail as a
// duplicate. A null reference has no record, so the caller must not come here with id 0.
bool NrbfStreamReader::RecordStart(uint8_t type, int32_t id) {
  if (!ok_ || !Expect(type) || Int32() != id) {
    Stop();
    return false;
  }
  return true;
}

}  // namespace platform
