#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"

using platform::CommandLine;

TEST(CommandLine, ParsesOptionsAndRefusesBadOnesWithAReason) {
  std::string error;
  auto ok = CommandLine::Parse(
      {"--headless", "--seconds", "10", "--data-dir", "/tmp/x", "--seed", "7"}, &error);
  ASSERT_TRUE(ok) << error;
  EXPECT_TRUE(ok->headless);
  EXPECT_DOUBLE_EQ(*ok->seconds, 10.0);
  EXPECT_EQ(ok->dataDir, "/tmp/x");
  EXPECT_EQ(*ok->seed, 7u);

  struct Bad {
    std::vector<std::string> args;
    const char* reason;
  };
  for (const Bad& bad : {Bad{{"--frobnicate"}, "unknown option: --frobnicate"},
                         Bad{{"--seconds"}, "--seconds needs a value"},
                         Bad{{"--seconds", "ten"}, "--seconds: not a number of seconds: ten"},
                         Bad{{"--seconds", "-1"}, "--seconds: not a number of seconds: -1"},
                         Bad{{"--seed", "1.5"}, "--seed: not a whole number: 1.5"},
                         Bad{{"--headless"}, "--headless needs --script or --seconds"},
                         Bad{{"--script"}, "--script needs a file"}}) {
    error.clear();
    EXPECT_FALSE(CommandLine::Parse(bad.args, &error));
    EXPECT_EQ(error, bad.reason);
  }
}
