#include "FailureWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string_view>

#include "platform/services/Log.h"

namespace acorn::testing {

namespace {

class Watch : public ::testing::EmptyTestEventListener {
 public:
  void Expect(std::string part) {
    std::lock_guard lock(mutex_);
    expected_.push_back(std::move(part));
  }

  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

  void Record(std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
  }

  void OnTestStart(const ::testing::TestInfo&) override {
    std::lock_guard lock(mutex_);
    lines_.clear();
    expected_.clear();
  }

  // Runs before the result printer (the end of a test reaches listeners last to first), so the
  // failure shows under the test that logged it.
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const std::string& line : Unexpected())
      ADD_FAILURE() << "Unexpected failure in the log: " << line;
  }

 private:
  std::vector<std::string> Unexpected() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const std::string& line : lines_) {
      bool declared = std::any_of(expected_.begin(), expected_.end(), [&](const std::string& p) {
        return line.find(p) != std::string::npos;
      });
      if (!declared) out.push_back(line);
    }
    return out;
  }

  std::mutex mutex_;
  std::vector<std::string> lines_;
  std::vector<std::string> expected_;
};

Watch* TheWatch() {
  // Owned by gtest's listener list from the first call on.
  static Watch* watch = [] {
    auto* w = new Watch;
    ::testing::UnitTest::GetInstance()->listeners().Append(w);
    platform::Log::AddFailureWatch([w](std::string_view line) { w->Record(line); });
    return w;
  }();
  return watch;
}

// Installed before main runs, so no test goes unwatched.
[[maybe_unused]] Watch* const installed = TheWatch();

}  // namespace

void ExpectLoggedFailure(std::string part) {
  TheWatch()->Expect(std::move(part));
}

void RecordFailure(const std::string& line) {
  TheWatch()->Record(line);
}

std::vector<std::string> LoggedFailures() {
  return TheWatch()->Lines();
}

}  // namespace acorn::testing
