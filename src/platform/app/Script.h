#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// One line of a play script: a verb and its arguments, with the line it came from.
struct ScriptCommand {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
};

// Parses a script: one command per line, '#' starts a comment, blank lines are skipped. The
// arity and numbers of every known verb are checked here, so a typo stops the run before it
// starts. `extraVerbs` are the game's own commands with their argument counts.
struct ScriptVerb {
  std::string verb;
  int minArgs;
  int maxArgs;
  std::vector<int> numericArgs;  // indices of arguments that must be numbers
};

std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text,
                                                      const std::vector<ScriptVerb>& extraVerbs,
                                                      std::string* error);

bool ParseScriptNumber(const std::string& text, double& out);

}  // namespace platform
