#pragma once

// What the save-file fuzzers share: a reader must refuse bad bytes with a message and never
// crash; what it accepts must write out and read back to the same bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace acorn::fuzzing {

template <class Record, class Decode, class Encode>
int CheckReader(const uint8_t* data, size_t size, Decode decode, Encode encode) {
  auto record = decode(std::span<const uint8_t>(data, size));
  if (!record.ok()) {
    if (record.error().empty()) std::abort();
    return 0;
  }
  const std::vector<uint8_t> bytes = encode(*record);
  auto again = decode(bytes);
  if (!again.ok()) {
    std::fprintf(stderr, "our own file does not read: %s\n", again.error().c_str());
    std::abort();
  }
  if (encode(*again) != bytes) {
    std::fprintf(stderr, "a record read back writes other bytes\n");
    std::abort();
  }
  return 0;
}

// With ACORN_FUZZ_SEEDS set, writes good files of the record into that folder as the corpus
// the fuzzer starts from.
inline void WriteSeeds(const std::vector<std::vector<uint8_t>>& seeds) {
  const char* dir = std::getenv("ACORN_FUZZ_SEEDS");
  if (dir == nullptr) return;
  for (size_t i = 0; i < seeds.size(); ++i) {
    const std::string path = std::string(dir) + "/seed-" + std::to_string(i);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fwrite(seeds[i].data(), 1, seeds[i].size(), f);
      std::fclose(f);
    }
  }
}

}  // namespace acorn::fuzzing
