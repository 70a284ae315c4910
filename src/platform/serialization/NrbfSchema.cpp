/*
 * Builds record objects member by member and takes them apart again, with both directions walking
 * the class's member list in step with the values. The builder's position is the number of members
 * pushed so far, the reading side keeps its own counter, and a wrong type or a step past the end
 * throws. A null member is stored as NrbfNull and comes out as an empty optional. Strings, objects
 * and arrays are moved out when read, and Build moves out the whole object, so a builder or a
 * field reader is good for one pass.
 */
#include "platform/serialization/NrbfSchema.h"

#include <stdexcept>
#include <utility>

namespace platform {

namespace {

// A member read or written out of declaration order is a mistake in the record code, not in
// a file: it is caught by the record's round-trip test.
[[noreturn]] void WrongMember(const NrbfClass& cls, size_t index) {
  throw std::logic_error("record " + std::string(cls.name) + ": member " + std::to_string(index) +
                         " used with the wrong type or past the end");
}

// std::get throws when the value holds neither null nor T, so a value that disagrees with its
// class cannot pass as null.
template <class T>
std::optional<T> TakeOptional(NrbfValue& value) {
  if (std::holds_alternative<NrbfNull>(value)) return std::nullopt;
  return std::move(std::get<T>(value));
}

}  // namespace

NrbfObjectBuilder::NrbfObjectBuilder(const NrbfClass& cls) {
  // Only the address is kept: the class must outlive the builder and the objects built from it.
  object_.cls = &cls;
  object_.members.reserve(cls.members.size());
}

void NrbfObjectBuilder::CheckNext(NrbfType type) const {
  // With two members pushed, size() is 2 and the next value is checked against members[2]. The
  // check comes before the push, so a throw leaves the object as it was.
  const size_t index = object_.members.size();
  if (index >= object_.cls->members.size() || object_.cls->members[index].type != type) {
    WrongMember(*object_.cls, index);
  }
}

template <class V, class... Args>
void NrbfObjectBuilder::Push(NrbfType type, Args&&... args) {
  CheckNext(type);
  object_.members.emplace_back(std::in_place_type<V>, std::forward<Args>(args)...);
}

NrbfObjectBuilder& NrbfObjectBuilder::Bool(bool v) {
  Push<bool>(NrbfType::Boolean, v);
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::Int32(int32_t v) {
  Push<int32_t>(NrbfType::Int32, v);
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::Int64(int64_t v) {
  Push<int64_t>(NrbfType::Int64, v);
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::Single(float v) {
  Push<float>(NrbfType::Single, v);
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::String(const std::optional<std::string>& v) {
  if (v) {
    Push<std::string>(NrbfType::String, *v);
  } else {
    Push<NrbfNull>(NrbfType::String);
  }
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::Enum(int32_t v) {
  Push<int32_t>(NrbfType::Enum, v);
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::Object(std::optional<NrbfObject> v) {
  if (v) {
    Push<std::unique_ptr<NrbfObject>>(NrbfType::Object,
                                      std::make_unique<NrbfObject>(std::move(*v)));
  } else {
    Push<NrbfNull>(NrbfType::Object);
  }
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::BoolArray(const std::optional<NrbfBoolArray>& v) {
  if (v) {
    Push<NrbfBoolArray>(NrbfType::BoolArray, *v);
  } else {
    Push<NrbfNull>(NrbfType::BoolArray);
  }
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::StringArray(const std::optional<NrbfStringArray>& v) {
  if (v) {
    Push<NrbfStringArray>(NrbfType::StringArray, *v);
  } else {
    Push<NrbfNull>(NrbfType::StringArray);
  }
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::ValueArray(std::optional<NrbfValueArray> v) {
  if (v) {
    Push<NrbfValueArray>(NrbfType::ValueArray, std::move(*v));
  } else {
    Push<NrbfNull>(NrbfType::ValueArray);
  }
  return *this;
}

NrbfObject NrbfObjectBuilder::Build() {
  // CheckNext sees wrong and surplus members but not missing ones; a record that stops early is
  // caught here.
  if (object_.members.size() != object_.cls->members.size()) {
    WrongMember(*object_.cls, object_.members.size());
  }
  return std::move(object_);
}

void NrbfObjectFields::Wrong(size_t index) const {
  WrongMember(*object_.cls, index);
}

std::optional<std::string> NrbfObjectFields::String() {
  return TakeOptional<std::string>(Next(NrbfType::String));
}

// The value holds a pointer, so TakeOptional does not fit: the object is moved out from behind it,
// and the emptied object stays in place.
std::optional<NrbfObject> NrbfObjectFields::Object() {
  NrbfValue& value = Next(NrbfType::Object);
  if (std::holds_alternative<NrbfNull>(value)) return std::nullopt;
  return std::move(*std::get<std::unique_ptr<NrbfObject>>(value));
}

std::optional<NrbfBoolArray> NrbfObjectFields::BoolArray() {
  return TakeOptional<NrbfBoolArray>(Next(NrbfType::BoolArray));
}

std::optional<NrbfStringArray> NrbfObjectFields::StringArray() {
  return TakeOptional<NrbfStringArray>(Next(NrbfType::StringArray));
}

std::optional<NrbfValueArray> NrbfObjectFields::ValueArray() {
  return TakeOptional<NrbfValueArray>(Next(NrbfType::ValueArray));
}

}  // namespace platform
