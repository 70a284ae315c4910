// Fuzzes the reader of "data.dat".
#include "SaveFuzzing.h"
#include "core/SaveRecords.h"

using namespace acorn;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PlayerManagerSaveData played;
  played.level = 12;
  played.houses = {{{0, 20, 100, 3, 5, true, 85, true}, {0, 1, 2, 3, 4, false, 6, false}}};
  played.goldCornsState = {{true, false, true}};
  played.productState.emplace();
  played.productName = {{"ace", std::nullopt, std::nullopt, "ace", "ice"}};
  fuzzing::WriteSeeds({EncodePlayerSave(PlayerManagerSaveData{}), EncodePlayerSave(played)});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzing::CheckReader<PlayerManagerSaveData>(data, size, DecodePlayerSave,
                                                     EncodePlayerSave);
}
