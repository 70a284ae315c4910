#pragma once

// Writing and reading a message straight from and into a record's own fields, without building
// the object tree first. The caller walks its record in declaration order and names each value
// as it goes; the class records come from a table built once. The writer gives the same bytes as
// NrbfWrite of the same values. The reader only takes a message laid out the way NrbfWrite (and
// BinaryFormatter) lays it out: on anything else it stops and the caller reads the bytes again
// with NrbfRead, which either takes them too or says what is wrong with them.

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/serialization/NrbfFormat.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfSchema.h"

namespace platform {

class NrbfClassTable;

class NrbfStreamWriter {
 public:
  // With `table`, the class records of the classes it holds are copied from it.
  NrbfStreamWriter(std::string_view libraryName, const NrbfClassTable* table);

  // The header, the library and the class record of the root object: root id 1, library 2.
  // The root's members follow, in declaration order.
  void Begin(const NrbfClass& root);

  // Members written in place.
  void Bool(bool v) { Byte(v ? 1 : 0); }
  void Int32(int32_t v) { Raw(v); }
  void Int64(int64_t v) { Raw(v); }
  void Single(float v) { Raw(v); }
  void Enum(const NrbfClass& cls, int32_t v) {
    ClassHeader(ValueObjectId(), cls);
    Int32(v);
  }
  // A string record, or a reference to the equal string written before. The text must live
  // until Finish.
  void String(std::string_view text);
  void Null() { Byte(nrbf::kObjectNull); }
  // A reference to an object or array written after its owner; the id to write it under.
  int32_t Reference() {
    const int32_t id = NewId();
    Byte(nrbf::kMemberReference);
    Int32(id);
    return id;
  }

  // The records referenced, one after the other in the order of their references.
  void ClassObject(int32_t id, const NrbfClass& cls) { ClassHeader(id, cls); }
  // The array's record; each element follows as ValueObject and then its members.
  void ValueArray(int32_t id, const NrbfClass& cls, size_t count);
  void ValueObject(const NrbfClass& cls) { ClassHeader(ValueObjectId(), cls); }
  void BoolArray(int32_t id, const std::vector<bool>& values);
  void StringArray(int32_t id, const NrbfStringArray& values);

  // The end record; the message.
  std::vector<uint8_t> Finish();

  // A class record of `cls` from its name to its library id, as the writer writes it.
  static std::vector<uint8_t> ClassRecord(const NrbfClass& cls, int32_t libraryId);

 private:
  // ids: BinaryFormatter hands out one counter to objects, strings and the library; asking
  // again for an object seen before still uses up a number, unless it was the last one asked.
  int32_t NewId() {
    lastId_ = nextId_++;
    return lastId_;
  }
  int32_t ValueObjectId() { return -(nextId_++); }
  void SeenAgain(int32_t id) {
    if (id != lastId_) ++nextId_;
    lastId_ = id;
  }

  void ClassHeader(int32_t id, const NrbfClass& cls);
  void ClassMetadata(const NrbfClass& cls);
  void AdditionalInfo(const NrbfMember& m);
  void NullRun(int32_t count);

  // The output is written through a plain index into a buffer grown ahead of each write, so a
  // byte costs a store rather than a vector push with its capacity check and zero fill.
  uint8_t* Room(size_t count) {
    if (count > out_.size() - size_) [[unlikely]] {
      Grow(count);
    }
    uint8_t* at = out_.data() + size_;
    size_ += count;
    return at;
  }
  [[gnu::noinline]] void Grow(size_t count);
  void Byte(uint8_t b) { *Room(1) = b; }
  template <class T>
  void Raw(T v) {
    std::memcpy(Room(sizeof(T)), &v, sizeof(T));  // the format is little-endian, like every target
  }
  // A length-prefixed UTF-8 string; the text may come in two pieces (an array type is its
  // element's name and "[]"), so no name is built.
  void Text(std::string_view text, std::string_view tail = {});

  std::string_view libraryName_;
  const NrbfClassTable* table_;
  std::vector<uint8_t> out_;
  size_t size_ = 0;
  int32_t nextId_ = 1;
  int32_t lastId_ = 0;
  int32_t libraryId_ = 0;
  std::vector<std::pair<const NrbfClass*, int32_t>> metadata_;
  std::unordered_map<std::string_view, int32_t> strings_;
};

class NrbfStreamReader {
 public:
  // Takes the header, the library `libraryName` and a class record of `root` equal to the
  // table's; its members follow, in declaration order.
  NrbfStreamReader(std::span<const uint8_t> bytes, const NrbfClass& root,
                   std::string_view libraryName, const NrbfClassTable& table);

  // False once anything was not as expected; every read after that gives a zero value.
  bool ok() const { return ok_; }

  bool Bool() {
    if (!Need(1)) return false;
    const uint8_t b = bytes_[pos_++];
    if (b > 1) Stop();
    return b == 1;
  }
  int32_t Int32() { return Raw<int32_t>(); }
  int64_t Int64() { return Raw<int64_t>(); }
  float Single() { return Raw<float>(); }
  // A reference to a record after the owner: its id, or 0 for null.
  int32_t Reference();

  // The record that `id` refers to, in the order of the references. Returns the item count.
  size_t ValueArray(int32_t id, const NrbfClass& cls);
  // The class record of the next element of a value array; its members follow.
  void ValueObject(const NrbfClass& cls);
  void BoolArray(int32_t id, std::vector<bool>& out);
  void StringArray(int32_t id, NrbfStringArray& out);

  // The end record and nothing after it. Only then is what was read the message.
  bool End();

 private:
  // The header, the library and the root's class record.
  bool Opening(const NrbfClass& root, std::string_view libraryName);
  bool Need(size_t count) {
    if (count > bytes_.size() - pos_) [[unlikely]] {
      Stop();
      return false;
    }
    return true;
  }
  void Stop() {
    ok_ = false;
    pos_ = bytes_.size();
  }
  template <class T>
  T Raw() {
    if (!Need(sizeof(T))) return T{};
    T v;
    std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return v;
  }
  bool Expect(uint8_t byte) {
    if (!Need(1) || bytes_[pos_] != byte) {
      Stop();
      return false;
    }
    ++pos_;
    return true;
  }
  bool Match(std::span<const uint8_t> known);
  bool MatchText(std::string_view text);
  std::string_view Text();
  // Remembers an object id: never 0, never used before. `text` is the string it names.
  bool NewId(int32_t id, const std::string* text = nullptr);
  // Checks a record's type byte and that its id is the one referenced.
  bool RecordStart(uint8_t type, int32_t id);
  // Counts the text a string item gives (a reference gives a copy): no more than the message's
  // own bytes, as the full reader allows.
  bool CountText(size_t length) {
    text_ += length;
    return text_ <= bytes_.size();
  }

  std::span<const uint8_t> bytes_;
  const NrbfClassTable& table_;
  size_t pos_ = 0;
  bool ok_ = true;
  int32_t rootId_ = 0;
  // The class records seen, by their metadata id (the id of the object that carried them).
  static constexpr size_t kMostClassRecords = 8;
  std::array<std::pair<int32_t, const NrbfClass*>, kMostClassRecords> metadata_;
  size_t metadataCount_ = 0;
  // A save holds a few ids; a message with more goes to the full reader, which takes up to
  // kNrbfMaxRecords: whatever this reader takes, that one takes too.
  static constexpr size_t kMostIds = 64;
  static_assert(kMostIds <= static_cast<size_t>(kNrbfMaxRecords));
  std::array<std::pair<int32_t, const std::string*>, kMostIds> ids_;
  size_t idCount_ = 0;
  size_t text_ = 0;
};

}  // namespace platform
