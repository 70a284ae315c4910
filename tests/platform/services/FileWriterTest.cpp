#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ThreadGate.h"
#include "platform/services/FileWriter.h"

using namespace platform;
using Gate = acorn::testing::ThreadGate;

namespace {

struct Recorder {
  std::mutex mutex;
  std::vector<std::string> ran;   // jobs, as they ran
  std::vector<std::string> told;  // dones and log lines, as the main thread heard them
  void Ran(const std::string& what) {
    std::lock_guard lock(mutex);
    ran.push_back(what);
  }
};

}  // namespace

// A slow write holds no frame: jobs run on another thread, the newest record of a file takes
// the place of one still waiting, and the main thread hears of each job, in the order they ran,
// only when it polls.
TEST(FileWriter, JobsRunOffTheCallerInOrderAndTheNewestRecordOfAFileReplacesAWaitingOne) {
  Recorder rec;
  FileWriter writer;
  writer.SetMode(FileWriter::Mode::Worker);
  writer.SetLog([&](const std::string& line) { rec.told.push_back("log " + line); });
  const std::thread::id main = std::this_thread::get_id();
  std::atomic<bool> offMain{true};
  Gate gate;
  writer.Submit(
      "prefs",
      [&] {
        offMain = offMain && std::this_thread::get_id() != main;
        gate.Wait();
        writer.Log("prefs written");
        rec.Ran("prefs");
      },
      [&] { rec.told.push_back("prefs done"); });
  gate.AwaitEntered();
  for (const char* record : {"save 1", "save 2", "save 3"}) {
    writer.Submit(
        "data.dat", [&rec, record] { rec.Ran(record); },
        [&rec, record] { rec.told.push_back(std::string(record) + " done"); });
  }
  writer.Submit("other", [&] { rec.Ran("other"); });
  EXPECT_TRUE(writer.Busy());
  writer.Poll();
  EXPECT_TRUE(rec.told.empty()) << "nothing is told before it is kept";
  gate.Open();
  writer.Flush();
  EXPECT_TRUE(offMain);
  EXPECT_EQ(rec.ran, (std::vector<std::string>{"prefs", "save 3", "other"}));
  EXPECT_EQ(rec.told, (std::vector<std::string>{"log prefs written", "prefs done", "save 3 done"}));
  EXPECT_FALSE(writer.Busy());
}

// A load is waited for, and it comes after every save queued before it, so it reads the newest.
TEST(FileWriter, ARunWaitsBehindTheQueuedSavesAndSeesWhatTheyWrote) {
  FileWriter writer;
  writer.SetMode(FileWriter::Mode::Worker);
  Gate gate;
  std::string onDisk = "old";
  writer.Submit("data.dat", [&] {
    gate.Wait();
    onDisk = "new";
  });
  gate.AwaitEntered();
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    gate.Open();
  });
  std::string loaded;
  writer.Run([&] { loaded = onDisk; });
  opener.join();
  EXPECT_EQ(loaded, "new");
}

// Inline (the web build, unit tests) a job and its report happen in Submit; Awaited, the end of
// each frame waits for what the frame queued; whatever is queued when the writer goes is kept.
TEST(FileWriter, InlineRunsAtOnceAwaitedEndsEachFrameKeptAndTheLastJobsRunAtTheEnd) {
  {
    FileWriter writer;
    std::vector<std::string> told;
    writer.Submit(
        "a", [&] { told.push_back("ran"); }, [&] { told.push_back("done"); });
    EXPECT_EQ(told, (std::vector<std::string>{"ran", "done"}));
    EXPECT_FALSE(writer.Busy());
  }
  {
    FileWriter writer;
    writer.SetMode(FileWriter::Mode::Awaited);
    std::atomic<bool> ran{false};
    bool done = false;
    writer.Submit(
        "a",
        [&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          ran = true;
        },
        [&] { done = true; });
    writer.EndFrame();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(done);
  }
  std::atomic<int> ran{0};
  {
    FileWriter writer;
    writer.SetMode(FileWriter::Mode::Worker);
    for (const char* file : {"a", "b", "c"})
      writer.Submit(file, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ++ran;
      });
  }
  EXPECT_EQ(ran, 3);
}

// A job that throws is told in the log and the writer goes on.
TEST(FileWriter, AJobThatThrowsIsLoggedAndTheNextStillRuns) {
  FileWriter writer;
  writer.SetMode(FileWriter::Mode::Worker);
  std::vector<std::string> log;
  writer.SetLog([&](const std::string& line) { log.push_back(line); });
  bool next = false;
  writer.Submit("data.dat", [] { throw std::runtime_error("disk gone"); });
  writer.Submit("other", {}, [&] { next = true; });
  writer.Flush();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("data.dat"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("disk gone"), std::string::npos) << log[0];
  EXPECT_TRUE(next);
}
