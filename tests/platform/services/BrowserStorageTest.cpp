/*
 * Checks the bookkeeping that tells whether saved files have reached the browser's own storage.
 * MarkWritten counts a write, Commit asks the starter to store everything up to the current count,
 * and Committed brings the answer. The fixture plays the browser: it only notes what was asked
 * for, so a test can hold an answer back, grant it or refuse it. Writes stay pending until an
 * answer covers them.
 */
#include "platform/services/BrowserStorage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/serialization/DurableFile.h"

namespace platform {
namespace {

// The page's side, by hand: the commits asked for, answered when the test says so.
class BrowserStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BrowserStorage::SetCommitStarter([this](uint64_t upTo) { started.push_back(upTo); });
    BrowserStorage::SetLog([this](const std::string& line) { log.push_back(line); });
  }
  // Both hooks capture this fixture, while BrowserStorage is reached through static calls and
  // outlives it, so they must be cleared before the fixture goes.
  void TearDown() override {
    BrowserStorage::SetCommitStarter(nullptr);
    BrowserStorage::SetLog(nullptr);
  }
  // The write count each commit was asked to cover, in the order the commits began.
  std::vector<uint64_t> started;
  std::vector<std::string> log;
};

TEST_F(BrowserStorageTest, AWriteIsPendingUntilTheCommitAfterItReturns) {
  BrowserStorage::MarkWritten();
  BrowserStorage::MarkWritten();  // a save's data and check file in one frame
  EXPECT_TRUE(BrowserStorage::State().pending());
  BrowserStorage::Commit();
  // The starter receives the running count of writes, not a number of commits, so one commit for 2
  // covers both.
  ASSERT_EQ(started, std::vector<uint64_t>{2});
  EXPECT_TRUE(BrowserStorage::State().pending()) << "kept only once the browser answers";
  BrowserStorage::Committed(2, true);
  EXPECT_FALSE(BrowserStorage::State().pending());
  EXPECT_EQ(log, std::vector<std::string>{"Saved in the browser's storage"});
}

TEST_F(BrowserStorageTest, WritesDuringACommitGoWithTheNextOneNeverAlongside) {
  BrowserStorage::MarkWritten();
  BrowserStorage::Commit();
  BrowserStorage::MarkWritten();
  BrowserStorage::Commit();  // one runs: this one waits for its answer
  EXPECT_EQ(started, std::vector<uint64_t>{1});
  BrowserStorage::Committed(1, true);
  // The answer to the first commit starts the waiting one, with no further call to Commit.
  EXPECT_EQ(started, (std::vector<uint64_t>{1, 2}));
  EXPECT_TRUE(BrowserStorage::State().pending());
  BrowserStorage::Committed(2, true);
  EXPECT_FALSE(BrowserStorage::State().pending());
  BrowserStorage::Commit();
  EXPECT_EQ(started.size(), 2u) << "nothing new to commit";
}

TEST_F(BrowserStorageTest, ARefusedCommitKeepsTheWritesPendingAndTriesThemAgain) {
  BrowserStorage::MarkWritten();
  BrowserStorage::Commit();
  BrowserStorage::Committed(1, false);
  EXPECT_EQ(BrowserStorage::State().failed, 1u);
  EXPECT_TRUE(BrowserStorage::State().pending());
  // The refusal itself starts the retry, again up to write 1, so started gains a second entry
  // without a new Commit.
  ASSERT_EQ(started, (std::vector<uint64_t>{1, 1})) << "the same writes again";
  BrowserStorage::Committed(1, true);
  EXPECT_FALSE(BrowserStorage::State().pending());
}

TEST_F(BrowserStorageTest, EveryDurableWriteOfTheSaveLayerCounts) {
  acorn::testing::TempFolder folder("browser-storage");
  const std::string file = folder.path() + "/data.dat";
  const uint8_t bytes[] = {1, 2, 3};
  ASSERT_TRUE(WriteFileDurably(file, bytes));
  EXPECT_EQ(BrowserStorage::State().written, 1u);
  ASSERT_TRUE(WriteTempFile(file, bytes));
  EXPECT_EQ(BrowserStorage::State().written, 1u) << "a temporary file is no save yet";
  ASSERT_TRUE(CommitTempFile(file));
  EXPECT_EQ(BrowserStorage::State().written, 2u);
}

TEST(BrowserStorageDesktop, WithoutABrowserNothingIsPending) {
  BrowserStorage::SetCommitStarter(nullptr);
  // With no starter set, a write is not even counted, so nothing can stay pending where no answer
  // would come.
  BrowserStorage::MarkWritten();
  BrowserStorage::Commit();
  EXPECT_FALSE(BrowserStorage::State().pending());
  EXPECT_EQ(BrowserStorage::State().written, 0u);
}

}  // namespace
}  // namespace platform
