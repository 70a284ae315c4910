#pragma once

// The shape of the records the game keeps in its .NET binary files (MS-NRBF), and the values
// the writer takes and the reader gives back. A record class lists its members in declaration
// order with their .NET names and types; the writer and the reader accept nothing else.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

enum class NrbfType : uint8_t {
  Boolean,      // bool, written in place
  Int32,        // int, written in place
  Int64,        // long, written in place
  Single,       // float, written in place
  String,       // string: a string record or a reference to one
  Enum,         // value object of `cls` with the single Int32 member "value__", in place
  Object,       // reference to an object of the class `cls`, written after its owner
  BoolArray,    // bool[]: a primitive array, written after its owner
  StringArray,  // string[], written after its owner
  ValueArray,   // array of the value class `cls`, its elements in place, after its owner
};

struct NrbfClass;

struct NrbfMember {
  std::string_view name;
  NrbfType type;
  const NrbfClass* cls = nullptr;  // for Enum, Object and ValueArray
};

struct NrbfClass {
  std::string_view name;  // .NET full type name, nested classes joined by '+'
  bool isValueType;       // a struct or enum: written in place, never referenced
  std::span<const NrbfMember> members;
};

// The single member every enumeration object carries.
inline constexpr NrbfMember kNrbfEnumMembers[] = {{"value__", NrbfType::Int32}};

struct NrbfObject;
struct NrbfNull {};
using NrbfBoolArray = std::vector<bool>;
using NrbfStringArray = std::vector<std::optional<std::string>>;
using NrbfValueArray = std::vector<NrbfObject>;

// One member value. Null is allowed for String, Object and the arrays; an Enum holds int32_t.
using NrbfValue =
    std::variant<NrbfNull, bool, int32_t, int64_t, float, std::string, std::unique_ptr<NrbfObject>,
                 NrbfBoolArray, NrbfStringArray, NrbfValueArray>;

struct NrbfObject {
  const NrbfClass* cls = nullptr;
  std::vector<NrbfValue> members;  // in the order of cls->members
};

// Builds an object member by member in declaration order; each value is checked against the
// class, so a record written in the wrong order fails at once instead of producing a bad file.
class NrbfObjectBuilder {
 public:
  explicit NrbfObjectBuilder(const NrbfClass& cls);

  NrbfObjectBuilder& Bool(bool v);
  NrbfObjectBuilder& Int32(int32_t v);
  NrbfObjectBuilder& Int64(int64_t v);
  NrbfObjectBuilder& Single(float v);
  NrbfObjectBuilder& String(const std::optional<std::string>& v);
  NrbfObjectBuilder& Enum(int32_t v);
  NrbfObjectBuilder& Object(std::optional<NrbfObject> v);
  NrbfObjectBuilder& BoolArray(const std::optional<NrbfBoolArray>& v);
  NrbfObjectBuilder& StringArray(const std::optional<NrbfStringArray>& v);
  NrbfObjectBuilder& ValueArray(std::optional<NrbfValueArray> v);

  NrbfObject Build();

 private:
  // Checks the next member against the class, then builds its value in place.
  template <class V, class... Args>
  void Push(NrbfType type, Args&&... args);
  void CheckNext(NrbfType type) const;
  NrbfObject object_;
};

// Reads an object's members in declaration order; the reader has already checked every type.
class NrbfObjectFields {
 public:
  explicit NrbfObjectFields(NrbfObject& object) : object_(object) {}

  // The plain members are read inline: a record reads dozens of them per file.
  bool Bool() { return Plain<bool>(NrbfType::Boolean); }
  int32_t Int32() { return Plain<int32_t>(NrbfType::Int32); }
  int64_t Int64() { return Plain<int64_t>(NrbfType::Int64); }
  float Single() { return Plain<float>(NrbfType::Single); }
  std::optional<std::string> String();
  int32_t Enum() { return Plain<int32_t>(NrbfType::Enum); }
  std::optional<NrbfObject> Object();
  std::optional<NrbfBoolArray> BoolArray();
  std::optional<NrbfStringArray> StringArray();
  std::optional<NrbfValueArray> ValueArray();

 private:
  NrbfValue& Next(NrbfType type) {
    const size_t index = next_++;
    if (index >= object_.members.size() || object_.cls->members[index].type != type) [[unlikely]] {
      Wrong(index);
    }
    return object_.members[index];
  }
  template <class V>
  V Plain(NrbfType type) {
    const V* v = std::get_if<V>(&Next(type));
    if (v == nullptr) [[unlikely]] {
      Wrong(next_ - 1);
    }
    return *v;
  }
  [[noreturn]] void Wrong(size_t index) const;
  NrbfObject& object_;
  size_t next_ = 0;
};

}  // namespace platform
