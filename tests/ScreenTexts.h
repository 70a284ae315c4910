#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace acorn::testing {

// One entry of the state's "ui": a text a player reads now, and the widget that shows it.
struct ScreenText {
  std::string control;
  std::string text;
};

namespace screen_texts_detail {

// Reads the JSON string that starts at `at` (on its opening quote); leaves `at` after it.
inline std::string ReadString(std::string_view json, size_t& at) {
  std::string out;
  for (++at; at < json.size() && json[at] != '"'; ++at) {
    char c = json[at];
    if (c != '\\' || at + 1 >= json.size()) {
      out += c;
      continue;
    }
    char e = json[++at];
    if (e == 'n') {
      out += '\n';
    } else if (e == 't') {
      out += '\t';
    } else if (e == 'r') {
      out += '\r';
    } else if (e == 'u' && at + 4 < json.size()) {
      out += static_cast<char>(std::stoi(std::string(json.substr(at + 1, 4)), nullptr, 16));
      at += 4;
    } else {
      out += e;
    }
  }
  ++at;
  return out;
}

inline std::string ValueOf(std::string_view object, std::string_view key) {
  std::string quoted = "\"" + std::string(key) + "\": ";
  size_t at = object.find(quoted);
  if (at == std::string_view::npos) return {};
  at += quoted.size();
  return ReadString(object, at);
}

}  // namespace screen_texts_detail

// The "ui" list of a state dump, in the order the screen draws it.
inline std::vector<ScreenText> ScreenTextsOf(std::string_view state) {
  std::vector<ScreenText> texts;
  size_t at = state.find("\"ui\": [");
  if (at == std::string_view::npos) return texts;
  at += 7;
  while (at < state.size()) {
    size_t open = state.find_first_of("{]", at);
    if (open == std::string_view::npos || state[open] == ']') break;
    // a text may hold braces: the object ends after its "text" string
    size_t textKey = state.find("\"text\": ", open);
    if (textKey == std::string_view::npos) break;
    size_t textAt = textKey + 8;
    std::string text = screen_texts_detail::ReadString(state, textAt);
    std::string_view object = state.substr(open, textKey - open);
    texts.push_back({screen_texts_detail::ValueOf(object, "control"), text});
    at = textAt;
  }
  return texts;
}

// Whether a UTF-8 text holds a Chinese character (CJK ideographs and their punctuation).
inline bool HoldsChinese(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    auto b = static_cast<unsigned char>(utf8[i]);
    uint32_t cp = b;
    size_t n = 1;
    if (b >= 0xF0) {
      cp = b & 0x07u;
      n = 4;
    } else if (b >= 0xE0) {
      cp = b & 0x0Fu;
      n = 3;
    } else if (b >= 0xC0) {
      cp = b & 0x1Fu;
      n = 2;
    }
    for (size_t k = 1; k < n && i + k < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    i += n;
    bool cjk = (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0x3400 && cp <= 0x9FFF) ||
               (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
    if (cjk) return true;
  }
  return false;
}

// The text a control shows now, or an empty string when none of that name is on screen.
inline std::string TextOf(const std::vector<ScreenText>& texts, std::string_view controlEnd) {
  for (const ScreenText& t : texts) {
    if (t.control.size() >= controlEnd.size() &&
        t.control.compare(t.control.size() - controlEnd.size(), controlEnd.size(), controlEnd) == 0)
      return t.text;
  }
  return {};
}

}  // namespace acorn::testing
