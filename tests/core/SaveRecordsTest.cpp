/*
 * Checks that save records survive being turned into bytes and read back. Player, manager and
 * analytics records each pass through their own encode and decode pair and are compared as values,
 * the first two also as bytes. A player record has two routes, a direct one and one through a
 * tree. The tests hold both to the same bytes and use the tree's result as the measure for damaged
 * files.
 */
#include "core/SaveRecords.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace acorn {
namespace {

using ::testing::HasSubstr;

// -0.0f equals 0.0f, so a lost sign passes a comparison of floats and shows only when the encoded
// bytes are compared. The null between two equal names covers a gap and a repeated string
// together.
PlayerManagerSaveData PlayedPlayer() {
  PlayerManagerSaveData d;
  d.curHealth = 50;
  d.maxHealth = 110;
  d.level = 2;
  d.totalExp = std::numeric_limits<int64_t>::min();
  d.savePosX = -0.0f;
  d.savePosY = std::numeric_limits<float>::infinity();
  d.houses = {{{0, 20, 100, 3, 5, true, 85, true}, {0, -40, 40, 0, 5, false, 0, false}}};
  d.goldCornsState = {{true, false}};
  d.curQuestId = 4;
  d.productState = {{false}};
  d.productName = {{"ice", std::nullopt, "ice"}};
  return d;
}

TEST(SaveRecords, PlayerRecordsComeBackUnchanged) {
  PlayerManagerSaveData emptyArrays;
  // emplace makes the arrays present but empty, which must stay distinct from the absent arrays of
  // a default record.
  emptyArrays.houses.emplace();
  emptyArrays.goldCornsState.emplace();
  emptyArrays.productName.emplace();
  for (const PlayerManagerSaveData& record :
       {PlayerManagerSaveData{}, PlayedPlayer(), emptyArrays}) {
    const auto bytes = EncodePlayerSave(record);
    auto decoded = DecodePlayerSave(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(*decoded, record);
    EXPECT_EQ(EncodePlayerSave(*decoded), bytes);
  }
}

// Records that take every branch of the straight writer and reader: nulls, empty arrays, ten
// houses, runs of nulls short and long, repeated and empty strings, text beyond ASCII.
std::vector<PlayerManagerSaveData> PathRecords() {
  PlayerManagerSaveData emptyArrays;
  emptyArrays.houses.emplace();
  emptyArrays.goldCornsState.emplace();
  emptyArrays.productState.emplace();
  emptyArrays.productName.emplace();
  PlayerManagerSaveData full = PlayedPlayer();
  full.houses.emplace();
  for (int i = 0; i < 10; ++i)
    full.houses->push_back({i, i * 10, 100, i % 4, 5, i % 2 == 0, 100 - i, i % 3 == 0});
  full.goldCornsState = std::vector<bool>(30, true);
  full.productState = {{true, false, true}};
  full.productName = {{""}};
  // The first entry is an empty string, so resizing to 301 adds 300 nulls, a run too long for a
  // one-byte count. The five entries added next show whether reading resumes at the right place
  // after it.
  full.productName->resize(301);
  full.productName->insert(full.productName->end(), {"белка", "ice", "", "ice", std::nullopt});
  return {PlayerManagerSaveData{}, PlayedPlayer(), emptyArrays, full};
}

TEST(SaveRecords, TheStraightPathWritesAndReadsWhatTheTreeDoes) {
  using namespace player_save_paths;
  for (const PlayerManagerSaveData& record : PathRecords()) {
    const auto bytes = EncodeDirect(record);
    EXPECT_EQ(bytes, EncodeByTree(record));
    const auto direct = DecodeDirect(bytes);
    ASSERT_TRUE(direct.has_value());
    EXPECT_EQ(*direct, record);
    const auto tree = DecodeByTree(bytes);
    ASSERT_TRUE(tree.ok()) << tree.error();
    EXPECT_EQ(*tree, record);
  }
}

// The straight reader must never take a file the tree reader refuses, nor read one otherwise;
// every file it leaves is refused with the tree reader's own message.
TEST(SaveRecords, TheStraightReaderTakesNoDamagedFileTheTreeRefusesAndReadsNoneOtherwise) {
  using namespace player_save_paths;
  int taken = 0;
  int left = 0;
  // A failed ASSERT inside the lambda leaves just the lambda, so the loops below still go on to
  // the next changed file.
  auto check = [&](std::span<const uint8_t> bytes, size_t change) {
    const auto direct = DecodeDirect(bytes);
    const auto tree = DecodeByTree(bytes);
    const auto decoded = DecodePlayerSave(bytes);
    ASSERT_EQ(decoded.ok(), tree.ok()) << "change at " << change;
    if (!tree.ok()) {
      EXPECT_EQ(decoded.error(), tree.error());
    }
    // The direct reader may decline a file: DecodePlayerSave has already been held to the tree's
    // outcome above, so nothing more is checked.
    if (!direct) {
      ++left;
      return;
    }
    ++taken;
    ASSERT_TRUE(tree.ok()) << "change at " << change << ": " << tree.error();
    // Compared as bytes: a changed float may be a NaN, which equals nothing.
    EXPECT_EQ(EncodeByTree(*direct), EncodeByTree(*tree)) << "change at " << change;
  };
  for (const PlayerManagerSaveData& record : PathRecords()) {
    const auto bytes = EncodeDirect(record);
    // Tries each proper prefix, from no bytes at all up to one byte short of the full file.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
      check(std::span(bytes).first(cut), cut);
    std::vector<uint8_t> changed = bytes;
    for (size_t i = 0; i < bytes.size(); ++i) {
      // A byte of 0x00, for example, is tried as 0x01, 0x80, 0x01 again and 0xFF. The increment
      // wraps 0xFF round to 0x00.
      for (const uint8_t value : {uint8_t(bytes[i] ^ 0x01), uint8_t(bytes[i] ^ 0x80),
                                  uint8_t(bytes[i] + 1), uint8_t(0), uint8_t(0xFF)}) {
        // A byte that already holds 0 or 0xFF would otherwise test the undamaged file.
        if (value == bytes[i]) continue;
        changed[i] = value;
        check(changed, i);
        // Puts the byte back, so that each file tried differs from the good one in a single place.
        changed[i] = bytes[i];
      }
    }
  }
  // Without both counts the test could pass even if the direct reader declined everything, or the
  // changes never made it decline.
  EXPECT_GT(taken, 0);
  EXPECT_GT(left, 0);
}

TEST(SaveRecords, ANewPlayerRecordHasThirtyGoldenAcornsAndNoQuest) {
  auto decoded = DecodePlayerSave(EncodePlayerSave(PlayerManagerSaveData{}));
  ASSERT_TRUE(decoded.ok());
  EXPECT_EQ(decoded->maxGoldCorns, 30);
  EXPECT_EQ(decoded->curQuestId, -1);
  EXPECT_FALSE(decoded->houses.has_value());
}

TEST(SaveRecords, ManagerRecordsComeBackUnchangedWithAnyPartMissing) {
  const ItemManagerSaveDataClass items{{{true, false}}, std::nullopt, 3};
  const ChildManagerSaveDataClass child{2, 0.6f, 0.25f};
  // -9 names no season, yet it must come back as it was: decoding keeps the number, and the range
  // is applied later, when the game loads the record.
  const SeasonManagerSaveDataClass season{SeasonManagerSeason::WINTER,
                                          static_cast<SeasonManagerSeason>(-9), 1.5f};
  const SaveManagerSaveDataClass cases[] = {
      {},
      {items, child, season},
      {std::nullopt, child, season},  // saved before the winter scene was ever played
      {items, std::nullopt, std::nullopt},
  };
  for (const SaveManagerSaveDataClass& record : cases) {
    const auto bytes = EncodeManagersSave(record);
    auto decoded = DecodeManagersSave(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(*decoded, record);
    EXPECT_EQ(EncodeManagersSave(*decoded), bytes);
  }
}

TEST(SaveRecords, AnalyticsRecordsComeBackUnchanged) {
  for (const AnalyticsScriptAnalyticsData& record :
       {AnalyticsScriptAnalyticsData{},
        AnalyticsScriptAnalyticsData{-1, 59.5f, 7, 10, 1, 2, 0, 3}}) {
    auto decoded = DecodeAnalyticsSave(EncodeAnalyticsSave(record));
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(*decoded, record);
  }
}

TEST(SaveRecords, AFloatKeepsItsExactBits) {
  PlayerManagerSaveData record;
  // NaN differs from itself, so it is tested with isnan. The smallest denormal would turn into 0
  // if it were flushed on the way.
  record.curSound = std::numeric_limits<float>::quiet_NaN();
  record.curUIScale = std::numeric_limits<float>::denorm_min();
  auto decoded = DecodePlayerSave(EncodePlayerSave(record));
  ASSERT_TRUE(decoded.ok());
  EXPECT_TRUE(std::isnan(decoded->curSound));
  EXPECT_EQ(decoded->curUIScale, std::numeric_limits<float>::denorm_min());
}

TEST(SaveRecords, EachReaderRefusesTheOtherFiles) {
  const auto player = EncodePlayerSave(PlayerManagerSaveData{});
  const auto managers = EncodeManagersSave(SaveManagerSaveDataClass{});
  const auto analytics = EncodeAnalyticsSave(AnalyticsScriptAnalyticsData{});
  // The player's reader names the type it found, while the other two give the general message.
  EXPECT_THAT(DecodePlayerSave(managers).error(), HasSubstr("SaveManager+SaveDataClass"));
  EXPECT_THAT(DecodeManagersSave(analytics).error(), HasSubstr("not a record of the game"));
  EXPECT_THAT(DecodeAnalyticsSave(player).error(), HasSubstr("not a record of the game"));
}

}  // namespace
}  // namespace acorn
