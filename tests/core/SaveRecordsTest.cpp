#include "core/SaveRecords.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace acorn {
namespace {

using ::testing::HasSubstr;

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
  EXPECT_THAT(DecodePlayerSave(managers).error(), HasSubstr("SaveManager+SaveDataClass"));
  EXPECT_THAT(DecodeManagersSave(analytics).error(), HasSubstr("not a record of the game"));
  EXPECT_THAT(DecodeAnalyticsSave(player).error(), HasSubstr("not a record of the game"));
}

}  // namespace
}  // namespace acorn
