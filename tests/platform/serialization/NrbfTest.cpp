/*
 * Round-trips object graphs through NrbfWrite and NrbfRead, then checks that altered or cut-off
 * files are refused with a message naming the problem. Class descriptors made of constexpr member
 * tables tell the builder what to accept and the reader what to expect. Objects go from
 * NrbfObjectBuilder to bytes and back, with the same library name on both sides. The corruption
 * tests search the written bytes for a known record and overwrite it in place, so they depend on
 * the object ids and record layout the writer produces.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"

namespace platform {
namespace {

using ::testing::HasSubstr;
using T = NrbfType;

// The UnknownLibrary case looks for the leading "Test," in the file, so this name has to keep that
// start.
constexpr std::string_view kLibrary = "Test, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// A record that links to another of its kind: chains of any depth, the reader's worst case.
extern const NrbfClass kNode;
// The member table needs the address of kNode and kNode needs the table; the extern declaration
// above breaks that circle. ChainLength relies on "next" being at index 1.
constexpr NrbfMember kNodeMembers[] = {{"value", T::Int32}, {"next", T::Object, &kNode}};
constexpr NrbfClass kNode{"Test+Node", false, kNodeMembers};

constexpr NrbfMember kPairMembers[] = {{"a", T::Int32}, {"b", T::String}};
constexpr NrbfClass kPair{"Test+Pair", false, kPairMembers};
// Same class name and members as kPair in the opposite order, so a reader that went by position
// would mix up the two types.
constexpr NrbfMember kPairSwappedMembers[] = {{"b", T::String}, {"a", T::Int32}};
constexpr NrbfClass kPairSwapped{"Test+Pair", false, kPairSwappedMembers};

constexpr NrbfMember kFlagsMembers[] = {{"flags", T::BoolArray}, {"names", T::StringArray}};
constexpr NrbfClass kFlags{"Test+Flags", false, kFlagsMembers};

// Builds from the tail, because a record owns the one after it: Chain(3) makes 3, then 2 holding
// 3, then 1 holding 2. The first round passes an empty optional, which ends the chain. The length
// must be at least 1, or there is no record to return.
NrbfObject Chain(int length) {
  std::optional<NrbfObject> next;
  for (int i = length; i > 0; --i) {
    next = NrbfObjectBuilder(kNode).Int32(i).Object(std::move(next)).Build();
  }
  return std::move(*next);
}

// The last record's variant holds no pointer, so get_if gives null there and the recursion stops:
// three records count 1 + 1 + 1 + 0.
int ChainLength(const NrbfObject& node) {
  const auto* next = std::get_if<std::unique_ptr<NrbfObject>>(&node.members[1]);
  return 1 + (next ? ChainLength(**next) : 0);
}

std::vector<uint8_t> FlagsFile(std::vector<bool> flags, NrbfStringArray names) {
  return NrbfWrite(NrbfObjectBuilder(kFlags).BoolArray(flags).StringArray(names).Build(), kLibrary);
}

// Offset of the first occurrence of `pattern` at or after `from`.
size_t Find(const std::vector<uint8_t>& bytes, std::vector<uint8_t> pattern, size_t from = 0) {
  // Just the first match counts, so a pattern must be long enough that earlier bytes don't match
  // it by chance.
  auto it = std::search(bytes.begin() + from, bytes.end(), pattern.begin(), pattern.end());
  EXPECT_NE(it, bytes.end());
  return static_cast<size_t>(it - bytes.begin());
}

void PutInt32(std::vector<uint8_t>& bytes, size_t at, int32_t v) {
  // Copied bytewise because a record may start at any offset, aligned or not. The host's byte
  // order must be the file's, low byte first.
  std::memcpy(bytes.data() + at, &v, 4);
}

TEST(NrbfRead, ReadsLinkedRecordsUpToTheDepthLimitAndRefusesDeeperChains) {
  // A chain of exactly kNrbfMaxDepth records must still load: the limit is inclusive.
  auto shallow = NrbfRead(NrbfWrite(Chain(kNrbfMaxDepth), kLibrary), kNode, kLibrary);
  ASSERT_TRUE(shallow.ok()) << shallow.error();
  EXPECT_EQ(ChainLength(*shallow), kNrbfMaxDepth);

  auto deep = NrbfRead(NrbfWrite(Chain(kNrbfMaxDepth + 10), kLibrary), kNode, kLibrary);
  ASSERT_FALSE(deep.ok());
  EXPECT_THAT(deep.error(), HasSubstr("nested deeper"));
  EXPECT_THAT(deep.error(), HasSubstr("offset "));
}

TEST(NrbfRead, RefusesAnObjectThatRefersToItself) {
  std::vector<uint8_t> bytes = NrbfWrite(Chain(3), kLibrary);
  // Node 3 refers to node 4; make it refer to itself.
  const size_t at = Find(bytes, {9, 4, 0, 0, 0});
  // The reference is a type byte 9 and a four-byte id; at + 1 skips the type. The error has to
  // give the offset of the type byte, where the record starts.
  PutInt32(bytes, at + 1, 3);
  auto read = NrbfRead(bytes, kNode, kLibrary);
  ASSERT_FALSE(read.ok());
  EXPECT_THAT(read.error(), HasSubstr("referenced twice"));
  EXPECT_THAT(read.error(), HasSubstr("offset " + std::to_string(at)));
}

TEST(NrbfRead, FindsMembersByTheirNamesInTheFile) {
  const auto bytes =
      NrbfWrite(NrbfObjectBuilder(kPair).Int32(-4).String("acorn").Build(), kLibrary);
  auto read = NrbfRead(bytes, kPairSwapped, kLibrary);
  ASSERT_TRUE(read.ok()) << read.error();
  // Values come back in the order of the descriptor passed to the reader, not in file order.
  EXPECT_EQ(std::get<std::string>(read->members[0]), "acorn");
  EXPECT_EQ(std::get<int32_t>(read->members[1]), -4);
}

TEST(NrbfRead, KeepsNullRunsEmptyArraysAndRepeatedStrings) {
  // Index 1 is a lone null, while 3 to 598 form a run of 596, more than a one-byte count can hold.
  NrbfStringArray names(600);
  names[0] = "oak";
  names[2] = "oak";
  names[599] = "pine";
  for (const auto& [flags, strings] : std::vector<std::pair<std::vector<bool>, NrbfStringArray>>{
           {{}, {}}, {{true, false, true}, names}, {{false}, {std::nullopt, std::nullopt}}}) {
    auto read = NrbfRead(FlagsFile(flags, strings), kFlags, kLibrary);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(std::get<NrbfBoolArray>(read->members[0]), flags);
    EXPECT_EQ(std::get<NrbfStringArray>(read->members[1]), strings);
  }
}

TEST(NrbfRead, EveryCutShortMessageFailsWithItsOffset) {
  const auto bytes = FlagsFile({true, false}, {"oak", std::nullopt, "oak"});
  // Runs over each proper prefix, the empty one included, and stops before the full length, which
  // is a valid file.
  for (size_t length = 0; length < bytes.size(); ++length) {
    auto read = NrbfRead(std::span(bytes).first(length), kFlags, kLibrary);
    ASSERT_FALSE(read.ok()) << "cut at " << length;
    EXPECT_THAT(read.error(), HasSubstr("offset ")) << "cut at " << length;
  }
}

struct Corruption {
  const char* name;
  std::vector<uint8_t> find;  // where to corrupt: the first match after the root's members
  // Counted from the start of the match. It may equal the pattern's length to reach the byte just
  // after: 10 with kBoolArray hits the first flag.
  int offsetInMatch;
  // Overwrites bytes without inserting any, so the file keeps its length and later records stay
  // where they were.
  std::vector<uint8_t> replacement;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of raw
// bytes.
void PrintTo(const Corruption& c, std::ostream* os) {
  *os << c.name;
}

class NrbfCorrupt : public ::testing::TestWithParam<Corruption> {};

TEST_P(NrbfCorrupt, IsRefusedWithAClearMessage) {
  const Corruption& c = GetParam();
  std::vector<uint8_t> bytes = FlagsFile({true, false, true}, {"oak", std::nullopt});
  const size_t at = Find(bytes, c.find) + c.offsetInMatch;
  std::copy(c.replacement.begin(), c.replacement.end(), bytes.begin() + at);
  auto read = NrbfRead(bytes, kFlags, kLibrary);
  ASSERT_FALSE(read.ok());
  EXPECT_THAT(read.error(), HasSubstr(c.expected));
  EXPECT_THAT(read.error(), HasSubstr("offset "));
}

// The bool array record: 15, id 3, length 3, Boolean.
const std::vector<uint8_t> kBoolArray = {15, 3, 0, 0, 0, 3, 0, 0, 0, 1};
// The string array record: 17, id 4, length 2.
const std::vector<uint8_t> kStringArray = {17, 4, 0, 0, 0, 2, 0, 0, 0};

// Offset 5 in an array record skips the type byte and the four-byte id and lands on the length:
// four 0xff bytes make -1, and 0x7f as the last makes 2147483647. The null run claims nine nulls
// where one place is left. Three 0xff bytes before the 'k' turn the string's length prefix into
// 226492415. 0xc3 opens a two-byte UTF-8 sequence that 0x28 can't continue. Changing id 3 to 4
// points the flags member at the string array.
INSTANTIATE_TEST_SUITE_P(
    Cases, NrbfCorrupt,
    ::testing::Values(
        Corruption{"NegativeArrayLength", kBoolArray, 5, {0xff, 0xff, 0xff, 0xff}, "negative"},
        Corruption{"HugeArrayLength", kBoolArray, 5, {0xff, 0xff, 0xff, 0x7f}, "bytes left"},
        Corruption{"HugeStringArray", kStringArray, 5, {0xff, 0xff, 0xff, 0x7f}, "too long"},
        Corruption{"NullRunPastTheEnd", {10, 11}, 0, {13, 9}, "nulls"},
        Corruption{"BooleanOtherThanZeroOrOne", kBoolArray, 10, {2}, "boolean 2"},
        Corruption{"HugeStringLength", {3, 'o', 'a', 'k'}, 0, {0xff, 0xff, 0xff}, "string"},
        Corruption{"StringNotUtf8", {3, 'o', 'a', 'k'}, 1, {0xc3, 0x28}, "UTF-8"},
        Corruption{"UnknownClass", {'T', 'e', 's', 't', '+'}, 5, {'X'}, "not a record of the game"},
        Corruption{"UnknownLibrary", {'T', 'e', 's', 't', ','}, 0, {'B'}, "unknown library"},
        Corruption{"ReferenceToNothing", {9, 3, 0, 0, 0}, 1, {77}, "never written"},
        Corruption{"ReferenceToAnotherType", {9, 3, 0, 0, 0}, 1, {4}, "another type"},
        Corruption{"MemberOfAnotherType", {7, 6, 1}, 2, {8}, "another type"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NrbfRead, RefusesTrailingBytesAndAMissingEnd) {
  std::vector<uint8_t> bytes = FlagsFile({true}, {});
  bytes.push_back(0);
  auto trailing = NrbfRead(bytes, kFlags, kLibrary);
  ASSERT_FALSE(trailing.ok());
  EXPECT_THAT(trailing.error(), HasSubstr("after the end record"));

  // Takes off the byte just added and the one-byte end record before it.
  bytes.resize(bytes.size() - 2);
  auto unended = NrbfRead(bytes, kFlags, kLibrary);
  ASSERT_FALSE(unended.ok());
  EXPECT_THAT(unended.error(), HasSubstr("without its end record"));
}

TEST(NrbfRead, RefusesAFileOfAnotherRecord) {
  auto read = NrbfRead(NrbfWrite(Chain(2), kLibrary), kFlags, kLibrary);
  ASSERT_FALSE(read.ok());
  EXPECT_THAT(read.error(), HasSubstr("not a record of the game"));
}

TEST(NrbfObjectBuilder, RefusesMembersOutOfDeclarationOrder) {
  // The first builder throws at the call, since "a" comes before "b"; the second throws in Build,
  // with "b" still unset.
  EXPECT_THROW(NrbfObjectBuilder(kPair).String("x"), std::logic_error);
  EXPECT_THROW(NrbfObjectBuilder(kPair).Int32(1).Build(), std::logic_error);
}

}  // namespace
}  // namespace platform
