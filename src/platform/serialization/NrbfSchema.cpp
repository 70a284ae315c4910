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

NrbfValue& NrbfObjectBuilder::Push(NrbfType type) {
  const size_t index = object_.members.size();
  if (index >= object_.cls->members.size() || object_.cls->members[index].type != type) {
    WrongMember(*object_.cls, index);
  }
  return object_.members.emplace_back();  // null until the caller sets it
}

NrbfObjectBuilder& NrbfObjectBuilder::Bool(bool v) {
  Push(NrbfType::Boolean).emplace<bool>(v);
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::Int32(int32_t v) {
  Push(NrbfType::Int32).emplace<int32_t>(v);
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::Int64(int64_t v) {
  Push(NrbfType::Int64).emplace<int64_t>(v);
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::Single(float v) {
  Push(NrbfType::Single).emplace<float>(v);
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::String(const std::optional<std::string>& v) {
  NrbfValue& slot = Push(NrbfType::String);
  if (v) slot.emplace<std::string>(*v);
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::Enum(int32_t v) {
  Push(NrbfType::Enum).emplace<int32_t>(v);
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::Object(std::optional<NrbfObject> v) {
  NrbfValue& slot = Push(NrbfType::Object);
  if (v) slot.emplace<std::unique_ptr<NrbfObject>>(std::make_unique<NrbfObject>(std::move(*v)));
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::BoolArray(const std::optional<NrbfBoolArray>& v) {
  NrbfValue& slot = Push(NrbfType::BoolArray);
  if (v) slot.emplace<NrbfBoolArray>(*v);
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::StringArray(const std::optional<NrbfStringArray>& v) {
  NrbfValue& slot = Push(NrbfType::StringArray);
  if (v) slot.emplace<NrbfStringArray>(*v);
  return *this;
}

NrbfObjectBuilder& NrbfObjectBuilder::ValueArray(std::optional<NrbfValueArray> v) {
  NrbfValue& slot = Push(NrbfType::ValueArray);
  if (v) slot.emplace<NrbfValueArray>(std::move(*v));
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
