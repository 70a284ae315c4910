#pragma once

// Locale-free float parsing and shortest float printing. The desktop's standard library does
// both in <charconv>; the web build's (libc++ 13) has only the integer forms, so there the same
// contract is kept with the C library, which always runs in the "C" locale on the web.

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <version>

namespace platform {

// The C library's forms, kept on every build so the tests hold them to <charconv>'s results.

// As std::from_chars: no leading space or '+'; of "0x…" only the 0 is read (as there); `out`
// is untouched on failure.
inline std::from_chars_result FloatFromCharsC(const char* begin, const char* end, double& out) {
  if (begin == end || *begin == '+' || static_cast<unsigned char>(*begin) <= ' ')
    return {begin, std::errc::invalid_argument};
  const bool negative = *begin == '-';
  const char* digits = negative ? begin + 1 : begin;
  if (end - digits >= 2 && digits[0] == '0' && (digits[1] | 0x20) == 'x') {
    out = negative ? -0.0 : 0.0;
    return {digits + 1, std::errc()};
  }
  const std::string text(begin, end);
  char* stop = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &stop);
  if (stop == text.c_str()) return {begin, std::errc::invalid_argument};
  const char* ptr = begin + (stop - text.c_str());
  if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
  out = value;
  return {ptr, std::errc()};
}

// The shortest of %.1g … %.9g that reads back as the same float.
inline std::to_chars_result FloatToCharsC(char* begin, char* end, float value) {
  char buffer[32];
  int n = 0;
  for (int digits = 1; digits <= 9; ++digits) {
    n = std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  if (n <= 0 || n > end - begin) return {end, std::errc::value_too_large};
  std::copy(buffer, buffer + n, begin);
  return {begin + n, std::errc()};
}

#if defined(__cpp_lib_to_chars)

inline std::from_chars_result FloatFromChars(const char* begin, const char* end, double& out) {
  return std::from_chars(begin, end, out);
}

inline std::to_chars_result FloatToChars(char* begin, char* end, float value) {
  return std::to_chars(begin, end, value);
}

#else

inline std::from_chars_result FloatFromChars(const char* begin, const char* end, double& out) {
  return FloatFromCharsC(begin, end, out);
}

inline std::to_chars_result FloatToChars(char* begin, char* end, float value) {
  return FloatToCharsC(begin, end, value);
}

#endif

}  // namespace platform
