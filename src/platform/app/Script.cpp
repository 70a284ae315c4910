/*
 * Reads a play script into a list of commands and refuses it as a whole at the first line that is
 * wrong. ParseScript strips the comment from each line, splits it into words, looks the verb up in
 * the engine's table and the game's, then checks the argument count and the numbers against that
 * entry. ScriptRunner reads the same arguments again through ParseScriptNumber without checking
 * the result, so what passes here must be fit to run.
 */
#include "platform/app/Script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/FloatChars.h"

namespace platform {

namespace {

// A day of waiting is the most any script needs; more is a typo that would hang the run.
constexpr double kMaxWaitSeconds = 86400.0;
// At the headless step of 1/60 s this is about 4.6 hours of game time.
constexpr double kMaxFrames = 1e6;

// Each entry gives the verb, its least and most arguments, the indices of the numeric ones and
// their ranges; index 0 is the first word after the verb. ScriptRunner::Execute has a branch for
// each of these verbs, and a new one needs its branch too, or it would be handed to the game as an
// unknown command of its own.
const std::vector<ScriptVerb>& EngineVerbs() {
  static const std::vector<ScriptVerb> verbs{
      {"wait", 1, 1, {0}, {{0, 0.0, kMaxWaitSeconds}}},
      {"frames", 1, 1, {0}, {{0, 0.0, kMaxFrames, true}}},
      {"wait-for", 1, 2, {1}, {{1, 0.0, kMaxWaitSeconds}}},
      {"press", 1, 1, {}},
      {"hold", 1, 1, {}},
      {"release", 1, 1, {}},
      {"slide", 2, 2, {1}, {{1, 0.0, 1.0}}},
      {"pause", 0, 0, {}},
      {"resume", 0, 0, {}},
      {"quit", 0, 0, {}},
      {"dump", 1, 1, {}},
      {"screenshot", 1, 1, {}},
  };
  return verbs;
}

// Fixed notation keeps big limits readable: 86400 prints as "86400" and 1e15 in full digits, not
// with an exponent. A limit with a fraction gets two decimals.
std::string RangeText(const ScriptRange& r) {
  auto number = [](double v) {
    std::ostringstream out;
    out << std::fixed;
    out.precision(v == std::floor(v) ? 0 : 2);
    out << v;
    return out.str();
  };
  return std::string(r.whole ? "a whole number" : "a number") + " from " + number(r.min) + " to " +
         number(r.max);
}

// Empty when the value fits its range, else the reason.
std::string CheckRange(const ScriptVerb& verb, int index, double value) {
  // Starts from the general limit, which stays in force when the verb names no range for this
  // argument.
  ScriptRange range{index, -kScriptNumberLimit, kScriptNumberLimit};
  for (const ScriptRange& r : verb.ranges) {
    if (r.index == index) range = r;
  }
  // A whole-number range compares the value with its floor, so "frames 2.5" fails as 2.5 is not 2.
  const bool fits =
      value >= range.min && value <= range.max && (!range.whole || value == std::floor(value));
  return fits ? std::string() : "out of range: " + RangeText(range);
}

// Any run of whitespace separates words and there is no quoting, so an argument can't contain a
// space.
std::vector<std::string> Split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  std::string w;
  while (in >> w)
    words.push_back(w);
  return words;
}

// A comment starts at a '#' that begins a word; inside a word it is part of it, as in the
// control names that count repeats ("WindowSettings.ChangeLanguageButton#3").
std::string WithoutComment(const std::string& raw) {
  for (size_t i = 0; i < raw.size(); ++i) {
    // The cast matters: isspace is undefined for the negative values that bytes above 0x7F take
    // where char is signed.
    if (raw[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1]))))
      return raw.substr(0, i);
  }
  return raw;
}

}  // namespace

namespace {

// The length of the UTF-8 character at `at`, or 0 when the bytes there are not one.
size_t Utf8Length(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  // The first byte gives the length. C0, C1 and F5 upwards never start a valid character, and a
  // continuation byte can't start one either, so these give 0.
  size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                  : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (size_t i = at + 1; i < at + length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

// Counts characters, not bytes, and writes control bytes and bytes that are not UTF-8 as \xNN,
// so what the terminal shows is what the script holds.
std::string ScriptEcho(std::string_view text) {
  constexpr size_t kMost = 80;
  // One entry per character or per \xNN escape, so the cut below can't split either of them.
  std::vector<std::string> shown;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t length = c >= 0x20 && c < 0x7F ? 1 : Utf8Length(text, i);
    // Only the one bad byte is passed over, and the byte after it is examined afresh as a possible
    // start.
    if (length == 0) {
      constexpr char kHex[] = "0123456789ABCDEF";
      shown.push_back({'\\', 'x', kHex[c >> 4], kHex[c & 0xF]});
      ++i;
      continue;
    }
    shown.emplace_back(text.substr(i, length));
    i += length;
  }
  // Text of 80 entries is shown whole; of 81, the first 77 stay and the dots bring it back to 80.
  const size_t keep = shown.size() <= kMost ? shown.size() : kMost - 3;
  std::string out;
  for (size_t i = 0; i < keep; ++i)
    out += shown[i];
  return shown.size() <= kMost ? out : out + "...";
}

// The whole word must be a finite number: "3s" is refused. Ranges are left to CheckRange.
bool ParseScriptNumber(const std::string& text, double& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = FloatFromChars(begin, end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text,
                                                      const std::vector<ScriptVerb>& extraVerbs,
                                                      std::string* error) {
  std::vector<ScriptCommand> commands;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Left in place, the mark would stick to the first word and make its verb unknown.
  std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size())
                                                         : text);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](const std::string& reason) -> std::optional<std::vector<ScriptCommand>> {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + reason;
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string line = WithoutComment(raw);
    std::vector<std::string> words = Split(line);
    // Blank and comment lines are already counted in lineNo, so reported numbers match the file.
    if (words.empty()) continue;
    ScriptCommand cmd{lineNo, words[0], {words.begin() + 1, words.end()}};
    const ScriptVerb* verb = nullptr;
    for (const auto* list : {&EngineVerbs(), &extraVerbs}) {
      auto it = std::find_if(list->begin(), list->end(),
                             [&](const ScriptVerb& v) { return v.verb == cmd.verb; });
      if (it != list->end()) verb = &*it;
    }
    if (!verb) return fail("unknown command: " + ScriptEcho(cmd.verb));
    int n = static_cast<int>(cmd.args.size());
    if (n < verb->minArgs || n > verb->maxArgs) {
      return fail(cmd.verb + " takes " +
                  (verb->minArgs == verb->maxArgs
                       ? std::to_string(verb->minArgs)
                       : std::to_string(verb->minArgs) + " to " + std::to_string(verb->maxArgs)) +
                  " argument(s), got " + std::to_string(n));
    }
    for (int index : verb->numericArgs) {
      double v = 0;
      // An optional argument was left out, as in a wait-for without its seconds.
      if (index >= n) continue;
      if (!ParseScriptNumber(cmd.args[index], v)) {
        return fail(cmd.verb + ": not a number: " + ScriptEcho(cmd.args[index]));
      }
      if (std::string why = CheckRange(*verb, index, v); !why.empty()) {
        return fail(cmd.verb + ": " + ScriptEcho(cmd.args[index]) + " is " + why);
      }
    }
    commands.push_back(std::move(cmd));
  }
  // A script with no commands is valid and gives an empty list; only a failure gives nothing.
  return commands;
}

}  // namespace platform
