#include "platform/serialization/NrbfWriter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/serialization/NrbfClassTable.h"
#include "platform/serialization/NrbfFormat.h"

namespace platform {

namespace {

using namespace nrbf;

// An array or class object waiting for its turn after the object that first referenced it.
struct Pending {
  int32_t id;
  const NrbfMember* member;
  const NrbfValue* value;
};

class Writer {
 public:
  Writer(std::string_view libraryName, const NrbfClassTable* table)
      : libraryName_(libraryName), table_(table) {
    out_.resize(kFirstCapacity);
  }

  // The class record of `cls` from its name on, as ClassHeader writes it.
  std::vector<uint8_t> Metadata(const NrbfClass& cls, int32_t libraryId) {
    libraryId_ = libraryId;
    ClassMetadata(cls);
    out_.resize(size_);
    return std::move(out_);
  }

  std::vector<uint8_t> Write(const NrbfObject& root) {
    if (root.cls == nullptr || root.cls->isValueType) {
      throw std::logic_error("the root of a save file must be a class object");
    }
    const int32_t rootId = NewId();
    Header(rootId);
    libraryId_ = NewId();
    Byte(kBinaryLibrary);
    Int32(libraryId_);
    String(libraryName_);
    ClassObject(rootId, root);
    for (size_t i = 0; i < pending_.size(); ++i) {
      const Pending next = pending_[i];
      PendingObject(next);
    }
    Byte(kMessageEnd);
    out_.resize(size_);
    return std::move(out_);
  }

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

  void Header(int32_t rootId) {
    Byte(kSerializationHeader);
    Int32(rootId);
    Int32(kHeaderId);
    Int32(kMajorVersion);
    Int32(kMinorVersion);
  }

  void ClassObject(int32_t id, const NrbfObject& object) {
    ClassHeader(id, *object.cls);
    const auto& members = object.cls->members;
    for (size_t i = 0; i < members.size(); ++i) {
      MemberValue(members[i], object.members[i]);
    }
  }

  void ClassHeader(int32_t id, const NrbfClass& cls) {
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
    if (table_ != nullptr && libraryId_ == kNrbfTableLibraryId) {
      const std::span<const uint8_t> known = table_->Metadata(cls);
      if (!known.empty()) {
        std::memcpy(Room(known.size()), known.data(), known.size());
        return;
      }
    }
    ClassMetadata(cls);
  }

  void ClassMetadata(const NrbfClass& cls) {
    String(cls.name);
    Int32(static_cast<int32_t>(cls.members.size()));
    for (const NrbfMember& m : cls.members)
      String(m.name);
    for (const NrbfMember& m : cls.members)
      Byte(BinaryTypeOf(m.type));
    for (const NrbfMember& m : cls.members)
      AdditionalInfo(m);
    Int32(libraryId_);
  }

  static uint8_t BinaryTypeOf(NrbfType type) {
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

  void AdditionalInfo(const NrbfMember& m) {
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
        String(m.cls->name);
        Int32(libraryId_);
        return;
      case NrbfType::ValueArray:
        String(m.cls->name, "[]");
        Int32(libraryId_);
        return;
    }
  }

  void MemberValue(const NrbfMember& member, const NrbfValue& value) {
    switch (member.type) {
      case NrbfType::Boolean:
        Byte(std::get<bool>(value) ? 1 : 0);
        return;
      case NrbfType::Int32:
        Int32(std::get<int32_t>(value));
        return;
      case NrbfType::Int64:
        Raw(std::get<int64_t>(value));
        return;
      case NrbfType::Single:
        Raw(std::get<float>(value));
        return;
      case NrbfType::Enum:
        ClassHeader(ValueObjectId(), *member.cls);
        Int32(std::get<int32_t>(value));
        return;
      case NrbfType::String:
        if (std::holds_alternative<NrbfNull>(value)) {
          Byte(kObjectNull);
        } else {
          StringObject(std::get<std::string>(value));
        }
        return;
      case NrbfType::Object:
      case NrbfType::BoolArray:
      case NrbfType::StringArray:
      case NrbfType::ValueArray:
        if (std::holds_alternative<NrbfNull>(value)) {
          Byte(kObjectNull);
          return;
        }
        Reference(member, value);
        return;
    }
  }

  void Reference(const NrbfMember& member, const NrbfValue& value) {
    const int32_t id = NewId();
    pending_.push_back({id, &member, &value});
    Byte(kMemberReference);
    Int32(id);
  }

  void StringObject(const std::string& text) {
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
    String(text);
  }

  void PendingObject(const Pending& p) {
    switch (p.member->type) {
      case NrbfType::Object:
        ClassObject(p.id, *std::get<std::unique_ptr<NrbfObject>>(*p.value));
        return;
      case NrbfType::BoolArray:
        BoolArray(p.id, std::get<NrbfBoolArray>(*p.value));
        return;
      case NrbfType::StringArray:
        StringArray(p.id, std::get<NrbfStringArray>(*p.value));
        return;
      case NrbfType::ValueArray:
        ValueArray(p.id, *p.member->cls, std::get<NrbfValueArray>(*p.value));
        return;
      default:
        throw std::logic_error("only objects and arrays wait for their turn");
    }
  }

  void BoolArray(int32_t id, const NrbfBoolArray& values) {
    Byte(kArraySinglePrimitive);
    Int32(id);
    Int32(static_cast<int32_t>(values.size()));
    Byte(kPrimitiveBoolean);
    for (bool v : values)
      Byte(v ? 1 : 0);
  }

  void StringArray(int32_t id, const NrbfStringArray& values) {
    Byte(kArraySingleString);
    Int32(id);
    Int32(static_cast<int32_t>(values.size()));
    int32_t nulls = 0;
    for (const auto& v : values) {
      if (!v) {
        ++nulls;
        continue;
      }
      NullRun(nulls);
      nulls = 0;
      StringObject(*v);
    }
    NullRun(nulls);
  }

  // BinaryFormatter writes a run of null array items as one record.
  void NullRun(int32_t count) {
    if (count == 0) return;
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

  void ValueArray(int32_t id, const NrbfClass& cls, const NrbfValueArray& values) {
    Byte(kBinaryArray);
    Int32(id);
    Byte(kBinaryArraySingle);
    Int32(1);
    Int32(static_cast<int32_t>(values.size()));
    Byte(kBinaryTypeClass);
    String(cls.name);
    Int32(libraryId_);
    for (const NrbfObject& element : values)
      ClassObject(ValueObjectId(), element);
  }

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

  [[gnu::noinline]] void Grow(size_t count) {
    out_.resize(std::max(out_.size() * 2, size_ + count));
  }

  void Byte(uint8_t b) { *Room(1) = b; }
  void Int32(int32_t v) { Raw(v); }

  template <class T>
  void Raw(T v) {
    std::memcpy(Room(sizeof(T)), &v, sizeof(T));  // the format is little-endian, like every target
  }

  // A length-prefixed UTF-8 string: the byte count in 7-bit groups, low group first. The text
  // may come in two pieces (an array type is its element's name and "[]"), so no name is built.
  void String(std::string_view text, std::string_view tail = {}) {
    uint32_t length = static_cast<uint32_t>(text.size() + tail.size());
    uint8_t* at = Room(5 + text.size() + tail.size());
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

  std::string_view libraryName_;
  const NrbfClassTable* table_;
  static constexpr size_t kFirstCapacity = 4096;
  std::vector<uint8_t> out_;
  size_t size_ = 0;
  int32_t nextId_ = 1;
  int32_t lastId_ = 0;
  int32_t libraryId_ = 0;
  std::vector<std::pair<const NrbfClass*, int32_t>> metadata_;
  std::unordered_map<std::string_view, int32_t> strings_;
  std::vector<Pending> pending_;
};

}  // namespace

std::vector<uint8_t> NrbfWrite(const NrbfObject& root, std::string_view libraryName,
                               const NrbfClassTable* table) {
  return Writer(libraryName, table).Write(root);
}

namespace {

void CollectClasses(const NrbfClass& cls, std::vector<const NrbfClass*>& out) {
  for (const NrbfClass* known : out) {
    if (known == &cls) return;
  }
  out.push_back(&cls);
  for (const NrbfMember& m : cls.members) {
    if (m.cls != nullptr) CollectClasses(*m.cls, out);
  }
}

}  // namespace

NrbfClassTable::NrbfClassTable(std::initializer_list<const NrbfClass*> roots) {
  std::vector<const NrbfClass*> classes;
  for (const NrbfClass* root : roots)
    CollectClasses(*root, classes);
  for (const NrbfClass* cls : classes)
    entries_.emplace_back(cls, Writer({}, nullptr).Metadata(*cls, kNrbfTableLibraryId));
}

}  // namespace platform
