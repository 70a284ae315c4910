/*
 * Parses one .NET binary message into an NrbfObject tree, checking classes, members and types
 * against the schema of the expected root. Reader first walks the bytes front to back: records are
 * stored under their ids, class layouts are kept for later objects of the same class, and
 * references become fixups because their targets may come later. After the end record, Resolve
 * starts at the root and fills the fixups recursively, moving each object into its one owner and
 * copying strings. Parse errors are thrown with a byte offset, and NrbfRead turns them into a
 * failed Result.
 */
#include "platform/serialization/NrbfReader.h"

#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/serialization/NrbfClassTable.h"
#include "platform/serialization/NrbfFormat.h"

namespace platform {

namespace {

using namespace nrbf;

// Thrown by Fail at any depth of the parse and caught in NrbfRead.
struct ParseError {
  size_t offset;
  std::string message;
};

// How the members of one class appear in the file: file member i fills schema member order[i].
struct Layout {
  const NrbfClass* cls;
  // For a class declared as a, b but written as b, a this is {1, 0}. It stays empty for a layout
  // taken from the class table, where inOrder is set.
  std::vector<uint16_t> order;
  bool inOrder = false;  // order[i] == i throughout
};

// A member or array item that names another record by id, filled in once every record is read.
struct Fixup {
  // Points into an object's member vector or a string array's slots, so neither may reallocate
  // between the read and Resolve.
  NrbfValue* slot;
  int32_t id;
  const NrbfMember* member;  // what the slot expects
  size_t offset;
};

enum class RecordKind : uint8_t { Class, BoolArray, StringArray, ValueArray, String, InPlace };

struct Record {
  RecordKind kind;
  // Set for Class and ValueArray records, null for the other kinds.
  const NrbfClass* cls;
  size_t offset;
  NrbfValue content;
  std::vector<Fixup> fixups;
  // Set when the root lookup or a fixup claims the record. Strings may be shared and never set it;
  // the other kinds can be claimed once, which rules out shared objects and cycles.
  bool used = false;
};

const char* KindName(RecordKind kind) {
  switch (kind) {
    case RecordKind::Class:
      return "a class object";
    case RecordKind::BoolArray:
      return "a bool array";
    case RecordKind::StringArray:
      return "a string array";
    case RecordKind::ValueArray:
      return "an array of value objects";
    case RecordKind::String:
      return "a string";
    case RecordKind::InPlace:
      return "a value object";
  }
  return "a record";
}

// A name from the file, short enough for a log line.
std::string Quoted(std::string_view name) {
  constexpr size_t kMost = 60;
  std::string quoted(1, '"');
  quoted.append(name.substr(0, kMost));
  if (name.size() > kMost) quoted.append("...");
  quoted.push_back('"');
  return quoted;
}

// Walks the schema depth first. The check against `out` also ends the recursion when classes refer
// to each other in a circle.
void CollectClasses(const NrbfClass& cls, std::vector<const NrbfClass*>& out) {
  for (const NrbfClass* known : out) {
    if (known == &cls) return;
  }
  out.push_back(&cls);
  for (const NrbfMember& m : cls.members) {
    if (m.cls != nullptr) CollectClasses(*m.cls, out);
  }
}

// Good for one message: Read advances pos_ to the end and moves the result out of records_, so
// each NrbfRead call makes its own Reader.
class Reader {
 public:
  Reader(std::span<const uint8_t> bytes, const NrbfClass& rootClass, std::string_view library,
         const NrbfClassTable* table)
      : bytes_(bytes), rootClass_(rootClass), library_(library), table_(table) {
    classes_.reserve(8);
    CollectClasses(rootClass, classes_);
  }

  NrbfObject Read() {
    const int32_t rootId = Header();
    while (!MessageEnd())
      TopLevelRecord();
    return Resolve(rootId);
  }

 private:
  // --- the bytes ---
  size_t Left() const { return bytes_.size() - pos_; }

  [[noreturn]] void Fail(size_t offset, std::string message) const {
    throw ParseError{offset, std::move(message)};
  }

  void Need(size_t count) const {
    // Compared with the bytes left instead of adding to pos_, a sum that could overflow for a huge
    // count.
    if (count > Left()) [[unlikely]] {
      TooShort(count);
    }
  }

  // Kept out of line so that building the message is not inlined into the byte reads that call
  // Need.
  [[noreturn]] [[gnu::noinline]] void TooShort(size_t count) const {
    Fail(pos_, "needs " + std::to_string(count) + " bytes, " + std::to_string(Left()) + " left");
  }

  uint8_t Byte() {
    Need(1);
    return bytes_[pos_++];
  }

  template <class T>
  T Raw() {
    Need(sizeof(T));
    T v;
    // memcpy because the position may be unaligned. The format stores numbers little-endian and
    // they are taken as they are, so this relies on a little-endian machine.
    std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return v;
  }

  int32_t Int32() { return Raw<int32_t>(); }

  // A count or length: never negative, never more than the bytes left can hold.
  int32_t Count(const char* what, size_t bytesPerItem) {
    const size_t at = pos_;
    const int32_t n = Int32();
    if (n < 0) Fail(at, std::string(what) + " is negative (" + std::to_string(n) + ")");
    // Dividing avoids an overflowing product: with 9 bytes per item and 100 bytes left, 11 items
    // pass and 12 fail. A caller that passes 0 skips this test and must limit the count itself.
    if (bytesPerItem > 0 && static_cast<size_t>(n) > Left() / bytesPerItem) {
      Fail(at, std::string(what) + " " + std::to_string(n) + " is more than the " +
                   std::to_string(Left()) + " bytes left can hold");
    }
    return n;
  }

  // A length-prefixed string as a view of the file's bytes: the byte count in 7-bit groups.
  std::string_view StringView() {
    const size_t at = pos_;
    uint32_t length = 0;
    // The low group comes first and the high bit says another byte follows: AC 02 gives 0x2C + (2
    // << 7) = 300. A fifth byte is read at shift 28; a sixth would need shift 35 and is refused.
    for (int shift = 0;; shift += 7) {
      if (shift > 28) Fail(at, "string length is longer than five bytes");
      const uint8_t b = Byte();
      length |= static_cast<uint32_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) break;
    }
    // The length is a signed 32-bit number in the format, so bit 31 must be clear.
    if (length > 0x7FFFFFFFu) Fail(at, "string length is negative");
    if (length > Left()) {
      Fail(at,
           "string of " + std::to_string(length) + " bytes, " + std::to_string(Left()) + " left");
    }
    // No copy is made: the view is valid as long as the caller's buffer is.
    std::string_view text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return text;
  }

  // Names are only compared with the game's own; texts are kept, so they must be UTF-8.
  std::string String() {
    const std::string_view text = StringView();
    if (!IsValidUtf8(text)) Fail(pos_ - text.size(), "string is not UTF-8");
    CountText(pos_ - text.size(), text.size());
    return std::string(text);
  }

  // Every text the message gives, each copy through a reference again.
  void CountText(size_t at, size_t length) {
    // Limits the text to the file's own size, or a small file could expand without bound by
    // referring to one long string many times. In a 1000-byte file, a 400-byte string counts 400
    // where it is written and 800 after one reference; a second reference makes 1200 and fails.
    text_ += length;
    if (text_ > bytes_.size()) {
      Fail(at, "its strings give more text than the " + std::to_string(bytes_.size()) +
                   " bytes of the file (each reference counts the whole string again)");
    }
  }

  // --- records ---
  int32_t Header() {
    if (Byte() != kSerializationHeader) Fail(0, "not a serialisation header");
    const int32_t rootId = Int32();
    Int32();  // header id: only remoting headers use it
    const int32_t major = Int32();
    const int32_t minor = Int32();
    if (major != kMajorVersion || minor != kMinorVersion) {
      // The major version sits at offset 9, after the type byte and two four-byte ids; the root id
      // is at offset 1.
      Fail(9, "format version " + std::to_string(major) + "." + std::to_string(minor));
    }
    if (rootId <= 0) Fail(1, "root id " + std::to_string(rootId));
    return rootId;
  }

  // Looks at the next type byte and consumes it only when it is the end record, so TopLevelRecord
  // still finds its own type byte. The end record must be the last byte of the data.
  bool MessageEnd() {
    if (Left() == 0) Fail(pos_, "message ends without its end record");
    if (bytes_[pos_] != kMessageEnd) return false;
    ++pos_;
    if (Left() != 0) Fail(pos_, std::to_string(Left()) + " bytes after the end record");
    return true;
  }

  void TopLevelRecord() {
    const size_t at = pos_;
    const uint8_t type = Byte();
    switch (type) {
      case kBinaryLibrary:
        Library(at);
        return;
      case kClassWithMembersAndTypes:
      case kClassWithId:
        TopLevelClass(at, type);
        return;
      case kBinaryObjectString: {
        // The id is read in a statement of its own, because it comes before the text in the file
        // and both reads move pos_.
        const int32_t id = NewId(at, Int32());
        AddRecord(id, {RecordKind::String, nullptr, at, String(), {}});
        return;
      }
      case kArraySinglePrimitive:
        BoolArray(at);
        return;
      case kArraySingleString:
        StringArray(at);
        return;
      case kBinaryArray:
        ValueArray(at);
        return;
      default:
        Fail(at, "record type " + std::to_string(type) + " does not belong here");
    }
  }

  void Library(size_t at) {
    const int32_t id = NewId(at, Int32());
    const std::string_view name = StringView();
    if (name != library_) Fail(at, "unknown library " + Quoted(name));
    // With a single library allowed, libraryId_ is set once; 0 means none yet, which works because
    // NewId refuses id 0.
    if (libraryId_ != 0) Fail(at, "a second library record");
    libraryId_ = id;
    // The library takes a record so its id counts as used. No slot expects the kind InPlace, so a
    // reference to the library ends in Mismatch.
    AddRecord(id, {RecordKind::InPlace, nullptr, at, NrbfNull{}, {}});
  }

  // Checks an id without storing it; the caller must follow with AddRecord, or a later duplicate
  // would go unnoticed. Negative ids are accepted.
  int32_t NewId(size_t at, int32_t id) {
    if (id == 0) Fail(at, "object id 0");
    if (ids_.size() >= static_cast<size_t>(kNrbfMaxRecords)) {
      Fail(at,
           "more than " + std::to_string(kNrbfMaxRecords) + " records, more than any save holds");
    }
    if (ids_.contains(id)) Fail(at, "object id " + std::to_string(id) + " is used twice");
    return id;
  }

  void AddRecord(int32_t id, Record record) {
    // Keeps an index, not a pointer, since records_ can reallocate while later records are added.
    ids_.emplace(id, records_.size());
    records_.push_back(std::move(record));
  }

  void CheckLibrary(size_t at, int32_t id) {
    if (libraryId_ == 0 || id != libraryId_) {
      Fail(at, "library id " + std::to_string(id) + " was not declared");
    }
  }

  const NrbfClass* KnownClass(size_t at, std::string_view name) const {
    // Searches just the classes reachable from the root's schema, so a file cannot bring in
    // another type.
    for (const NrbfClass* cls : classes_) {
      if (cls->name == name) return cls;
    }
    Fail(at, "class " + Quoted(name) + " is not a record of the game");
  }

  // The class part of a ClassWithMembersAndTypes or ClassWithId record, after its type byte.
  const Layout& ClassMetadata(size_t at, uint8_t type, int32_t& id, bool inPlace) {
    // An in-place id skips the duplicate check and never enters ids_, but it can still name a
    // layout in metadata_ for later objects.
    id = inPlace ? Int32() : NewId(at, Int32());
    if (id == 0) Fail(at, "object id 0");
    if (type == kClassWithId) {
      const size_t metaAt = pos_;
      // Names the earlier object whose record carried the full class description, not this
      // object's own id.
      const int32_t metadataId = Int32();
      auto it = metadata_.find(metadataId);
      if (it == metadata_.end()) {
        Fail(metaAt, "class metadata " + std::to_string(metadataId) + " not seen before");
      }
      // The reference stays valid while nested objects add layouts, because unordered_map does not
      // move its elements when it grows.
      return it->second;
    }
    if (const NrbfClass* known = TableClass()) {
      // The order is left empty: Members does not read it when inOrder is true.
      auto [it, isNew] = metadata_.emplace(id, Layout{known, {}, true});
      if (!isNew) Fail(at, "class metadata " + std::to_string(id) + " is given twice");
      return it->second;
    }
    const NrbfClass* cls = KnownClass(at, StringView());
    const size_t countAt = pos_;
    const int32_t count = Count("member count", 1);
    if (static_cast<size_t>(count) != cls->members.size()) {
      Fail(countAt, std::string(cls->name) + " has " + std::to_string(count) +
                        " members, expected " + std::to_string(cls->members.size()));
    }
    Layout layout{cls, std::vector<uint16_t>(cls->members.size())};
    // An equal count plus no repeated name makes the order a full permutation, so each member of
    // the object gets a value.
    std::vector<bool> seen(cls->members.size());
    layout.inOrder = true;
    for (size_t i = 0; i < layout.order.size(); ++i) {
      layout.order[i] = MemberIndex(*cls, i, seen);
      if (layout.order[i] != i) layout.inOrder = false;
    }
    std::vector<uint8_t> binaryTypes(layout.order.size());
    // The record lists the type bytes of all members first and only then the extra details some
    // types need, hence two loops.
    for (uint8_t& b : binaryTypes) {
      b = Byte();
    }
    for (size_t i = 0; i < layout.order.size(); ++i) {
      MemberType(cls->members[layout.order[i]], binaryTypes[i]);
    }
    CheckLibrary(pos_, Int32());
    auto [it, isNew] = metadata_.emplace(id, std::move(layout));
    if (!isNew) Fail(at, "class metadata " + std::to_string(id) + " is given twice");
    return it->second;
  }

  // A class record of ours exactly as the table holds it: the same bytes parse to the same
  // layout, so they are only compared. Anything else goes through the full checks.
  const NrbfClass* TableClass() {
    // The table's bytes include library id 2, so a file that declared another id cannot match and
    // takes the full path.
    if (table_ == nullptr || libraryId_ != kNrbfTableLibraryId) return nullptr;
    for (const NrbfClass* cls : classes_) {
      const std::span<const uint8_t> known = table_->Metadata(*cls);
      if (known.empty() || known.size() > Left()) continue;
      if (std::memcmp(bytes_.data() + pos_, known.data(), known.size()) != 0) continue;
      // Skips from the class name through the library id. On a mismatch pos_ has not moved, so the
      // caller can parse from the name.
      pos_ += known.size();
      return cls;
    }
    return nullptr;
  }

  uint16_t MemberIndex(const NrbfClass& cls, size_t fileIndex, std::vector<bool>& seen) {
    const size_t at = pos_;
    const std::string_view name = StringView();
    // Files list members in declaration order; look there first.
    size_t index = fileIndex < cls.members.size() && cls.members[fileIndex].name == name
                       ? fileIndex
                       : cls.members.size();
    for (size_t i = 0; index == cls.members.size() && i < cls.members.size(); ++i) {
      if (cls.members[i].name == name) index = i;
    }
    if (index == cls.members.size()) {
      Fail(at, std::string(cls.name) + " has no member " + Quoted(name));
    }
    if (seen[index]) Fail(at, "member " + Quoted(name) + " appears twice");
    seen[index] = true;
    return static_cast<uint16_t>(index);
  }

  // Checks the type a file gives a member against the type the game declares.
  void MemberType(const NrbfMember& m, uint8_t binaryType) {
    const size_t at = pos_;
    // The second byte exists only for primitive types, so it is read only after the first byte has
    // matched.
    auto expectPrimitive = [&](uint8_t wantBinary, uint8_t wantPrimitive) {
      if (binaryType != wantBinary || Byte() != wantPrimitive) WrongType(at, m);
    };
    auto expectClass = [&](std::string_view suffix) {
      if (binaryType != kBinaryTypeClass) WrongType(at, m);
      const std::string_view name = StringView();
      // Compares with class name plus suffix without building a string: for a class named Item and
      // suffix "[]" the name must be 6 characters, start with Item and end with [].
      if (name.size() != m.cls->name.size() + suffix.size() || !name.starts_with(m.cls->name) ||
          !name.ends_with(suffix)) {
        WrongType(at, m);
      }
      CheckLibrary(pos_, Int32());
    };
    switch (m.type) {
      case NrbfType::Boolean:
        return expectPrimitive(kBinaryTypePrimitive, kPrimitiveBoolean);
      case NrbfType::Int32:
        return expectPrimitive(kBinaryTypePrimitive, kPrimitiveInt32);
      case NrbfType::Int64:
        return expectPrimitive(kBinaryTypePrimitive, kPrimitiveInt64);
      case NrbfType::Single:
        return expectPrimitive(kBinaryTypePrimitive, kPrimitiveSingle);
      case NrbfType::BoolArray:
        return expectPrimitive(kBinaryTypePrimitiveArray, kPrimitiveBoolean);
      case NrbfType::String:
        if (binaryType != kBinaryTypeString) WrongType(at, m);
        return;
      case NrbfType::StringArray:
        if (binaryType != kBinaryTypeStringArray) WrongType(at, m);
        return;
      // The format describes an enum as a class of its own, so its member names a class just as an
      // object member does.
      case NrbfType::Enum:
      case NrbfType::Object:
        return expectClass("");
      case NrbfType::ValueArray:
        return expectClass("[]");
    }
  }

  [[noreturn]] void WrongType(size_t at, const NrbfMember& m) const {
    Fail(at, "member \"" + std::string(m.name) + "\" has another type than the game's");
  }

  void TopLevelClass(size_t at, uint8_t type) {
    int32_t id = 0;
    const Layout& layout = ClassMetadata(at, type, id, false);
    // Value objects are written inside their owner or array, so one that stands alone is refused.
    if (layout.cls->isValueType) {
      Fail(at, "value object " + std::string(layout.cls->name) + " outside its owner");
    }
    auto object = std::make_unique<NrbfObject>();
    const size_t index = records_.size();
    // The record is added before its members are read: they attach their fixups to it by index,
    // and strings inside them add records of their own.
    AddRecord(id, {RecordKind::Class, layout.cls, at, NrbfNull{}, {}});
    Members(layout, *object, index, 0);
    // Looked up again by index, since reading the members may have moved records_. The move leaves
    // the members where the fixups point.
    records_[index].content = std::move(object);
  }

  // An object written in place (a value object inside its owner).
  void InPlaceObject(const NrbfClass& expected, NrbfObject& object, size_t owner, int depth) {
    const size_t at = pos_;
    const uint8_t type = Byte();
    if (type != kClassWithMembersAndTypes && type != kClassWithId) {
      Fail(at, "expected a " + std::string(expected.name) + " object, found record type " +
                   std::to_string(type));
    }
    int32_t id = 0;
    // Value objects are never referenced, so their ids need not be remembered.
    const Layout& layout = ClassMetadata(at, type, id, true);
    // Compares addresses, so a class must be described by one NrbfClass object throughout the
    // schema.
    if (layout.cls != &expected) {
      Fail(at, "expected a " + std::string(expected.name) + " object, found " +
                   std::string(layout.cls->name));
    }
    // The fixups go to the enclosing top-level record, as a value object has no record of its own.
    Members(layout, object, owner, depth + 1);
  }

  void Members(const Layout& layout, NrbfObject& object, size_t owner, int depth) {
    // Bounds the recursion, so nested value objects cannot exhaust the stack.
    if (depth > kNrbfMaxDepth) Fail(pos_, "objects nested deeper than the game's records");
    object.cls = layout.cls;
    const auto& members = layout.cls->members;
    if (!layout.inOrder) {
      // Sized once up front: values arrive in file order but land at their schema index, and the
      // slots do not move afterwards.
      object.members.resize(members.size());
      for (uint16_t index : layout.order) {
        MemberValue(members[index], object.members[index], owner, depth);
      }
      return;
    }
    // Members in declaration order (as BinaryFormatter writes them) are built in place; the
    // reserve keeps the slots that fixups point at from moving.
    object.members.clear();
    object.members.reserve(members.size());
    for (const NrbfMember& m : members) {
      switch (m.type) {
        case NrbfType::Boolean:
          object.members.emplace_back(std::in_place_type<bool>, Bool());
          break;
        case NrbfType::Int32:
          object.members.emplace_back(std::in_place_type<int32_t>, Int32());
          break;
        case NrbfType::Int64:
          object.members.emplace_back(std::in_place_type<int64_t>, Raw<int64_t>());
          break;
        case NrbfType::Single:
          object.members.emplace_back(std::in_place_type<float>, Raw<float>());
          break;
        default:
          MemberValue(m, object.members.emplace_back(), owner, depth);
          break;
      }
    }
  }

  // Reads one value into an existing slot. Numbers, bools and enums are complete at once; strings
  // and references may leave a fixup with the owner.
  void MemberValue(const NrbfMember& m, NrbfValue& slot, size_t owner, int depth) {
    switch (m.type) {
      case NrbfType::Boolean:
        slot.emplace<bool>(Bool());
        return;
      case NrbfType::Int32:
        slot.emplace<int32_t>(Int32());
        return;
      case NrbfType::Int64:
        slot.emplace<int64_t>(Raw<int64_t>());
        return;
      case NrbfType::Single:
        slot.emplace<float>(Raw<float>());
        return;
      // An enum is written as an object holding its number. It is unwrapped here, so the tree
      // keeps a plain int32; the schema's enum class must have an int32 as its first member.
      case NrbfType::Enum: {
        NrbfObject wrapper;
        InPlaceObject(*m.cls, wrapper, owner, depth);
        slot.emplace<int32_t>(std::get<int32_t>(wrapper.members[0]));
        return;
      }
      case NrbfType::String:
        return StringItem(m, slot, owner);
      case NrbfType::Object:
      case NrbfType::BoolArray:
      case NrbfType::StringArray:
      case NrbfType::ValueArray:
        return ReferenceOrNull(m, slot, owner);
    }
  }

  bool Bool() {
    const size_t at = pos_;
    const uint8_t b = Byte();
    if (b > 1) Fail(at, "boolean " + std::to_string(b));
    return b == 1;
  }

  void StringItem(const NrbfMember& m, NrbfValue& slot, size_t owner) {
    const size_t at = pos_;
    const uint8_t type = Byte();
    // The slot keeps its default-constructed value.
    if (type == kObjectNull) return;
    if (type == kMemberReference) {
      records_[owner].fixups.push_back({&slot, Int32(), &m, at});
      return;
    }
    if (type != kBinaryObjectString) {
      Fail(at, "expected a string, found record type " + std::to_string(type));
    }
    const int32_t id = NewId(at, Int32());
    std::string text = String();
    // The slot gets a copy and the record keeps the text, because later references may name this
    // id.
    slot = text;
    AddRecord(id, {RecordKind::String, nullptr, at, std::move(text), {}});
  }

  void ReferenceOrNull(const NrbfMember& m, NrbfValue& slot, size_t owner) {
    const size_t at = pos_;
    const uint8_t type = Byte();
    if (type == kObjectNull) return;
    // Objects and arrays never appear inline here: the member holds a reference, and the target is
    // a top-level record that may come later.
    if (type != kMemberReference) {
      Fail(at, "member \"" + std::string(m.name) + "\" expects a reference, found record type " +
                   std::to_string(type));
    }
    records_[owner].fixups.push_back({&slot, Int32(), &m, at});
  }

  void BoolArray(size_t at) {
    const int32_t id = NewId(at, Int32());
    // The item size is passed as 0 because the element type byte still stands between the length
    // and the items; the test below covers them at one byte each.
    const int32_t length = Count("array length", 0);
    if (Byte() != kPrimitiveBoolean) Fail(pos_ - 1, "only bool arrays are records of the game");
    if (static_cast<size_t>(length) > Left()) {
      Fail(at, "bool array of " + std::to_string(length) + " items, " + std::to_string(Left()) +
                   " bytes left");
    }
    NrbfBoolArray values(length);
    for (int32_t i = 0; i < length; ++i)
      values[i] = Bool();
    AddRecord(id, {RecordKind::BoolArray, nullptr, at, std::move(values), {}});
  }

  void StringArray(size_t at) {
    const int32_t id = NewId(at, Int32());
    const size_t lengthAt = pos_;
    const int32_t length = Count("array length", 0);
    // A run of nulls holds up to 255 items in two bytes; longer arrays are no record of ours.
    if (length > kNrbfMaxStringArrayLength || static_cast<size_t>(length) > Left() * 255) {
      Fail(lengthAt, "string array of " + std::to_string(length) + " items is too long");
    }
    // The sum over all string arrays is limited too, since null runs let a few bytes stand for
    // many items.
    stringItems_ += length;
    if (stringItems_ > kNrbfMaxStringArrayLength) {
      Fail(lengthAt, "string arrays of more than " + std::to_string(kNrbfMaxStringArrayLength) +
                         " items in all");
    }
    const size_t index = records_.size();
    AddRecord(id, {RecordKind::StringArray, nullptr, at, NrbfNull{}, {}});
    // Static because fixups keep a pointer to it until Resolve, long after this method has
    // returned.
    static constexpr NrbfMember kItem{"item", NrbfType::String};
    // Items are read into member slots so references to strings resolve like members do;
    // ResolveRecord moves them into the array.
    std::vector<NrbfValue> slots(length);
    for (int32_t i = 0; i < length;) {
      const int32_t nulls = NullRun(length - i);
      if (nulls > 0) {
        // Null items keep their default slots, so skipping ahead is enough.
        i += nulls;
        continue;
      }
      StringItem(kItem, slots[i], index);
      ++i;
    }
    records_[index].content = NrbfStringArray(length);
    // Moving the vector hands over its buffer, so the fixups' pointers into the slots stay valid.
    stringArraySlots_.emplace(index, std::move(slots));
  }

  // Reads a run of null items if one starts here; returns how many items it covers.
  int32_t NullRun(int32_t itemsLeft) {
    // Only peeks at the type; when no run starts here nothing is consumed and StringItem reads the
    // same byte again.
    Need(1);
    const size_t at = pos_;
    const uint8_t type = bytes_[pos_];
    int32_t count = 0;
    if (type == kObjectNull) {
      ++pos_;
      count = 1;
    } else if (type == kObjectNullMultiple256) {
      ++pos_;
      count = Byte();
    } else if (type == kObjectNullMultiple) {
      ++pos_;
      count = Int32();
    } else {
      return 0;
    }
    // A run of zero is refused, since StringArray takes 0 to mean that an item follows. With 5
    // items left, a run of 5 passes and 6 fails.
    if (count <= 0 || count > itemsLeft) {
      Fail(at, "run of " + std::to_string(count) + " nulls with " + std::to_string(itemsLeft) +
                   " items left");
    }
    return count;
  }

  void ValueArray(size_t at) {
    const int32_t id = NewId(at, Int32());
    if (Byte() != kBinaryArraySingle) Fail(pos_ - 1, "only single arrays are records of the game");
    if (Int32() != 1) Fail(pos_ - 4, "array rank is not 1");
    // Every element is at least a 9-byte ClassWithId record.
    const size_t lengthAt = pos_;
    const int32_t length = Count("array length", 9);
    const size_t typeAt = pos_;
    if (Byte() != kBinaryTypeClass) Fail(typeAt, "array items are not value objects");
    const NrbfClass* cls = KnownClass(typeAt, StringView());
    if (!cls->isValueType) Fail(typeAt, std::string(cls->name) + " is not a value class");
    CheckLibrary(pos_, Int32());
    // Its members follow each element's record: the items are made only when they fit.
    if (static_cast<size_t>(length) > Left() / NrbfSmallestValueObject(*cls)) {
      Fail(lengthAt, "array length " + std::to_string(length) + " is more than the " +
                         std::to_string(Left()) + " bytes left can hold");
    }
    const size_t index = records_.size();
    AddRecord(id, {RecordKind::ValueArray, cls, at, NrbfNull{}, {}});
    // Created at full length before reading, so no element moves while fixups are collected.
    NrbfValueArray elements(length);
    for (NrbfObject& element : elements)
      InPlaceObject(*cls, element, index, 0);
    records_[index].content = std::move(elements);
  }

  // --- references ---
  NrbfObject Resolve(int32_t rootId) {
    // Offset 1 is where the header holds the root id, for the error message.
    Record& root = Lookup(rootId, 1);
    if (root.kind != RecordKind::Class || root.cls != &rootClass_) {
      Fail(root.offset, "the root is not a " + std::string(rootClass_.name));
    }
    // Claimed before resolving, so a reference back to the root fails as a second use.
    root.used = true;
    ResolveRecord(root, 0);
    return std::move(*std::get<std::unique_ptr<NrbfObject>>(root.content));
  }

  Record& Lookup(int32_t id, size_t at) {
    auto it = ids_.find(id);
    if (it == ids_.end()) Fail(at, "object " + std::to_string(id) + " is never written");
    return records_[it->second];
  }

  // Completes one record by filling its fixups, each of which may resolve another record first.
  // Runs after the last AddRecord, so references into records_ stay valid through the recursion.
  void ResolveRecord(Record& record, int depth) {
    if (depth > kNrbfMaxDepth) Fail(record.offset, "objects nested deeper than the game's records");
    // The index is worked out from the address because stringArraySlots_ is keyed by it.
    const size_t index = static_cast<size_t>(&record - records_.data());
    auto strings = stringArraySlots_.find(index);
    for (const Fixup& f : record.fixups)
      Fill(f, depth);
    // Must follow the fixups, which may have just put referenced strings into these slots.
    if (strings != stringArraySlots_.end()) {
      auto& items = std::get<NrbfStringArray>(record.content);
      for (size_t i = 0; i < items.size(); ++i) {
        // A null item holds no string, so its array entry keeps the default value.
        if (auto* s = std::get_if<std::string>(&strings->second[i])) items[i] = std::move(*s);
      }
    }
  }

  void Fill(const Fixup& f, int depth) {
    Record& target = Lookup(f.id, f.offset);
    // Strings are copied, not moved, because several members may refer to the same one; CountText
    // charges each copy.
    if (f.member->type == NrbfType::String) {
      if (target.kind != RecordKind::String) Mismatch(f, target);
      CountText(f.offset, std::get<std::string>(target.content).size());
      *f.slot = std::get<std::string>(target.content);
      return;
    }
    // For a value array the class compared is that of its elements.
    if (target.kind != ExpectedKind(f.member->type) ||
        (f.member->cls != nullptr && target.cls != f.member->cls)) {
      Mismatch(f, target);
    }
    if (target.used) Fail(f.offset, "object " + std::to_string(f.id) + " is referenced twice");
    // Set before the recursion: if the target leads back to itself, the second visit finds the
    // mark and fails instead of looping.
    target.used = true;
    // The target is completed first and then moved into the slot, which leaves its record empty.
    ResolveRecord(target, depth + 1);
    *f.slot = std::move(target.content);
  }

  static RecordKind ExpectedKind(NrbfType type) {
    switch (type) {
      case NrbfType::BoolArray:
        return RecordKind::BoolArray;
      case NrbfType::StringArray:
        return RecordKind::StringArray;
      case NrbfType::ValueArray:
        return RecordKind::ValueArray;
      // Reached only for Object members: Fill handles strings itself, and numbers, bools and enums
      // never make fixups.
      default:
        return RecordKind::Class;
    }
  }

  [[noreturn]] void Mismatch(const Fixup& f, const Record& target) const {
    Fail(f.offset, "member \"" + std::string(f.member->name) + "\" refers to " +
                       KindName(target.kind) + " of another type");
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  const NrbfClass& rootClass_;
  std::string_view library_;
  const NrbfClassTable* table_;
  // The root class and what its members reach, gathered in the constructor.
  std::vector<const NrbfClass*> classes_;
  int32_t libraryId_ = 0;
  // Keyed by the id of the object that carried the class description, in-place objects included.
  std::unordered_map<int32_t, Layout> metadata_;
  // Object id to index in records_.
  std::unordered_map<int32_t, size_t> ids_;
  std::vector<Record> records_;
  // Keyed by index in records_, not by object id.
  std::unordered_map<size_t, std::vector<NrbfValue>> stringArraySlots_;
  size_t text_ = 0;
  int64_t stringItems_ = 0;
};

}  // namespace

// Adds up the fewest bytes an element can take, so that ValueArray can refuse an impossible length
// before allocating. An enum is a nested record: with one int32 inside it takes 9 + 4 = 13, so a
// class with an int32, such an enum and a string needs at least 9 + 4 + 13 + 1 = 27.
size_t NrbfSmallestValueObject(const NrbfClass& cls) {
  size_t bytes = 9;  // a ClassWithId record: type, id, metadata id
  for (const NrbfMember& m : cls.members) {
    switch (m.type) {
      case NrbfType::Int32:
      case NrbfType::Single:
        bytes += 4;
        break;
      case NrbfType::Int64:
        bytes += 8;
        break;
      case NrbfType::Enum:
        bytes += NrbfSmallestValueObject(*m.cls);
        break;
      default:  // a bool, or a null for the rest
        bytes += 1;
        break;
    }
  }
  return bytes;
}

namespace nrbf {

// Decodes each character in full, as the byte pattern alone does not show overlong forms or
// surrogates. E2 82 AC has a lead byte with two more to follow and gives 0x20AC.
bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<uint8_t>(s[i]);
    size_t extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // i + extra is the index of the character's last byte: a three-byte lead at index 4 of a
    // 6-byte string needs index 6 and fails.
    if (i + extra >= s.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<uint8_t>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest code point that needs this many extra bytes. C0 80 decodes to 0, below 0x80, so
    // it is refused as overlong; entry 0 is not reached, since ASCII has already continued.
    static constexpr uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace nrbf

// Runs a fresh Reader and turns ParseError and bad_alloc into failed Results; other exceptions
// pass through. The table may be null, which just means that class records are parsed in full.
Result<NrbfObject> NrbfRead(std::span<const uint8_t> bytes, const NrbfClass& rootClass,
                            std::string_view libraryName, const NrbfClassTable* table) {
  try {
    return Reader(bytes, rootClass, libraryName, table).Read();
  } catch (const ParseError& e) {
    return Result<NrbfObject>::Fail("save data invalid at offset " + std::to_string(e.offset) +
                                    ": " + e.message);
  } catch (const std::bad_alloc&) {
    return Result<NrbfObject>::Fail("save data needs more memory than there is");
  }
}

}  // namespace platform
