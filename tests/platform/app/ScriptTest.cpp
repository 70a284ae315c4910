#include <gtest/gtest.h>

#include "platform/app/Script.h"

using platform::ParseScript;
using platform::ScriptVerb;

namespace {

const std::vector<ScriptVerb> kGameVerbs{
    {"exp", 1, 1, {0}, {{0, 0.0, 1e6, true}}},
    {"axis", 2, 2, {1}, {{1, -1.0, 1.0}}},
    {"press-twice", 1, 1, {}},
    {"anything", 1, 1, {0}},  // no range given: any number a 64-bit integer holds
};

std::string Repeat(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i)
    s += piece;
  return s;
}

}  // namespace

// Every number is checked against its range before the run starts, and the error names the
// line and repeats at most 80 characters of it.
TEST(Script, NumbersOutOfTheirRangeStopTheParseNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;  // "" when the script parses
  };
  const std::string longWord(200, 'x');
  const std::string longError = "line 1: unknown command: " + longWord.substr(0, 77) + "...";
  for (const Case& c : {
           Case{"wait 0\nwait 86400\nframes 0\nframes 1000000\nexp 0\nexp 1000000\n", ""},
           Case{"axis Horizontal -1\naxis Vertical 0.5\nanything -1e15\n", ""},
           Case{"slide A.Slider 0\nslide A.Slider 1\nslide A.Slider 0.25\n", ""},
           Case{"slide A.Slider 1.01\n",
                "line 1: slide: 1.01 is out of range: a number from 0 to 1"},
           Case{"slide A.Slider -0.5\n",
                "line 1: slide: -0.5 is out of range: a number from 0 to 1"},
           Case{"frames -1\n",
                "line 1: frames: -1 is out of range: a whole number from 0 to 1000000"},
           Case{"frames 2.5\n",
                "line 1: frames: 2.5 is out of range: a whole number from 0 to 1000000"},
           Case{"wait -0.5\n", "line 1: wait: -0.5 is out of range: a number from 0 to 86400"},
           Case{"\nwait 1e300\n", "line 2: wait: 1e300 is out of range: a number from 0 to 86400"},
           Case{"wait-for A.B 1e9\n",
                "line 1: wait-for: 1e9 is out of range: a number from 0 to 86400"},
           Case{"exp 1e10\n",
                "line 1: exp: 1e10 is out of range: a whole number from 0 to 1000000"},
           Case{"exp 1.5\n", "line 1: exp: 1.5 is out of range: a whole number from 0 to 1000000"},
           Case{"axis Vertical 2\n", "line 1: axis: 2 is out of range: a number from -1 to 1"},
           Case{"anything 1e40\n",
                "line 1: anything: 1e40 is out of range: a number from -1000000000000000 to "
                "1000000000000000"},
       }) {
    std::string error;
    auto commands = ParseScript(c.text, kGameVerbs, &error);
    EXPECT_EQ(commands.has_value(), std::string(c.error).empty()) << c.text << error;
    EXPECT_EQ(error, c.error) << c.text;
  }
  std::string error;
  EXPECT_FALSE(ParseScript(longWord + "\n", kGameVerbs, &error));
  EXPECT_EQ(error, longError);
}

// An error repeats at most 80 characters of what it quotes, each shown as it reads: a letter
// of any script whole, a control byte or a byte that is not UTF-8 as \xNN, so the line on the
// terminal names the word the script really holds.
TEST(Script, AnErrorQuotesAtMostEightyReadableCharacters) {
  const struct {
    std::string text;
    std::string echo;
  } cases[] = {
      {std::string("wait\x00", 5) + " 1", "wait\\x00"},
      {"\xFF\xFE"
       "bad",
       "\\xFF\\xFE"
       "bad"},
      {"a\x1B[31mb", "a\\x1B[31mb"},
      {"\xD0", "\\xD0"},  // a letter cut short
      {std::string(80, 'x'), std::string(80, 'x')},
      {std::string(81, 'x'), std::string(77, 'x') + "..."},
      {Repeat("\xD0\x96", 100), Repeat("\xD0\x96", 77) + "..."},  // Ж
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseScript(c.text + "\n", kGameVerbs, &error));
    EXPECT_EQ(error, "line 1: unknown command: " + c.echo);
  }
}

// A byte-order mark, Windows line ends and comments are not part of any command; a '#' inside
// a word is.
TEST(Script, MarksLineEndsAndCommentsAreNotPartOfTheCommands) {
  std::string error;
  auto commands = ParseScript(
      "\xEF\xBB\xBFwait 1\r\n# a comment\r\npress-twice Window.Button#2 # the second\r\n"
      "exp 5\t# tab, then comment\n",
      kGameVerbs, &error);
  ASSERT_TRUE(commands) << error;
  ASSERT_EQ(commands->size(), 3u);
  EXPECT_EQ((*commands)[0].verb, "wait");
  EXPECT_EQ((*commands)[0].args, std::vector<std::string>{"1"});
  EXPECT_EQ((*commands)[1].args, std::vector<std::string>{"Window.Button#2"});
  EXPECT_EQ((*commands)[1].line, 3);
  EXPECT_EQ((*commands)[2].args, std::vector<std::string>{"5"});
}
