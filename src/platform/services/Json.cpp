/*
 * Appends JSON text to one string as the calls arrive, with no tree in between. Every value passes
 * through Separate, which reads a stack of one flag per open container to decide whether a comma
 * is due. An End call needs its Begin, or it pops an empty stack.
 */
#include "platform/services/Json.h"

#include <charconv>
#include <cmath>

#include "platform/core/FloatChars.h"

namespace platform {

void JsonWriter::Separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (first_.empty()) return;
  // With keys a and b, a finds the flag true and clears it, a's value returns early on afterKey_,
  // and b finds it false and gets the comma.
  if (!first_.back()) out_ += ", ";
  first_.back() = false;
}

JsonWriter& JsonWriter::BeginObject() {
  Separate();
  out_ += '{';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  out_ += '}';
  first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  Separate();
  out_ += '[';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  out_ += ']';
  first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  String(key);
  out_ += ": ";
  // Set only after String has run: set earlier, the key itself would use it up and the value would
  // get a comma.
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
  Separate();
  out_ += '"';
  for (unsigned char c : value) {
    switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '\t':
        out_ += "\\t";
        break;
      default:
        if (c < 0x20) {
          static const char* hex = "0123456789abcdef";
          out_ += "\\u00";
          out_ += hex[c >> 4];
          out_ += hex[c & 15];
        } else {
          out_ += static_cast<char>(c);
        }
    }
  }
  out_ += '"';
  return *this;
}

JsonWriter& JsonWriter::Int(int64_t value) {
  Separate();
  out_ += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::Float(double value) {
  // JSON has no NaN or infinity. Null separates by itself, so this comes before Separate.
  if (!std::isfinite(value)) return Null();
  Separate();
  // Whole values print as integers, 3.0 as 3; the bound keeps the cast within int64_t.
  if (value == std::floor(value) && std::abs(value) < 1e15) {
    out_ += std::to_string(static_cast<int64_t>(value));
    return *this;
  }
  char buffer[64];
  auto [end, ec] = FloatToChars(buffer, buffer + sizeof buffer, static_cast<float>(value));
  out_.append(buffer, end);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  Separate();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  Separate();
  out_ += "null";
  return *this;
}

}  // namespace platform
