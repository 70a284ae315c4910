// Our save codec against the real BinaryFormatter (Mono), through the peer program of
// tests/interop/*.cs. Both sides hold the same sample records.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "core/SaveRecords.h"

namespace acorn {
namespace {

using Record =
    std::variant<PlayerManagerSaveData, SaveManagerSaveDataClass, AnalyticsScriptAnalyticsData>;

// Builds a house from the fields the samples vary; houseId is 0 in all of them. The values go in
// by position, so the order must follow the record's own fields.
PlayerManagerHouseData House(int32_t curFood, int32_t maxFood, int32_t curNest,
                             int32_t completeNest, bool haveNest, int32_t nestDurability,
                             bool isVisited) {
  return {0, curFood, maxFood, curNest, completeNest, haveNest, nestDurability, isVisited};
}

// Uses awkward values on purpose: negative numbers, a totalExp that doesn't fit 32 bits, and very
// large and small floats, so that a wrong width or sign shows up. Fields not set here, such as
// sleeping and adEnable, keep the record's defaults. A change here needs the same change in the
// peer's sample.
PlayerManagerSaveData PlayerFull() {
  PlayerManagerSaveData d;
  d.curHealth = -7;
  d.maxHealth = 140;
  d.isDead = true;
  d.curHungry = 55;
  d.maxHungry = 100;
  d.curSleep = -1;
  d.maxSleep = 100;
  d.curExp = 35;
  d.maxExp = 130;
  d.totalExp = -9000000000LL;
  d.level = 1000;
  d.thirsty = true;
  d.lastHouseId = -1;
  d.savePosX = -12.25f;
  d.savePosY = 0.0035f;
  d.savePosZ = 1e30f;
  d.haveSavePos = true;
  d.haveWife = true;
  d.familyHouseId = 2;
  d.houses = {{House(20, 100, 3, 5, true, 85, true), House(-40, 40, 0, 5, false, 0, false),
               House(INT32_MAX, INT32_MIN, 1, 1, true, -15, true)}};
  d.totalCornAmount = 1234;
  d.totalCornForGame = -56;
  d.goldCornsState = {{true, false, false, true, true}};
  d.curGoldCorns = 3;
  d.curQuestId = 7;
  d.curQuestProgress = 2;
  d.neededQuestProgress = 10;
  d.adPause = true;
  d.startPauseSystemTime = 637000000000000000LL;
  d.timeFromSpawnAd = -3;
  d.adPoints = 42;
  d.rewardedStartTimer = -1;
  d.rewardedEnable = true;
  d.curViewDistance = 0.75f;
  d.curLanguage = 2;  // English, our third language
  d.curGraphic = 2;
  d.curUIScale = 1.25f;
  d.curSound = 0.5f;
  d.curSkinSelected = 8;
  // An empty list is not a missing one: it prints as [] and not as null, and the codec must keep
  // the two apart.
  d.productState = std::vector<bool>{};
  // Mixes repeated strings, a run of two nulls, a single null at the end and multi-byte text. The
  // format can write a repeated string as a reference to the first and several nulls as one
  // counted run, so each takes a different path.
  d.productName = {
      {"ace", std::nullopt, std::nullopt, "ace", "灰松鼠", "ace", "Серый", std::nullopt}};
  return d;
}

PlayerManagerSaveData PlayerEmptyArrays() {
  PlayerManagerSaveData d;
  d.level = 1;
  d.houses = std::vector<PlayerManagerHouseData>{};
  d.goldCornsState = std::vector<bool>{};
  // Element 300 is the only one set, which leaves 300 nulls before it and one after. A run of 300
  // is too long for a one-byte count, so the longer form of the null run is needed.
  d.productName = std::vector<std::optional<std::string>>(302);
  (*d.productName)[300] = "end";
  return d;
}

// A larger record of ten houses and thirty corn flags, built on the full one so that the plain
// fields stay the same.
PlayerManagerSaveData PlayerBench() {
  PlayerManagerSaveData d = PlayerFull();
  // emplace() puts an empty list in place of the three copied houses; without it the new ones
  // would be added after them.
  d.houses.emplace();
  for (int i = 0; i < 10; ++i) {
    // House 4, for example, gets food 40 of 100, nest 0 of 5, haveNest true, durability 96 and
    // isVisited false.
    d.houses->push_back(House(i * 10, 100, i % 4, 5, i % 2 == 0, 100 - i, i % 3 == 0));
  }
  d.goldCornsState.emplace();
  for (int i = 0; i < 30; ++i)
    d.goldCornsState->push_back(i % 3 == 0);
  // Both product lists become null here, not empty.
  d.productState.reset();
  d.productName.reset();
  return d;
}

// All three parts are present. The current and next season differ, so a codec that swapped them
// would be caught.
SaveManagerSaveDataClass ManagersFull() {
  SaveManagerSaveDataClass d;
  d.itemManagerData = ItemManagerSaveDataClass{{{true, true, false}}, std::vector<bool>{}, -2};
  d.childManagerData = ChildManagerSaveDataClass{3, 0.85f, -0.5f};
  d.seasonManagerData =
      SeasonManagerSaveDataClass{SeasonManagerSeason::WINTER, SeasonManagerSeason::SUMMER, 12.5f};
  return d;
}

// itemManagerData stays unset, which tests a null in place of a whole nested record. The seasons
// are the other way round from the full sample.
SaveManagerSaveDataClass ManagersNoItems() {
  SaveManagerSaveDataClass d;
  d.childManagerData = ChildManagerSaveDataClass{1, 0.3f, 0};
  d.seasonManagerData =
      SeasonManagerSaveDataClass{SeasonManagerSeason::SUMMER, SeasonManagerSeason::WINTER, 0};
  return d;
}

// Here the null sits one level deeper: the item record is present, but its isItemExists list is
// missing. The child record is missing altogether.
SaveManagerSaveDataClass ManagersNullArrays() {
  SaveManagerSaveDataClass d;
  d.itemManagerData = ItemManagerSaveDataClass{std::nullopt, {{false}}, 0};
  // The season comes from a bare number, so the codec must carry the stored value through as it is
  // and not match it against names.
  d.seasonManagerData = SeasonManagerSaveDataClass{static_cast<SeasonManagerSeason>(5),
                                                   SeasonManagerSeason::WINTER, -1};
  return d;
}

// Values go in by position, from startTimerValue to questsCompleted, and include both 32-bit
// extremes.
AnalyticsScriptAnalyticsData Analytics() {
  return {638400000000000000LL, 1234.5f, -1, 10, 3, INT32_MAX, 0, INT32_MIN};
}

// The name is also the file stem: the peer writes `name`.dat, so both sides must spell it alike.
struct Sample {
  std::string name;
  Record record;
};

// Besides the filled records, untouched ones are included, so the defaults of both sides are
// compared too.
std::vector<Sample> Samples() {
  return {{"player-full", PlayerFull()},
          {"player-new", PlayerManagerSaveData{}},
          {"player-empty-arrays", PlayerEmptyArrays()},
          {"player-bench", PlayerBench()},
          {"managers-full", ManagersFull()},
          {"managers-no-items", ManagersNoItems()},
          {"managers-null-arrays", ManagersNullArrays()},
          {"managers-empty", SaveManagerSaveDataClass{}},
          {"analytics", Analytics()}};
}

// --- the same text the peer prints ---

std::string F(float f) {
  // Floats are printed as their bits, since decimal text could round away a small difference: 0.5f
  // gives 0x3f000000. The copy through memcpy reads the bits without breaking the aliasing rules.
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  char text[16];
  std::snprintf(text, sizeof text, "0x%08x", bits);
  return text;
}
std::string B(bool b) {
  return b ? "true" : "false";
}
// Taking 64 bits lets the int and the long fields share one printer without loss.
std::string I(int64_t v) {
  return std::to_string(v);
}

// A missing list prints as null and an empty one as []; {true, false} gives [true,false].
std::string Bools(const std::optional<std::vector<bool>>& a) {
  if (!a) return "null";
  std::string s = "[";
  for (size_t i = 0; i < a->size(); ++i)
    s += (i ? "," : "") + B((*a)[i]);
  return s + "]";
}

std::string Strings(const std::optional<std::vector<std::optional<std::string>>>& a) {
  if (!a) return "null";
  std::string s = "[";
  for (size_t i = 0; i < a->size(); ++i) {
    // Strings are quoted and missing ones are not, so the text "null" and a real null stay
    // distinct. {"ace", nullopt} gives ["ace",null].
    s += (i ? "," : "") + ((*a)[i] ? "\"" + *(*a)[i] + "\"" : std::string("null"));
  }
  return s + "]";
}

// Each house is a bare list of values in field order. The first house of the full sample gives
// {0,20,100,3,5,true,85,true}.
std::string Houses(const std::optional<std::vector<PlayerManagerHouseData>>& a) {
  if (!a) return "null";
  std::string s = "[";
  for (size_t i = 0; i < a->size(); ++i) {
    const auto& h = (*a)[i];
    s += std::string(i ? "," : "") + "{" + I(h.houseId) + "," + I(h.curFood) + "," + I(h.maxFood) +
         "," + I(h.curNest) + "," + I(h.completeNest) + "," + B(h.haveNest) + "," +
         I(h.nestDurability) + "," + B(h.isVisited) + "}";
  }
  return s + "]";
}

// One name=value line per field. The whole text is compared with what the peer prints, so names,
// order and line ends must match the peer's exactly. It also serves as the readable message when a
// decoded record differs.
std::string Dump(const PlayerManagerSaveData& d) {
  std::string o;
  auto line = [&](const char* name, const std::string& v) {
    o += std::string(name) + "=" + v + "\n";
  };
  line("curHealth", I(d.curHealth));
  line("maxHealth", I(d.maxHealth));
  line("isDead", B(d.isDead));
  line("curHungry", I(d.curHungry));
  line("maxHungry", I(d.maxHungry));
  line("curSleep", I(d.curSleep));
  line("maxSleep", I(d.maxSleep));
  line("curExp", I(d.curExp));
  line("maxExp", I(d.maxExp));
  line("totalExp", I(d.totalExp));
  line("level", I(d.level));
  line("thirsty", B(d.thirsty));
  line("sleeping", B(d.sleeping));
  line("lastHouseId", I(d.lastHouseId));
  line("savePosX", F(d.savePosX));
  line("savePosY", F(d.savePosY));
  line("savePosZ", F(d.savePosZ));
  line("haveSavePos", B(d.haveSavePos));
  line("haveWife", B(d.haveWife));
  line("haveKid", B(d.haveKid));
  line("familyHouseId", I(d.familyHouseId));
  line("houses", Houses(d.houses));
  line("totalCornAmount", I(d.totalCornAmount));
  line("totalCornForGame", I(d.totalCornForGame));
  line("goldCornsState", Bools(d.goldCornsState));
  line("curGoldCorns", I(d.curGoldCorns));
  line("maxGoldCorns", I(d.maxGoldCorns));
  line("curQuestId", I(d.curQuestId));
  line("curQuestProgress", I(d.curQuestProgress));
  line("neededQuestProgress", I(d.neededQuestProgress));
  line("adPause", B(d.adPause));
  line("startPauseSystemTime", I(d.startPauseSystemTime));
  line("timeFromSpawnAd", I(d.timeFromSpawnAd));
  line("adPoints", I(d.adPoints));
  line("adEnable", B(d.adEnable));
  line("rewardedStartTimer", I(d.rewardedStartTimer));
  line("rewardedEnable", B(d.rewardedEnable));
  line("curViewDistance", F(d.curViewDistance));
  line("curLanguage", I(d.curLanguage));
  line("curGraphic", I(d.curGraphic));
  line("curUIScale", F(d.curUIScale));
  line("curSound", F(d.curSound));
  line("curSkinSelected", I(d.curSkinSelected));
  line("productState", Bools(d.productState));
  line("productName", Strings(d.productName));
  return o;
}

std::string Dump(const SaveManagerSaveDataClass& d) {
  std::string o;
  auto line = [&](const std::string& name, const std::string& v) { o += name + "=" + v + "\n"; };
  // A missing part takes a single line, name=null, in place of its field lines, so it can't be
  // confused with a part full of zeros.
  if (!d.itemManagerData) {
    line("itemManagerData", "null");
  } else {
    line("itemManagerData.isItemExists", Bools(d.itemManagerData->isItemExists));
    line("itemManagerData.isIceCornPicked", Bools(d.itemManagerData->isIceCornPicked));
    line("itemManagerData.curDigged", I(d.itemManagerData->curDigged));
  }
  if (!d.childManagerData) {
    line("childManagerData", "null");
  } else {
    line("childManagerData.childStage", I(d.childManagerData->childStage));
    line("childManagerData.curScale", F(d.childManagerData->curScale));
    line("childManagerData.curStageProgressValue", F(d.childManagerData->curStageProgressValue));
  }
  if (!d.seasonManagerData) {
    line("seasonManagerData", "null");
  } else {
    // Seasons are printed as numbers, so one without a name still prints: 5 gives 5.
    line("seasonManagerData.curSeason", I(static_cast<int32_t>(d.seasonManagerData->curSeason)));
    line("seasonManagerData.nextSeason", I(static_cast<int32_t>(d.seasonManagerData->nextSeason)));
    line("seasonManagerData.curSeason_Cooldown_Mins",
         F(d.seasonManagerData->curSeason_Cooldown_Mins));
  }
  return o;
}

// The closing newline matters, because the peer's verdict is expected on a line of its own after
// the dump.
std::string Dump(const AnalyticsScriptAnalyticsData& d) {
  return "startTimerValue=" + I(d.startTimerValue) + "\nfpsSummary=" + F(d.fpsSummary) +
         "\nfpsCount=" + I(d.fpsCount) + "\nminsGame=" + F(d.minsGame) + "\ndeaths=" + I(d.deaths) +
         "\nfoodCollected=" + I(d.foodCollected) + "\nadViews=" + I(d.adViews) +
         "\nquestsCompleted=" + I(d.questsCompleted) + "\n";
}

// `kind` is the word the peer's check command takes to know which record type to read.
struct Codec {
  std::string kind;
  std::vector<uint8_t> bytes;
  std::string dump;
};

// Picks the encoder and the dump by the record's type. A type added to Record without an overload
// here does not compile.
Codec Encode(const Record& record) {
  struct Visitor {
    Codec operator()(const PlayerManagerSaveData& d) {
      return {"player", EncodePlayerSave(d), Dump(d)};
    }
    Codec operator()(const SaveManagerSaveDataClass& d) {
      return {"managers", EncodeManagersSave(d), Dump(d)};
    }
    Codec operator()(const AnalyticsScriptAnalyticsData& d) {
      return {"analytics", EncodeAnalyticsSave(d), Dump(d)};
    }
  };
  return std::visit(Visitor{}, record);
}

// A failed decode ends this helper before the result is read. It does not end the calling test,
// which goes on to its next check.
template <class R, class Decode>
void ExpectDecodes(std::span<const uint8_t> bytes, const R& want, Decode decode) {
  auto got = decode(bytes);
  ASSERT_TRUE(got.ok()) << got.error();
  EXPECT_EQ(*got, want) << "got:\n" << Dump(*got) << "want:\n" << Dump(want);
}

// Decodes with the reader of the sample's own kind; an error becomes a test failure.
void ExpectDecodesTo(std::span<const uint8_t> bytes, const Record& expected) {
  if (auto* p = std::get_if<PlayerManagerSaveData>(&expected)) {
    ExpectDecodes(bytes, *p, DecodePlayerSave);
  } else if (auto* m = std::get_if<SaveManagerSaveDataClass>(&expected)) {
    ExpectDecodes(bytes, *m, DecodeManagersSave);
  } else {
    // The last branch takes for granted that Record has just three types. A fourth would arrive
    // here and make std::get throw, so it needs its own branch.
    ExpectDecodes(bytes, std::get<AnalyticsScriptAnalyticsData>(expected), DecodeAnalyticsSave);
  }
}

// A file that can't be opened gives an empty vector and no error, so the caller must check for
// that. Binary mode and the stream buffer iterators keep every byte, white space included.
std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test its own temporary directory and a way to run the peer program in a separate
// process.
class SaveInterop : public ::testing::Test {
 protected:
  void SetUp() override {
#if !defined(ACORN_MONO) || !defined(ACORN_INTEROP_PEER)
    // A skip in SetUp keeps the test body from running, so without Mono the tests don't count as
    // failed.
    GTEST_SKIP() << "mono-mcs and mono-runtime are not installed";
#else
    // The process id and the test name keep runs at the same time out of each other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("acorn-interop-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are used again in time, so files from an earlier run that ended early may still
    // be there.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
#endif
  }
  void TearDown() override {
    // The path is empty when SetUp skipped, and then there is nothing to delete.
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // Runs the peer; returns its exit code and what it printed.
  int Peer(const std::string& args, std::string* output = nullptr) {
#if defined(ACORN_MONO) && defined(ACORN_INTEROP_PEER)
    // The program paths are quoted here, but `args` goes to the shell as it is, so callers quote
    // their own paths.
    const std::string command =
        std::string("'") + ACORN_MONO + "' '" + ACORN_INTEROP_PEER + "' " + args;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    std::string text;
    char buffer[4096];
    size_t n;
    // The output is read to its end before the pipe is closed; otherwise a peer with much to print
    // could block or be cut short.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
      text.append(buffer, n);
    const int status = ::pclose(pipe);
    if (output) *output = text;
    // A peer killed by a signal has no exit code. It gives -1, as does a failed start, so neither
    // can pass for the 0 of success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#else
    (void)args;
    (void)output;
    return -1;
#endif
  }

  std::filesystem::path dir_;
};

TEST_F(SaveInterop, OurReaderAndWriterMatchBinaryFormatterFiles) {
  // One run of the peer writes the files of all the samples.
  ASSERT_EQ(Peer("write '" + dir_.string() + "'"), 0);
  for (const Sample& sample : Samples()) {
    SCOPED_TRACE(sample.name);
    const std::vector<uint8_t> reference = ReadAll(dir_ / (sample.name + ".dat"));
    // Stops the test if the peer wrote no file under this name.
    ASSERT_FALSE(reference.empty());
    ExpectDecodesTo(reference, sample.record);
    // The writer starts from our own sample and not from the decoded record, so an error in the
    // reader can't hide one in the writer.
    EXPECT_EQ(Encode(sample.record).bytes, reference) << "our writer differs from BinaryFormatter";
  }
}

TEST_F(SaveInterop, BinaryFormatterReadsOurFilesAndWritesThemAgainByteForByte) {
  for (const Sample& sample : Samples()) {
    SCOPED_TRACE(sample.name);
    const Codec ours = Encode(sample.record);
    const std::filesystem::path file = dir_ / (sample.name + ".ours.dat");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the peer opens the file.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(ours.bytes.data()), ours.bytes.size());
    std::string printed;
    EXPECT_EQ(Peer("check " + ours.kind + " '" + file.string() + "'", &printed), 0);
    // The peer prints the record it read, then whether writing it again gave the same bytes.
    // Comparing the whole text checks both.
    EXPECT_EQ(printed, ours.dump + "bytes=identical\n");
  }
}

}  // namespace
}  // namespace acorn
