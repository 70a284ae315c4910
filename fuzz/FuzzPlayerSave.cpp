// Fuzzes the reader of "data.dat", and holds its straight path to the object-tree path.
#include <cstdio>
#include <cstdlib>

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

namespace {

// Whatever the straight reader takes, the tree reader takes too and reads the same; whatever
// either reads, both writers write alike.
void CheckPaths(std::span<const uint8_t> bytes) {
  using namespace player_save_paths;
  const auto direct = DecodeDirect(bytes);
  const auto tree = DecodeByTree(bytes);
  if (tree.ok() && EncodeDirect(*tree) != EncodeByTree(*tree)) {
    std::fprintf(stderr, "the two writers write other bytes\n");
    std::abort();
  }
  if (!direct) return;
  if (!tree.ok()) {
    std::fprintf(stderr, "the straight reader takes a file the tree refuses: %s\n",
                 tree.error().c_str());
    std::abort();
  }
  if (EncodeByTree(*direct) != EncodeByTree(*tree)) {
    std::fprintf(stderr, "the two readers read other records\n");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckPaths(std::span<const uint8_t>(data, size));
  return fuzzing::CheckReader<PlayerManagerSaveData>(data, size, DecodePlayerSave,
                                                     EncodePlayerSave);
}
