// Fuzzes the reader of "ManagersData.dat".
#include "SaveFuzzing.h"
#include "core/SaveRecords.h"

using namespace acorn;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The second seed gives values to the item, child and season parts, so mutations also start from
  // a file that carries their contents.
  SaveManagerSaveDataClass full;
  full.itemManagerData = ItemManagerSaveDataClass{{{true, false}}, {{false}}, 2};
  full.childManagerData = ChildManagerSaveDataClass{1, 0.5f, 0.25f};
  full.seasonManagerData =
      SeasonManagerSaveDataClass{SeasonManagerSeason::WINTER, SeasonManagerSeason::SUMMER, 3};
  fuzzing::WriteSeeds({EncodeManagersSave(SaveManagerSaveDataClass{}), EncodeManagersSave(full)});
  return 0;
}

// Decodes, encodes and decodes again; differing bytes from the second encoding abort the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzing::CheckReader<SaveManagerSaveDataClass>(data, size, DecodeManagersSave,
                                                        EncodeManagersSave);
}
