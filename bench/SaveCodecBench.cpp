// Writing and reading a full "data.dat": ten houses, thirty golden acorns. The BinaryFormatter
// figure to compare with comes from tools/bench-save-codec.sh.
#include <benchmark/benchmark.h>

#include "core/SaveRecords.h"

namespace {

// Builds the one record all three benchmarks share, mixing negative, fractional, very large and
// 64-bit values so the codec meets more than small positive numbers.
acorn::PlayerManagerSaveData FullPlayerRecord() {
  acorn::PlayerManagerSaveData d;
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
  // The optional list needs a value first: push_back through an empty optional is undefined
  // behaviour.
  d.houses.emplace();
  for (int i = 0; i < 10; ++i) {
    // The flags and numbers vary by index: house 3 becomes {0, 30, 100, 3, 5, false, 97, true}.
    d.houses->push_back({0, i * 10, 100, i % 4, 5, i % 2 == 0, 100 - i, i % 3 == 0});
  }
  d.totalCornAmount = 1234;
  d.totalCornForGame = -56;
  d.goldCornsState.emplace();
  for (int i = 0; i < 30; ++i)
    d.goldCornsState->push_back(i % 3 == 0);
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
  d.curLanguage = 1;
  d.curGraphic = 2;
  d.curUIScale = 1.25f;
  d.curSound = 0.5f;
  d.curSkinSelected = 8;
  return d;
}

void BM_SaveCodecEncodeDecode(benchmark::State& state) {
  // Built before the loop, so filling the record is not timed.
  const acorn::PlayerManagerSaveData record = FullPlayerRecord();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> file = acorn::EncodePlayerSave(record);
    auto back = acorn::DecodePlayerSave(file);
    // A refused file marks the run as failed with the decoder's reason, so no time is reported for
    // it.
    if (!back.ok()) state.SkipWithError(back.error().c_str());
    benchmark::DoNotOptimize(back);
    bytes = file.size();
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveCodecEncodeDecode);

// The returned vector is also freed inside the loop, so its allocation and release count toward
// the time.
void BM_SaveCodecEncode(benchmark::State& state) {
  const acorn::PlayerManagerSaveData record = FullPlayerRecord();
  for (auto _ : state)
    benchmark::DoNotOptimize(acorn::EncodePlayerSave(record));
}
BENCHMARK(BM_SaveCodecEncode);

void BM_SaveCodecDecode(benchmark::State& state) {
  // Encoded once up front, leaving only the decoding to be timed.
  const std::vector<uint8_t> file = acorn::EncodePlayerSave(FullPlayerRecord());
  for (auto _ : state)
    benchmark::DoNotOptimize(acorn::DecodePlayerSave(file));
}
BENCHMARK(BM_SaveCodecDecode);

}  // namespace
