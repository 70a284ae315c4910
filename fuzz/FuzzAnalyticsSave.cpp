// Fuzzes the reader of "analyticsData.dat".
#include "SaveFuzzing.h"
#include "core/SaveRecords.h"

using namespace acorn;

// One seed holds the default record and the other a filled one, giving the fuzzer well-formed
// files to mutate.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::WriteSeeds({EncodeAnalyticsSave(AnalyticsScriptAnalyticsData{}),
                       EncodeAnalyticsSave({638400000000000000LL, 120, 2, 10, 1, 4, 0, 1})});
  return 0;
}

// Refused input returns 0 normally; a broken round trip aborts, which the fuzzer reports.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzing::CheckReader<AnalyticsScriptAnalyticsData>(data, size, DecodeAnalyticsSave,
                                                            EncodeAnalyticsSave);
}
