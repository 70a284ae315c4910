/*
 * Turns the save records into bytes and back. Each record's Fields() list drives it all: at
 * compile time it becomes the class description, and at run time the writers and readers visit the
 * members in that same order. One route goes through a tree of objects and serves every root
 * record; the other streams the player record directly, first its members and then the arrays they
 * refer to. All routes share one class table and one library name, so changing a Fields() list
 * changes every route at once.
 */
#include "core/SaveRecords.h"

#include <array>
#include <type_traits>

#include "platform/serialization/NrbfClassTable.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfSchema.h"
#include "platform/serialization/NrbfStream.h"
#include "platform/serialization/NrbfWriter.h"

namespace acorn {

namespace {

using platform::NrbfClass;
using platform::NrbfMember;
using platform::NrbfObject;
using platform::NrbfObjectBuilder;
using platform::NrbfObjectFields;
using platform::NrbfStreamReader;
using platform::NrbfStreamWriter;
using T = platform::NrbfType;

// --- the record classes, made from each record's list of fields ---

template <class Record>
struct ClassOf;

// How a member of each C++ type is declared, built into an object, written and read.
template <class M>
struct MemberKind;

// The general template is declared but not defined, so a record member of a type with no
// specialisation here stops the build.
template <>
struct MemberKind<bool> {
  static constexpr T kType = T::Boolean;
};
template <>
struct MemberKind<int32_t> {
  static constexpr T kType = T::Int32;
};
template <>
struct MemberKind<int64_t> {
  static constexpr T kType = T::Int64;
};
template <>
struct MemberKind<float> {
  static constexpr T kType = T::Single;
};
template <>
struct MemberKind<std::optional<platform::NrbfBoolArray>> {
  static constexpr T kType = T::BoolArray;
};
template <>
struct MemberKind<std::optional<platform::NrbfStringArray>> {
  static constexpr T kType = T::StringArray;
};
template <>
struct MemberKind<SeasonManagerSeason> {
  static constexpr T kType = T::Enum;
};
// An optional vector of records also matches the plain optional below, but this form is more
// specialised and wins, so houses becomes a ValueArray and not an Object. The full specialisations
// for bool and string arrays win over both.
template <class Record>
struct MemberKind<std::optional<std::vector<Record>>> {
  static constexpr T kType = T::ValueArray;
};
template <class Record>
struct MemberKind<std::optional<Record>> {
  static constexpr T kType = T::Object;
};

// An enum has no Fields() list, so its class is spelled out by hand; true marks it as a value
// type, as kValueType does for the records.
constexpr NrbfClass kSeason{"SeasonManager+Season", true, platform::kNrbfEnumMembers};

// Finds the class a member's own data is described by, or null for scalars and for bool and string
// arrays. An array member is an optional of a vector of records, so it takes two value_type steps
// to reach the record; a nested record takes one.
template <class M>
constexpr const NrbfClass* NestedClass() {
  if constexpr (std::is_same_v<M, SeasonManagerSeason>) {
    return &kSeason;
  } else if constexpr (MemberKind<M>::kType == T::ValueArray) {
    return &ClassOf<typename M::value_type::value_type>::kClass;
  } else if constexpr (MemberKind<M>::kType == T::Object) {
    return &ClassOf<typename M::value_type>::kClass;
  } else {
    return nullptr;
  }
}

template <class Record, class M>
constexpr NrbfMember Declared(const SaveField<Record, M>& field) {
  return {field.name, MemberKind<M>::kType, NestedClass<M>()};
}

// Builds the class description at compile time, one entry per field in Fields() order. For
// ChildManagerSaveDataClass that gives three entries, Int32, Single and Single, each with a null
// nested class. Naming a nested record's kClass builds that record's description in turn.
template <class Record>
struct ClassOf {
  static constexpr auto kMembers = std::apply(
      [](const auto&... field) {
        return std::array<NrbfMember, sizeof...(field)>{Declared(field)...};
      },
      Record::Fields());
  static constexpr NrbfClass kClass{Record::kClassName, Record::kValueType, kMembers};
};

// The comma fold calls fn strictly from left to right. The stream and the object builder are fed
// values without names, so this order is what ties a value to its member.
template <class Record, class Fn>
void ForEachField(Fn&& fn) {
  std::apply([&](const auto&... field) { (fn(field), ...); }, Record::Fields());
}

const NrbfClass& kPlayerSave = ClassOf<PlayerManagerSaveData>::kClass;
const NrbfClass& kManagersSave = ClassOf<SaveManagerSaveDataClass>::kClass;
const NrbfClass& kAnalytics = ClassOf<AnalyticsScriptAnalyticsData>::kClass;

// Built on first use and never changed after: the class records of every file above.
const platform::NrbfClassTable& SaveClasses() {
  // A local static is constructed once even if two threads make the first call, and the classes it
  // points to have static storage, so the pointers stay valid.
  static const platform::NrbfClassTable table{&kPlayerSave, &kManagersSave, &kAnalytics};
  return table;
}

// --- through the object tree: the reader of every layout and of damaged files ---

template <class Record>
NrbfObject ToObject(const Record& record);
template <class Record>
Record FromObject(NrbfObject& object);

// Chooses the builder call from the member's C++ type at compile time. No name is passed, so calls
// must come in Fields() order, as ToObject makes them.
template <class M>
void Put(NrbfObjectBuilder& b, const M& v) {
  if constexpr (std::is_same_v<M, bool>) {
    b.Bool(v);
  } else if constexpr (std::is_same_v<M, int32_t>) {
    b.Int32(v);
  } else if constexpr (std::is_same_v<M, int64_t>) {
    b.Int64(v);
  } else if constexpr (std::is_same_v<M, float>) {
    b.Single(v);
  } else if constexpr (std::is_same_v<M, SeasonManagerSeason>) {
    b.Enum(static_cast<int32_t>(v));
  } else if constexpr (MemberKind<M>::kType == T::BoolArray) {
    b.BoolArray(v);
  } else if constexpr (MemberKind<M>::kType == T::StringArray) {
    b.StringArray(v);
  } else if constexpr (MemberKind<M>::kType == T::ValueArray) {
    // An absent array is stored as null, while an empty vector goes on below and is stored as an
    // array of no elements; Get keeps the two apart as well.
    if (!v) {
      b.ValueArray(std::nullopt);
      return;
    }
    platform::NrbfValueArray objects;
    objects.reserve(v->size());
    for (const auto& element : *v)
      objects.push_back(ToObject(element));
    b.ValueArray(std::move(objects));
  } else {
    b.Object(v ? std::optional<NrbfObject>(ToObject(*v)) : std::nullopt);
  }
}

// The mirror of Put: each branch must take the same kind that Put stores for that type, or later
// members would be read out of step.
template <class M>
void Get(NrbfObjectFields& f, M& v) {
  if constexpr (std::is_same_v<M, bool>) {
    v = f.Bool();
  } else if constexpr (std::is_same_v<M, int32_t>) {
    v = f.Int32();
  } else if constexpr (std::is_same_v<M, int64_t>) {
    v = f.Int64();
  } else if constexpr (std::is_same_v<M, float>) {
    v = f.Single();
  } else if constexpr (std::is_same_v<M, SeasonManagerSeason>) {
    // The enum has a fixed int32_t underlying type, so the cast is valid for any number: a 7 in
    // the file stays 7 here, matching neither season.
    v = static_cast<SeasonManagerSeason>(f.Enum());
  } else if constexpr (MemberKind<M>::kType == T::BoolArray) {
    v = f.BoolArray();
  } else if constexpr (MemberKind<M>::kType == T::StringArray) {
    v = f.StringArray();
  } else if constexpr (MemberKind<M>::kType == T::ValueArray) {
    std::optional<platform::NrbfValueArray> objects = f.ValueArray();
    if (!objects) {
      v.reset();
      return;
    }
    // Making the vector before the loop keeps an array of no elements present rather than absent.
    auto& elements = v.emplace();
    elements.reserve(objects->size());
    for (NrbfObject& o : *objects)
      elements.push_back(FromObject<typename M::value_type::value_type>(o));
  } else {
    std::optional<NrbfObject> object = f.Object();
    if (!object) {
      v.reset();
      return;
    }
    v = FromObject<typename M::value_type>(*object);
  }
}

// Nested records come back here through Put, which is why this is declared ahead of it. The depth
// is set by the record types, not by the data: a root and one level below it.
template <class Record>
NrbfObject ToObject(const Record& record) {
  NrbfObjectBuilder b(ClassOf<Record>::kClass);
  ForEachField<Record>([&](const auto& field) { Put(b, record.*field.member); });
  return b.Build();
}

// Every field is assigned from the object, so defaults such as maxGoldCorns = 30 do not outlive a
// read.
template <class Record>
Record FromObject(NrbfObject& object) {
  NrbfObjectFields f(object);
  Record record;
  ForEachField<Record>([&](const auto& field) { Get(f, record.*field.member); });
  return record;
}

// --- "data.dat" straight from and into the record ---

// Arrays are written after their owner, under the id of the reference the owner holds.
template <class M>
constexpr bool kReferenced =
    MemberKind<M>::kType == T::ValueArray || MemberKind<M>::kType == T::BoolArray ||
    MemberKind<M>::kType == T::StringArray;

// The assertion depends on M, so it fires only when a field of another type reaches this function.
// Adding an enum or a nested record to the player record therefore fails to compile until the
// straight path learns to write it.
template <class M>
void WriteInPlace(NrbfStreamWriter& w, const M& v) {
  if constexpr (std::is_same_v<M, bool>) {
    w.Bool(v);
  } else if constexpr (std::is_same_v<M, int32_t>) {
    w.Int32(v);
  } else if constexpr (std::is_same_v<M, int64_t>) {
    w.Int64(v);
  } else {
    static_assert(std::is_same_v<M, float>, "a member the straight path does not write");
    w.Single(v);
  }
}

template <class M>
void ReadInPlace(NrbfStreamReader& r, M& v) {
  if constexpr (std::is_same_v<M, bool>) {
    v = r.Bool();
  } else if constexpr (std::is_same_v<M, int32_t>) {
    v = r.Int32();
  } else if constexpr (std::is_same_v<M, int64_t>) {
    v = r.Int64();
  } else {
    static_assert(std::is_same_v<M, float>, "a member the straight path does not read");
    v = r.Single();
  }
}

// Serves array elements, whose members are all written in place; an element record may hold only
// bool, int32_t, int64_t and float.
template <class Record>
void WriteValueMembers(NrbfStreamWriter& w, const Record& record) {
  ForEachField<Record>([&](const auto& field) { WriteInPlace(w, record.*field.member); });
}

template <class Record>
void ReadValueMembers(NrbfStreamReader& r, Record& record) {
  ForEachField<Record>([&](const auto& field) { ReadInPlace(r, record.*field.member); });
}

// The caller must have checked that v holds a value, since it is dereferenced without a test, and
// id must be the one written earlier in the owner's place for this member. Two houses give one
// array start with a count of 2, then twice an object start followed by that house's eight
// members.
template <class M>
void WriteReferenced(NrbfStreamWriter& w, int32_t id, const M& v) {
  if constexpr (MemberKind<M>::kType == T::ValueArray) {
    using Element = typename M::value_type::value_type;
    w.ValueArray(id, ClassOf<Element>::kClass, v->size());
    for (const Element& element : *v) {
      w.ValueObject(ClassOf<Element>::kClass);
      WriteValueMembers(w, element);
    }
  } else if constexpr (MemberKind<M>::kType == T::BoolArray) {
    w.BoolArray(id, *v);
  } else {
    w.StringArray(id, *v);
  }
}

template <class M>
void ReadReferenced(NrbfStreamReader& r, int32_t id, M& v) {
  if constexpr (MemberKind<M>::kType == T::ValueArray) {
    using Element = typename M::value_type::value_type;
    // The count the reader returns sizes the vector with default elements, which the loop then
    // fills in place.
    auto& elements = v.emplace(r.ValueArray(id, ClassOf<Element>::kClass));
    for (Element& element : elements) {
      r.ValueObject(ClassOf<Element>::kClass);
      ReadValueMembers(r, element);
    }
  } else if constexpr (MemberKind<M>::kType == T::BoolArray) {
    r.BoolArray(id, v.emplace());
  } else {
    r.StringArray(id, v.emplace());
  }
}

// One id slot per member, scalars included, so a member's position in Fields() is also its index
// in ids.
constexpr size_t kPlayerFieldCount = std::tuple_size_v<decltype(PlayerManagerSaveData::Fields())>;

// Works in two passes because arrays follow their owner. The first writes scalars in place and a
// reference or a null for each array; the second writes the present arrays in the same order. With
// houses present and goldCornsState absent, ids[21] holds the id for houses, ids[24] stays 0 and
// the second pass writes nothing for goldCornsState.
std::vector<uint8_t> WritePlayerDirect(const PlayerManagerSaveData& d) {
  NrbfStreamWriter w(kSaveLibraryName, &SaveClasses());
  w.Begin(kPlayerSave);
  std::array<int32_t, kPlayerFieldCount> ids{};
  size_t index = 0;
  ForEachField<PlayerManagerSaveData>([&](const auto& field) {
    const auto& v = d.*field.member;
    using M = std::remove_cvref_t<decltype(v)>;
    if constexpr (kReferenced<M>) {
      if (v) {
        ids[index] = w.Reference();
      } else {
        w.Null();
      }
    } else {
      WriteInPlace(w, v);
    }
    // Counts every member, not just the arrays, so that both passes find the same slot for the
    // same field.
    ++index;
  });
  index = 0;
  ForEachField<PlayerManagerSaveData>([&](const auto& field) {
    const auto& v = d.*field.member;
    using M = std::remove_cvref_t<decltype(v)>;
    if constexpr (kReferenced<M>) {
      if (v) WriteReferenced(w, ids[index], v);
    }
    ++index;
  });
  return w.Finish();
}

// Follows the two passes of WritePlayerDirect: scalars and reference ids first, then the arrays
// under those ids.
std::optional<PlayerManagerSaveData> ReadPlayerDirect(std::span<const uint8_t> bytes) {
  NrbfStreamReader r(bytes, kPlayerSave, kSaveLibraryName, SaveClasses());
  PlayerManagerSaveData d;
  std::array<int32_t, kPlayerFieldCount> ids{};
  size_t index = 0;
  ForEachField<PlayerManagerSaveData>([&](const auto& field) {
    auto& v = d.*field.member;
    using M = std::remove_cvref_t<decltype(v)>;
    if constexpr (kReferenced<M>) {
      ids[index] = r.Reference();
    } else {
      ReadInPlace(r, v);
    }
    ++index;
  });
  index = 0;
  ForEachField<PlayerManagerSaveData>([&](const auto& field) {
    auto& v = d.*field.member;
    using M = std::remove_cvref_t<decltype(v)>;
    if constexpr (kReferenced<M>) {
      // An id of 0 stands for a null reference, so the member stays absent and no array is read
      // for it.
      if (ids[index] != 0) ReadReferenced(r, ids[index], v);
    }
    ++index;
  });
  // No step above checks for failure; the values count only once End accepts the whole read, and
  // otherwise the partly filled record is dropped.
  if (!r.End()) return std::nullopt;
  return d;
}

// A failed read passes its error on unchanged, and no record is built from it.
template <class Record>
platform::Result<Record> Decode(std::span<const uint8_t> bytes) {
  auto object =
      platform::NrbfRead(bytes, ClassOf<Record>::kClass, kSaveLibraryName, &SaveClasses());
  if (!object) return platform::Result<Record>::Fail(object.error());
  return FromObject<Record>(*object);
}

template <class Record>
std::vector<uint8_t> Encode(const Record& record) {
  return platform::NrbfWrite(ToObject(record), kSaveLibraryName, &SaveClasses());
}

}  // namespace

// "data.dat" is written straight from the record; a file the straight reader does not take
// (laid out otherwise, or damaged) is read again through the object tree, which either takes it
// or says what is wrong with it.
std::vector<uint8_t> EncodePlayerSave(const PlayerManagerSaveData& record) {
  return WritePlayerDirect(record);
}

platform::Result<PlayerManagerSaveData> DecodePlayerSave(std::span<const uint8_t> bytes) {
  // Moving out of the local optional spares a copy of the house, flag and name arrays.
  if (auto direct = ReadPlayerDirect(bytes)) return std::move(*direct);
  return Decode<PlayerManagerSaveData>(bytes);
}

namespace player_save_paths {

std::vector<uint8_t> EncodeDirect(const PlayerManagerSaveData& record) {
  return WritePlayerDirect(record);
}

std::vector<uint8_t> EncodeByTree(const PlayerManagerSaveData& record) {
  return Encode(record);
}

std::optional<PlayerManagerSaveData> DecodeDirect(std::span<const uint8_t> bytes) {
  return ReadPlayerDirect(bytes);
}

platform::Result<PlayerManagerSaveData> DecodeByTree(std::span<const uint8_t> bytes) {
  return Decode<PlayerManagerSaveData>(bytes);
}

}  // namespace player_save_paths

// Uses the tree because this record holds nested records, and seasons inside them, which the
// in-place writer does not accept.
std::vector<uint8_t> EncodeManagersSave(const SaveManagerSaveDataClass& record) {
  return Encode(record);
}

// A part stored as null comes back as an empty optional, not as a record of defaults.
platform::Result<SaveManagerSaveDataClass> DecodeManagersSave(std::span<const uint8_t> bytes) {
  return Decode<SaveManagerSaveDataClass>(bytes);
}

std::vector<uint8_t> EncodeAnalyticsSave(const AnalyticsScriptAnalyticsData& record) {
  return Encode(record);
}

// On failure the caller gets the error and not a zeroed record, so it can tell a bad file from one
// with no counts yet.
platform::Result<AnalyticsScriptAnalyticsData> DecodeAnalyticsSave(std::span<const uint8_t> bytes) {
  return Decode<AnalyticsScriptAnalyticsData>(bytes);
}

}  // namespace acorn
