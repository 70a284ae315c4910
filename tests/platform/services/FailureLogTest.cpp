#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FailureWatch.h"
#include "core/LanguageScript.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct ThrowsEveryFrame : Component {
  int updates = 0;
  void Update() override {
    ++updates;
    throw std::runtime_error("no wood");
  }
};

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

// A component that throws every frame keeps the frame loop going, and each time the watch of the
// test suite hears of it: a test that did not declare it would fail.
TEST(FailureLog, AComponentThatThrowsIsReportedAsAFailureEveryFrame) {
  World world;
  std::vector<std::string> lines;
  world.log().AddSink([&](std::string_view l) { lines.emplace_back(l); });
  auto& c = world.Create("Stump").AddComponent<ThrowsEveryFrame>();
  acorn::testing::ExpectLoggedFailure("Update failed on Stump: no wood");
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_EQ(c.updates, 2);
  EXPECT_TRUE(HasLine(lines, "Update failed on Stump: no wood"));
  auto failures = acorn::testing::LoggedFailures();
  EXPECT_EQ(std::count(failures.begin(), failures.end(), "Update failed on Stump: no wood"), 2);
}

// An ordinary line is no failure; a failure line is also an ordinary line of the log.
TEST(FailureLog, OnlyFailureLinesReachTheWatch) {
  World world;
  std::vector<std::string> lines;
  world.log().AddSink([&](std::string_view l) { lines.emplace_back(l); });
  world.log().Write("Check sum OKAY");
  EXPECT_TRUE(acorn::testing::LoggedFailures().empty());
  acorn::testing::ExpectLoggedFailure("a check did not hold");
  world.log().Failure("a check did not hold");
  EXPECT_EQ(lines, (std::vector<std::string>{"Check sum OKAY", "a check did not hold"}));
  EXPECT_EQ(acorn::testing::LoggedFailures(), std::vector<std::string>{"a check did not hold"});
}

// A text looked up past its table is a mistake in the calling code: the build keeps the check,
// the widget gets no text rather than another row's, and the log of every world says so.
TEST(FailureLog, ATextOutsideItsTableIsReportedAndEmpty) {
  World first, second;
  std::vector<std::string> a, b;
  first.log().AddSink([&](std::string_view l) { a.emplace_back(l); });
  second.log().AddSink([&](std::string_view l) { b.emplace_back(l); });
  acorn::testing::ExpectLoggedFailure("LanguageScript: no text");
  struct Case {
    int language, row;
  };
  for (Case c : {Case{0, 14}, Case{0, -1}, Case{3, 0}, Case{-1, 2}}) {
    EXPECT_TRUE(acorn::LanguageScript::dynamicTexts(c.language, c.row).empty())
        << c.language << " " << c.row;
  }
  std::string line = "LanguageScript: no text at language 0, row 14";
  EXPECT_TRUE(HasLine(a, line));
  EXPECT_TRUE(HasLine(b, line));
  EXPECT_FALSE(acorn::LanguageScript::dynamicTexts(0, 13).empty());
}

// A run of the game under a harness appends each failure line to the file the harness named,
// and only failure lines.
TEST(FailureLog, AHarnessReadsTheFailuresOfARunFromItsFile) {
  std::string path = std::string(ACORN_BINARY_DIR) + "/test-data/failure-file-" +
                     std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".txt";
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::remove(path.c_str());
  int watch = Log::AddFailureFile(path);
  World world;
  acorn::testing::ExpectLoggedFailure("thrown twice");
  world.log().Write("an ordinary line");
  world.log().Failure("thrown twice");
  world.log().Failure("thrown twice");
  Log::RemoveFailureWatch(watch);
  world.log().Failure("thrown twice");
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"thrown twice", "thrown twice"}));
  std::remove(path.c_str());
}
