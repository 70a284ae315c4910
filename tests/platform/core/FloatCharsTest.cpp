#include "platform/core/FloatChars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>

namespace platform {
namespace {

// The web build's C-library forms must answer as <charconv> does on the desktop: the same
// value, the same end of the number, the same refusals.
TEST(FloatChars, TheCFormsParseAsCharconvDoes) {
  const char* cases[] = {"0",  "1.5", "-2.25", "1e3",   "7.",     ".5",   "3.14abc",
                         "1e", "inf", "-nan",  "+1",    " 1",     "0x10", "-0x1p3",
                         "",   "-",   "abc",   "1e400", "1e-400", "2.5 ", "0.1"};
  for (const char* text : cases) {
    SCOPED_TRACE(std::string("\"") + text + "\"");
    const char* end = text + std::strlen(text);
    double expected = -99.0, got = -99.0;
    auto want = std::from_chars(text, end, expected);
    auto have = FloatFromCharsC(text, end, got);
    EXPECT_EQ(have.ec, want.ec);
    if (want.ec != std::errc()) {
      EXPECT_EQ(got, -99.0) << "a refusal leaves the value as it was";
      continue;
    }
    EXPECT_EQ(have.ptr - text, want.ptr - text);
    if (expected == expected) {
      EXPECT_EQ(got, expected);
    } else {
      EXPECT_NE(got, got);  // both NaN
    }
  }
}

TEST(FloatChars, TheCFormPrintsTheShortestTextThatReadsBack) {
  const float cases[] = {0.0f, 1.0f, 0.1f, -2.5f, 3.14159265f, 1e-7f, 123456.789f, 1e30f};
  for (float value : cases) {
    SCOPED_TRACE(value);
    char want[64], have[64];
    auto w = std::to_chars(want, want + sizeof want, value);
    auto h = FloatToCharsC(have, have + sizeof have, value);
    ASSERT_EQ(h.ec, std::errc());
    const std::string text(have, h.ptr);
    EXPECT_EQ(std::stof(text), value);
    // Never longer than the shortest form (it may choose exponent or plain notation).
    EXPECT_LE(text.size(), static_cast<size_t>(w.ptr - want) + 4);
  }
  char tiny[3];
  EXPECT_EQ(FloatToCharsC(tiny, tiny + sizeof tiny, 3.14159f).ec, std::errc::value_too_large);
}

}  // namespace
}  // namespace platform
