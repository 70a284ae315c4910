#include "platform/app/Script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace platform {

namespace {

const std::vector<ScriptVerb>& EngineVerbs() {
  static const std::vector<ScriptVerb> verbs{
      {"wait", 1, 1, {0}}, {"frames", 1, 1, {0}}, {"wait-for", 1, 2, {1}},  {"press", 1, 1, {}},
      {"hold", 1, 1, {}},  {"release", 1, 1, {}}, {"pause", 0, 0, {}},      {"resume", 0, 0, {}},
      {"quit", 0, 0, {}},  {"dump", 1, 1, {}},    {"screenshot", 1, 1, {}},
  };
  return verbs;
}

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
    if (raw[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1]))))
      return raw.substr(0, i);
  }
  return raw;
}

}  // namespace

bool ParseScriptNumber(const std::string& text, double& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text,
                                                      const std::vector<ScriptVerb>& extraVerbs,
                                                      std::string* error) {
  std::vector<ScriptCommand> commands;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](const std::string& reason) -> std::optional<std::vector<ScriptCommand>> {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + reason;
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = WithoutComment(raw);
    std::vector<std::string> words = Split(line);
    if (words.empty()) continue;
    ScriptCommand cmd{lineNo, words[0], {words.begin() + 1, words.end()}};
    const ScriptVerb* verb = nullptr;
    for (const auto* list : {&EngineVerbs(), &extraVerbs}) {
      auto it = std::find_if(list->begin(), list->end(),
                             [&](const ScriptVerb& v) { return v.verb == cmd.verb; });
      if (it != list->end()) verb = &*it;
    }
    if (!verb) return fail("unknown command: " + cmd.verb);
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
      if (index < n && !ParseScriptNumber(cmd.args[index], v)) {
        return fail(cmd.verb + ": not a number: " + cmd.args[index]);
      }
    }
    commands.push_back(std::move(cmd));
  }
  return commands;
}

}  // namespace platform
