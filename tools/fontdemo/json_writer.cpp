/*
 * Streams compact JSON as calls arrive, without building a document in memory. Keys, values and
 * opening brackets first pass through separate(), which decides on the comma from first_, one flag
 * per open container, and afterKey_. Callers must pair each begin with its end and give a key
 * before each value in an object.
 */
#include "json_writer.h"

#include <cmath>
#include <cstdio>

namespace fontdemo {

std::string jsonQuoted(std::string_view text) {
  std::string quoted = "\"";
  // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and pass through unescaped.
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          quoted += escaped;
        } else {
          quoted += static_cast<char>(c);
        }
    }
  }
  return quoted + "\"";
}

// For {"a":1,"b":2}, key a clears the first flag, 1 only clears afterKey_, and key b writes the
// comma.
void JsonWriter::separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back()) out_ << ',';
    first_.back() = false;
  }
}

JsonWriter& JsonWriter::beginObject() {
  separate();
  out_ << '{';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  first_.pop_back();
  out_ << '}';
  // An empty stack means the outermost container has closed, so the line ends.
  if (first_.empty()) out_ << '\n';
  return *this;
}

JsonWriter& JsonWriter::beginArray() {
  separate();
  out_ << '[';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  first_.pop_back();
  out_ << ']';
  if (first_.empty()) out_ << '\n';
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  separate();
  out_ << jsonQuoted(name) << ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
  separate();
  out_ << jsonQuoted(text);
  return *this;
}

JsonWriter& JsonWriter::value(double number) {
  separate();
  // JSON has no notation for NaN or infinity.
  if (!std::isfinite(number)) {
    out_ << "null";
  } else {
    char text[32];
    // Nine significant digits are enough to restore a single-precision value exactly.
    std::snprintf(text, sizeof text, "%.9g", number);
    out_ << text;
  }
  return *this;
}

JsonWriter& JsonWriter::value(long long number) {
  separate();
  out_ << number;
  return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
  separate();
  out_ << (flag ? "true" : "false");
  return *this;
}

JsonWriter& JsonWriter::value(const std::optional<std::string>& text) {
  return text ? value(std::string_view(*text)) : null();
}

JsonWriter& JsonWriter::null() {
  separate();
  out_ << "null";
  return *this;
}

}  // namespace fontdemo
