#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "core/HeapPeak.h"
#include "core/HostileSaveFiles.h"

namespace acorn {
namespace {

using ::testing::HasSubstr;

// The most a reader may hold at once for a file of `size` bytes (the goal of the memory bench).
int64_t Bound(size_t size) {
  return 16 * static_cast<int64_t>(size) + (int64_t{64} << 10);
}

// Each of the worst files that fit under the caps is either read within a small multiple of its
// size, or refused as damaged with the reader's reason; the game's own files still read.
TEST(SaveMemory, EveryHostileFileIsReadWithinItsBoundOrRefusedSayingWhy) {
  testing::TempFolder folder("save-memory");
  for (const hostile::HostileFile& file : hostile::Files()) {
    SCOPED_TRACE(file.name + " (" + std::to_string(file.bytes.size()) + " bytes)");
    ASSERT_LE(file.bytes.size(), file.kind == hostile::FileKind::Preferences
                                     ? platform::Prefs::kMaxFileSize
                                     : kMaxSaveFileSize);
    hostile::Prepare(file, folder.dir());
    hostile::Outcome outcome;
    const int64_t peak = heap_peak::Of([&] { outcome = hostile::Read(file, folder.dir()); });
    if (file.refusal.empty()) {
      EXPECT_TRUE(outcome.taken) << outcome.message;
    } else {
      EXPECT_FALSE(outcome.taken);
      EXPECT_THAT(outcome.message, HasSubstr(file.refusal));
    }
    if (heap_peak::Available()) {
      EXPECT_LE(peak, Bound(file.bytes.size()));
    }
  }
}

}  // namespace
}  // namespace acorn
