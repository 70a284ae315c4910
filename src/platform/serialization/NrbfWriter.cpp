/*
 * Turns a tree of objects into the bytes of one message, and builds the table of ready-made class
 * records that such a message can copy from. The walk writes plain values and value objects in
 * place, but for an object or array it writes just a reference and queues the record. The queue is
 * drained after the root's members, so records follow in the order of their references. Ids and
 * bytes belong to the stream writer; the walk decides only the order of calls.
 */
#include "platform/serialization/NrbfWriter.h"

#include <stdexcept>

#include "platform/serialization/NrbfClassTable.h"
#include "platform/serialization/NrbfStream.h"

namespace platform {

namespace {

// An array or class object waiting for its turn after the object that first referenced it.
struct Pending {
  // Already written in the owner's reference, so the record must carry this same id.
  int32_t id;
  const NrbfMember* member;
  // Points into the caller's tree, which must stay in place until the message is finished.
  const NrbfValue* value;
};

// Walks an object tree and hands its values to the stream writer in the order the format wants.
class Writer {
 public:
  Writer(std::string_view libraryName, const NrbfClassTable* table) : out_(libraryName, table) {}

  std::vector<uint8_t> Write(const NrbfObject& root) {
    if (root.cls == nullptr || root.cls->isValueType) {
      throw std::logic_error("the root of a save file must be a class object");
    }
    out_.Begin(*root.cls);
    Members(root);
    // Writing a queued object can queue more, so the size is read again each turn and the entry is
    // copied before the vector may reallocate. If the root refers to A and B, and A to C, the
    // order is A, B, C.
    for (size_t i = 0; i < pending_.size(); ++i) {
      const Pending next = pending_[i];
      PendingObject(next);
    }
    return out_.Finish();
  }

 private:
  void Members(const NrbfObject& object) {
    const auto& members = object.cls->members;
    // Values pair with the class's members by position, so an object needs a value for each
    // declared member.
    for (size_t i = 0; i < members.size(); ++i) {
      MemberValue(members[i], object.members[i]);
    }
  }

  void MemberValue(const NrbfMember& member, const NrbfValue& value) {
    // A value whose held type does not fit the declared one makes std::get throw; null is accepted
    // just for strings, objects and arrays.
    switch (member.type) {
      case NrbfType::Boolean:
        out_.Bool(std::get<bool>(value));
        return;
      case NrbfType::Int32:
        out_.Int32(std::get<int32_t>(value));
        return;
      case NrbfType::Int64:
        out_.Int64(std::get<int64_t>(value));
        return;
      case NrbfType::Single:
        out_.Single(std::get<float>(value));
        return;
      case NrbfType::Enum:
        out_.Enum(*member.cls, std::get<int32_t>(value));
        return;
      case NrbfType::String:
        if (std::holds_alternative<NrbfNull>(value)) {
          out_.Null();
        } else {
          out_.String(std::get<std::string>(value));
        }
        return;
      case NrbfType::Object:
      case NrbfType::BoolArray:
      case NrbfType::StringArray:
      case NrbfType::ValueArray:
        if (std::holds_alternative<NrbfNull>(value)) {
          out_.Null();
          return;
        }
        pending_.push_back({out_.Reference(), &member, &value});
        return;
    }
  }

  void PendingObject(const Pending& p) {
    switch (p.member->type) {
      case NrbfType::Object: {
        // The record names the object's own class, not the one declared for the member.
        const NrbfObject& object = *std::get<std::unique_ptr<NrbfObject>>(*p.value);
        out_.ClassObject(p.id, *object.cls);
        Members(object);
        return;
      }
      case NrbfType::BoolArray:
        out_.BoolArray(p.id, std::get<NrbfBoolArray>(*p.value));
        return;
      case NrbfType::StringArray:
        out_.StringArray(p.id, std::get<NrbfStringArray>(*p.value));
        return;
      case NrbfType::ValueArray: {
        const auto& elements = std::get<NrbfValueArray>(*p.value);
        // The element class comes from the member, so an empty array still has one to name.
        out_.ValueArray(p.id, *p.member->cls, elements.size());
        for (const NrbfObject& element : elements) {
          out_.ValueObject(*element.cls);
          Members(element);
        }
        return;
      }
      default:
        throw std::logic_error("only objects and arrays wait for their turn");
    }
  }

  NrbfStreamWriter out_;
  std::vector<Pending> pending_;
};

// Classes are told apart by address. Each is added before its members are followed, so classes
// that refer to each other do not recurse forever.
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

std::vector<uint8_t> NrbfWrite(const NrbfObject& root, std::string_view libraryName,
                               const NrbfClassTable* table) {
  return Writer(libraryName, table).Write(root);
}

NrbfClassTable::NrbfClassTable(std::initializer_list<const NrbfClass*> roots) {
  std::vector<const NrbfClass*> classes;
  for (const NrbfClass* root : roots)
    CollectClasses(*root, classes);
  // All roots are collected first, so a class shared by two of them gets one entry.
  for (const NrbfClass* cls : classes)
    entries_.emplace_back(cls, NrbfStreamWriter::ClassRecord(*cls, kNrbfTableLibraryId));
}

}  // namespace platform
