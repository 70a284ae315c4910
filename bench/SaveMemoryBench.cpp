// The heap a save file takes to read: the game's own files and the worst files a hostile hand
// can fit under the size caps. Each figure is the peak of what the reader holds at once while
// decoding (the record it gives back included), against the file's size.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/HeapPeak.h"
#include "core/HostileSaveFiles.h"

namespace {

using acorn::hostile::HostileFile;

void BM_SaveMemory(benchmark::State& state, const HostileFile& file) {
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("acorn-save-memory-" + std::to_string(::getpid())))
          .string() +
      "/";
  int64_t peak = 0;
  bool taken = false;
  for (auto _ : state) {
    state.PauseTiming();
    acorn::hostile::Prepare(file, folder);
    state.ResumeTiming();
    heap_peak::Start();
    taken = acorn::hostile::Read(file, folder).taken;
    peak = std::max(peak, heap_peak::Stop());
  }
  std::filesystem::remove_all(folder);
  if (!heap_peak::Available()) state.SkipWithError("this build does not count its heap");
  const double size = static_cast<double>(file.bytes.size());
  state.counters["file_bytes"] = size;
  state.counters["peak_bytes"] = static_cast<double>(peak);
  state.counters["per_file_byte"] = static_cast<double>(peak) / size;
  state.counters["taken"] = taken ? 1 : 0;
}

// One benchmark per file, named after it.
const bool registered = [] {
  static const std::vector<HostileFile> files = acorn::hostile::Files();
  for (const HostileFile& file : files) {
    std::string name = "BM_SaveMemory/" + file.name;
    for (char& c : name) {
      if (c == ' ') c = '_';
    }
    benchmark::RegisterBenchmark(name.c_str(), BM_SaveMemory, file)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
