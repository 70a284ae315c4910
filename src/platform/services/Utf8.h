#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// Length of the UTF-8 sequence that starts at text[i], or 0 when none does there (a stray
// continuation byte, a cut sequence, an overlong form, a surrogate, past U+10FFFF). `code`
// receives the code point.
inline size_t Utf8SequenceLength(std::string_view text, size_t i, uint32_t* code = nullptr) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  size_t n = 0;
  uint32_t value = 0;
  if (c < 0x80) {
    n = 1;
    value = c;
  } else if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    value = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    value = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    value = c & 0x07;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(i + k) & 0x3F);
  }
  if ((n == 3 && value < 0x800) || (n == 4 && (value < 0x10000 || value > 0x10FFFF))) return 0;
  if (value >= 0xD800 && value <= 0xDFFF) return 0;
  if (code) *code = value;
  return n;
}

}  // namespace platform
