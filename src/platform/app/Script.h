#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One line of a play script: a verb and its arguments, with the line it came from.
struct ScriptCommand {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
};

// The values a numeric argument may take: from `min` to `max`, whole numbers only when `whole`.
struct ScriptRange {
  int index;
  double min;
  double max;
  bool whole = false;
};

// Parses a script: one command per line, blank lines are skipped; '#' starts a comment at the
// start of a line or after a space or tab (inside a word it is part of the word, as in
// "Button#2"). A UTF-8 byte-order mark and Windows line ends are accepted. The arity and the
// numbers of every known verb are checked here, so a typo stops the run before it starts.
// `extraVerbs` are the game's own commands with their argument counts.
struct ScriptVerb {
  ScriptVerb(std::string verb, int minArgs, int maxArgs, std::vector<int> numericArgs,
             std::vector<ScriptRange> ranges = {})
      : verb(std::move(verb)),
        minArgs(minArgs),
        maxArgs(maxArgs),
        numericArgs(std::move(numericArgs)),
        ranges(std::move(ranges)) {}

  std::string verb;
  int minArgs;
  int maxArgs;
  std::vector<int> numericArgs;  // indices of arguments that must be numbers
  // Their ranges; a numeric argument without one may be any number up to kScriptNumberLimit.
  std::vector<ScriptRange> ranges;
};

// The largest magnitude any script number may have: every one converts to a 64-bit integer or
// a float without overflow.
inline constexpr double kScriptNumberLimit = 1e15;

// A piece of a script line as an error message repeats it: at most 80 characters.
std::string ScriptEcho(std::string_view text);

std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text,
                                                      const std::vector<ScriptVerb>& extraVerbs,
                                                      std::string* error);

bool ParseScriptNumber(const std::string& text, double& out);

}  // namespace platform
