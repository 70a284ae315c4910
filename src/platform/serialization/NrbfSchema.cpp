#include "platform/serialization/NrbfSchema.h"

#include <stdexcept>

namespace platform {

namespace {

// A member read or written out of declaration order is a mistake in the record code, not in
// a file: it is caught by the record's round-trip test.
[[noreturn]] void WrongMember(const NrbfClass& cls, size_t index) {
  throw std::logic_error("record " + std::string(cls.name) + ": member " + std::to_string(index) +
                         " used with the wrong type or past the end");
}

template <class T>
std::optional<T> TakeOptional(NrbfValue& value) {
  if (std::holds_alternative<NrbfNull>(value)) return std::nullopt;
  return std::move(std::get<T>(value));
}

}  // namespace

NrbfObjectBuilder::NrbfObjectBuilder(const NrbfClass& cls) {
  object_.cls = &cls;
  object_.members.reserve(cls.members.size());
}

void NrbfObjectBuilder::Push(NrbfType type, NrbfValue value) {
  const size_t index = object_.members.size();
  if (index >= object_.cls->members.size() || object_.cls->members[index].type != type) {
    WrongMember(*object_.cls, index);
  }
  object_.members.push_back(std::move(value));
}

NrbfObjectBuilder& NrbfObjectBuilder::Bool(bool v) {
  Push(NrbfType::Boolean, v);
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::Int32(int32_t v) {
  Push(NrbfType::Int32, v);
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::Int64(int64_t v) {
  Push(NrbfType::Int64, v);
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::Single(float v) {
  Push(NrbfType::Single, v);
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::String(const std::optional<std::string>& v) {
  Push(NrbfType::String, v ? NrbfValue(*v) : NrbfValue(NrbfNull{}));
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::Enum(int32_t v) {
  Push(NrbfType::Enum, v);
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::Object(std::optional<NrbfObject> v) {
  if (!v) {
    Push(NrbfType::Object, NrbfNull{});
  } else {
    Push(NrbfType::Object, std::make_unique<NrbfObject>(std::move(*v)));
  }
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::BoolArray(const std::optional<NrbfBoolArray>& v) {
  Push(NrbfType::BoolArray, v ? NrbfValue(*v) : NrbfValue(NrbfNull{}));
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::StringArray(const std::optional<NrbfStringArray>& v) {
  Push(NrbfType::StringArray, v ? NrbfValue(*v) : NrbfValue(NrbfNull{}));
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::ValueArray(std::optional<NrbfValueArray> v) {
  Push(NrbfType::ValueArray, v ? NrbfValue(std::move(*v)) : NrbfValue(NrbfNull{}));
  return *this;
}

NrbfObject NrbfObjectBuilder::Build() {
  if (object_.members.size() != object_.cls->members.size()) {
    WrongMember(*object_.cls, object_.members.size());
  }
  return std::move(object_);
}

NrbfValue& NrbfObjectFields::Next(NrbfType type) {
  const size_t index = next_++;
  if (index >= object_.members.size() || object_.cls->members[index].type != type) {
    WrongMember(*object_.cls, index);
  }
  return object_.members[index];
}

bool NrbfObjectFields::Bool() {
  return std::get<bool>(Next(NrbfType::Boolean));
}
int32_t NrbfObjectFields::Int32() {
  return std::get<int32_t>(Next(NrbfType::Int32));
}
int64_t NrbfObjectFields::Int64() {
  return std::get<int64_t>(Next(NrbfType::Int64));
}
float NrbfObjectFields::Single() {
  return std::get<float>(Next(NrbfType::Single));
}
int32_t NrbfObjectFields::Enum() {
  return std::get<int32_t>(Next(NrbfType::Enum));
}

std::optional<std::string> NrbfObjectFields::String() {
  return TakeOptional<std::string>(Next(NrbfType::String));
}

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
