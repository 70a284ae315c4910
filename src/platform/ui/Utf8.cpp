/*
 * Reads strictly from left to right: a valid sequence yields one codepoint and is skipped whole,
 * while a malformed one advances by a single byte, so decoding can pick up again at the next valid
 * lead byte.
 */
#include "platform/ui/Utf8.h"

namespace platform::ui {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

}  // namespace

void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out) {
  out.clear();
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    // Stays -1 for stray continuation bytes and for leads that could only begin overlong or
    // out-of-range forms.
    int extra = -1;
    if (c >= 0xC2 && c < 0xE0)
      extra = 1;
    else if (c >= 0xE0 && c < 0xF0)
      extra = 2;
    else if (c >= 0xF0 && c <= 0xF4)
      extra = 3;
    if (extra < 0 || i + static_cast<size_t>(extra) >= n) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(text[i + k]);
      if (!IsContinuation(cc)) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)) ok = false;
    if (!ok) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
}

}  // namespace platform::ui
