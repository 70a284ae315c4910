// Every file the game keeps in its data folder, each replaced by what a hostile disk, a stray
// link or a careless hand can leave under its name, played by the real game: it starts, plays,
// saves and quits in time, says in a line which file it refused, stays within its memory, and
// touches nothing outside the folder. And one game per folder: a second one quits at once with
// code 3 and leaves the folder as it is, while a folder whose game was killed opens as usual.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"

namespace acorn::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOutsideText = "the player's own notes\n";

struct Hostile {
  const char* name;
  // Puts it under `file`; `outside` is a plain file beside the data folder. False: can't here.
  std::function<bool(const fs::path& file, const fs::path& outside)> make;
  bool needsCleanName;  // a refusal line names the file
};

const std::vector<Hostile>& HostileEntries() {
  static const std::vector<Hostile> entries{
      {"a link to a file outside",
       [](const fs::path& f, const fs::path& o) { return ::symlink(o.c_str(), f.c_str()) == 0; },
       true},
      {"a link inside the folder",
       [](const fs::path& f, const fs::path&) {
         std::ofstream(f.string() + "-copy") << "inside\n";
         return ::symlink((f.filename().string() + "-copy").c_str(), f.c_str()) == 0;
       },
       true},
      {"a dangling link to outside",
       [](const fs::path& f, const fs::path& o) {
         return ::symlink((o.string() + "-made").c_str(), f.c_str()) == 0;
       },
       true},
      {"a pipe", [](const fs::path& f, const fs::path&) { return ::mkfifo(f.c_str(), 0600) == 0; },
       true},
      {"a device",
       [](const fs::path& f, const fs::path&) {
         return ::mknod(f.c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0;
       },
       true},
      {"a folder", [](const fs::path& f, const fs::path&) { return fs::create_directory(f); },
       true},
      {"a file of 200 MB",
       [](const fs::path& f, const fs::path&) {
         std::ofstream(f).close();
         fs::resize_file(f, size_t{200} << 20);
         return true;
       },
       true},
      {"bytes that are no text",
       [](const fs::path& f, const fs::path&) {
         std::string junk;
         for (int i = 0; i < 4000; ++i)
           junk += static_cast<char>((i * 131 + 7) % 256);
         std::ofstream(f, std::ios::binary) << junk;
         return true;
       },
       false},
  };
  return entries;
}

// Every name of the data folder that the game reads, writes or appends to.
const char* const kFiles[] = {"preferences",
                              "preferences.check",
                              "data.dat",
                              "check.dat",
                              "ManagersData.dat",
                              "analyticsData.dat",
                              "achievements-profile",
                              "services.conf",
                              "analytics.jsonl",
                              "publisher-package.log",
                              "acorn-hollow.log",
                              "acorn-hollow.log.1"};

// Files whose reading the run always meets: a refusal of them must name them. The logs and the
// appended files are only written, so a refusal there is the file not being used.
bool ReadByTheGame(const std::string& file) {
  return file != "acorn-hollow.log" && file != "acorn-hollow.log.1" && file != "analytics.jsonl" &&
         file != "check.dat";
}

long MaxChildRssKb() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss;
}

// Into play, a day later on the device's clocks (the statistics are sent: an append), a pause
// (every save), play on, quit (every save again).
constexpr const char* kPlay =
    "wait-for WindowMenu.BackClose 30\npress WindowMenu.BackClose\n"
    "wait-for WindowLoading.BackClose 60\npress WindowLoading.BackClose\n"
    "wait-for WindowGame.JumpButton 10\nexp 300\nset-clock-ms 90000000\npause\nresume\n"
    "axis Vertical 1\nwait 2\naxis Vertical 0\nquit\n";

}  // namespace

class HostileDataFile : public ::testing::TestWithParam<const char*> {};

TEST_P(HostileDataFile, EachHostileEntryIsRefusedOrRecoveredAndThePlayGoesOn) {
  const char* file = GetParam();
  const fs::path root = FreshDataDir(std::string("data-folder-files-") + file);
  const fs::path script = root / "play.script";
  std::ofstream(script) << kPlay;
  // A folder with every file of a played game in it, made once.
  const fs::path fixture = root / "fixture";
  ProcessResult made = RunGame(
      {"--headless", "--data-dir", fixture.string(), "--script", script.string(), "--seed", "1"});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  std::ofstream(fixture / "services.conf") << "store-platform = Vivo\n";
  std::ofstream(fixture / "achievements-profile") << "acorn-hollow achievements 1\n";
  for (const char* file : kFiles) {
    if (!fs::exists(fixture / file)) std::ofstream(fixture / file) << "\n";
  }
  int cases = 0;
  {
    for (const Hostile& hostile : HostileEntries()) {
      const std::string trace = std::string(file) + ": " + hostile.name;
      SCOPED_TRACE(trace);
      const fs::path dir = root / "case" / "data";
      fs::remove_all(dir.parent_path());
      fs::create_directories(dir.parent_path());
      fs::copy(fixture, dir, fs::copy_options::recursive);
      const fs::path outside = dir.parent_path() / "outside.txt";
      std::ofstream(outside) << kOutsideText;
      fs::remove(dir / file);
      if (!hostile.make(dir / file, outside)) {
        std::printf("skipped %s: can't be made here\n", trace.c_str());
        continue;
      }
      ++cases;
      const auto started = std::chrono::steady_clock::now();
      ProcessResult run =
          RunProgram({"timeout", "-s", "KILL", "120", ACORN_GAME_EXE, "--headless", "--data-dir",
                      dir.string(), "--script", script.string(), "--seed", "1"});
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      ASSERT_EQ(run.exitCode, 0) << "after " << seconds << " s:\n" << run.output;
      EXPECT_EQ(ReadText(outside.string()), kOutsideText) << "written through a link";
      EXPECT_FALSE(fs::exists(fs::symlink_status(outside.string() + "-made")))
          << "a file was made outside the folder";
      if (hostile.needsCleanName && ReadByTheGame(file)) {
        bool named = false;
        for (size_t at = run.output.find(file); at != std::string::npos && !named;
             at = run.output.find(file, at + 1))
          named = true;
        EXPECT_TRUE(named) << "no line names " << file << ":\n" << run.output;
      }
      // No line longer than a log line can be: nothing from a file is copied whole.
      size_t longest = 0, start = 0;
      for (size_t end; (end = run.output.find('\n', start)) != std::string::npos; start = end + 1)
        longest = std::max(longest, end - start);
      EXPECT_LT(longest, 1200u);
      if (HasFatalFailure()) return;
    }
  }
  // A game reads about a hundred megabytes of its own; a file read whole would be 200 more.
  const long rssMb = MaxChildRssKb() / 1024;
  std::printf("%s: %d hostile entries played, the largest run %ld MB\n", file, cases, rssMb);
  // The sanitizers' shadow memory more than doubles a run's footprint; the 200 MB file read
  // whole would still stand out above it.
#if defined(__SANITIZE_ADDRESS__)
  constexpr long kLimitMb = 1000;
#else
  constexpr long kLimitMb = 400;
#endif
  EXPECT_LT(rssMb, kLimitMb);
}

INSTANTIATE_TEST_SUITE_P(EveryFile, HostileDataFile, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name;
                           for (const char* c = info.param; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

namespace {

struct Snapshot {
  std::map<std::string, std::string> entries;  // name -> size, time, inode
};

Snapshot Take(const fs::path& dir) {
  Snapshot s;
  for (const auto& e : fs::directory_iterator(dir)) {
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    s.entries[e.path().filename().string()] =
        std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
        std::to_string(st.st_mtim.tv_nsec) + " " + std::to_string(st.st_ino);
  }
  return s;
}

}  // namespace

TEST(DataFolderFiles, ASecondGameOnTheFolderQuitsWithCode3AndAKilledGamesFolderOpens) {
  const fs::path root = FreshDataDir("data-folder-lock");
  const fs::path data = root / "data";
  const fs::path inPlay = root / "in-play.json";
  const fs::path script = root / "play.script";
  std::ofstream(script) << "wait-for WindowMenu.BackClose 30\nexp 300\npause\nresume\n"
                        << "press WindowMenu.BackClose\nwait-for WindowLoading.BackClose 60\n"
                        << "press WindowLoading.BackClose\nwait-for WindowGame.JumpButton 10\n"
                        << "dump " << inPlay.string() << "\nwait 86000\n";
  pid_t first =
      LaunchGame({"--headless", "--data-dir", data.string(), "--script", script.string()});
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fs::exists(inPlay) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(fs::exists(inPlay)) << "the first game did not reach play";
  // Held still, so whatever changes in the folder is the second game's doing. The stop takes
  // hold of every thread only when waitpid says so: until then the file writer's thread may
  // still finish the call it is in.
  kill(first, SIGSTOP);
  int stopped = 0;
  ASSERT_EQ(waitpid(first, &stopped, WUNTRACED), first);
  ASSERT_TRUE(WIFSTOPPED(stopped));
  const Snapshot before = Take(data);
  const fs::path boot = root / "boot.script";
  std::ofstream(boot) << "wait-for WindowMenu.BackClose 30\nquit\n";
  ProcessResult second = RunGame({"--headless", "--data-dir", data.string(), "--script",
                                  boot.string(), "--state-json", (root / "second.json").string()});
  const Snapshot after = Take(data);
  kill(first, SIGCONT);
  EXPECT_EQ(second.exitCode, 3) << second.output;
  EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;
  EXPECT_EQ(after.entries, before.entries) << "the second game touched the folder";
  EXPECT_FALSE(fs::exists(root / "second.json"));

  // Killed without a chance to let go: the next game opens the folder and keeps the progress.
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  ProcessResult next = RunGame({"--headless", "--data-dir", data.string(), "--script",
                                boot.string(), "--state-json", (root / "next.json").string()});
  ASSERT_EQ(next.exitCode, 0) << next.output;
  EXPECT_NE(ReadText((root / "next.json").string()).find("\"level\": 3"), std::string::npos)
      << ReadText((root / "next.json").string()).substr(0, 400);
}

}  // namespace acorn::testing
