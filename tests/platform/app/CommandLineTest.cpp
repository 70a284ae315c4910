/*
 * Feeds argument lists to CommandLine::Parse and checks both outcomes. An accepted list gives a
 * result whose fields are read back, including some that were not on the list and must hold their
 * defaults. A refused list gives an empty result and leaves its reason in the error string, which
 * is compared word for word. One error string serves all the calls in turn.
 */
#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"

using platform::CommandLine;

TEST(CommandLine, ParsesOptionsAndRefusesBadOnesWithAReason) {
  std::string error;
  auto ok = CommandLine::Parse(
      {"--headless", "--seconds", "10", "--data-dir", "/tmp/x", "--seed", "7"}, &error);
  // This has to be an ASSERT: the lines below dereference the result, so the test must stop here
  // if the parse was refused.
  ASSERT_TRUE(ok) << error;
  EXPECT_TRUE(ok->headless);
  EXPECT_DOUBLE_EQ(*ok->seconds, 10.0);
  EXPECT_EQ(ok->dataDir, "/tmp/x");
  EXPECT_EQ(*ok->seed, 7u);
  EXPECT_FALSE(ok->gles);

  auto window = CommandLine::Parse({"--gles", "--screenshot", "/tmp/a.png"}, &error);
  ASSERT_TRUE(window) << error;
  EXPECT_TRUE(window->gles);
  EXPECT_FALSE(window->headless);
  EXPECT_EQ(window->screenshotPath, "/tmp/a.png");
  // Options left out read as 0 or false, so 0 means no benchmark was asked for; an explicit 0 is
  // refused in the table below.
  EXPECT_EQ(window->benchFrames, 0);

  auto bench = CommandLine::Parse({"--bench-frames", "300"}, &error);
  ASSERT_TRUE(bench) << error;
  EXPECT_EQ(bench->benchFrames, 300);
  EXPECT_EQ(bench->benchSaveEvery, 0);
  auto saving = CommandLine::Parse({"--bench-frames", "300", "--bench-save-every", "20"}, &error);
  ASSERT_TRUE(saving) << error;
  EXPECT_EQ(saving->benchSaveEvery, 20);
  EXPECT_EQ(bench->language, "") << "no --language: the saved choice";

  for (const char* code : {"zh", "ru", "en"}) {
    auto language = CommandLine::Parse({"--language", code}, &error);
    ASSERT_TRUE(language) << error;
    EXPECT_EQ(language->language, code);
  }

  struct Bad {
    std::vector<std::string> args;
    const char* reason;
  };
  // Some rows fix which complaint wins. Headless with --bench-frames 10 also lacks --script and
  // --seconds, yet the window conflict is the one reported; the later row adds --seconds 1 and
  // expects the same sentence.
  for (const Bad& bad :
       {Bad{{"--frobnicate"}, "unknown option: --frobnicate"},
        Bad{{"--seconds"}, "--seconds needs a value"},
        Bad{{"--seconds", "ten"}, "--seconds: not a positive number of seconds: ten"},
        Bad{{"--seconds", "-1"}, "--seconds: not a positive number of seconds: -1"},
        Bad{{"--seconds", "0"}, "--seconds: not a positive number of seconds: 0"},
        Bad{{"--headless", "--seconds", "1", "--screenshot", "a.png"},
            "--screenshot needs the window: it can't run with --headless"},
        Bad{{"--headless", "--bench-frames", "10"},
            "--bench-frames needs the window: it can't run with --headless"},
        Bad{{"--seed", "1.5"}, "--seed: not a whole number from 0 to 18446744073709551615: 1.5"},
        Bad{{"--seed", "-5"}, "--seed: not a whole number from 0 to 18446744073709551615: -5"},
        Bad{{"--headless"}, "--headless needs --script or --seconds"},
        Bad{{"--script"}, "--script needs a file"},
        Bad{{"--screenshot"}, "--screenshot needs a file name"},
        Bad{{"--bench-frames"}, "--bench-frames needs a value"},
        Bad{{"--language"}, "--language needs zh, ru or en"},
        Bad{{"--language", "de"}, "--language: not zh, ru or en: de"},
        Bad{{"--language", "EN"}, "--language: not zh, ru or en: EN"},
        Bad{{"--bench-frames", "0"}, "--bench-frames: not a positive number of frames: 0"},
        Bad{{"--bench-frames", "12x"}, "--bench-frames: not a positive number of frames: 12x"},
        Bad{{"--headless", "--seconds", "1", "--bench-frames", "10"},
            "--bench-frames needs the window: it can't run with --headless"},
        Bad{{"--script", "a.script", "--bench-frames", "10"},
            "--bench-frames boots by itself and takes no --script"},
        Bad{{"--bench-save-every", "10"}, "--bench-save-every goes with --bench-frames"},
        Bad{{"--bench-frames", "10", "--bench-save-every", "0"},
            "--bench-save-every: not a positive number of frames: 0"},
        Bad{{"--bench-frames", "10", "--bench-save-every"},
            "--bench-save-every needs a number of frames"}}) {
    // Emptied for each row, so the text compared below can only come from this parse and not from
    // the row before.
    error.clear();
    EXPECT_FALSE(CommandLine::Parse(bad.args, &error));
    EXPECT_EQ(error, bad.reason);
  }
}
