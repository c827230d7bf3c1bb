/*
 * Turns the text of command-line options into numbers, colours, page sizes and output formats,
 * throwing UsageError for text that does not fit. The number readers parse the whole text before
 * checking its range, and page sizes reuse them for each side. Colours share one hex parser, whose
 * packed result is returned as it is or split into channels from 0 to 1.
 */
#include "option_values.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include <host/errors.h>

#include "command_line.h"

namespace fontdemo {
namespace {

// Stream formatting keeps limits short in messages: 0.1 stays "0.1", where std::to_string would
// give "0.100000".
std::string shown(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

UsageError outOfRange(const std::string& option, const char* kind, const std::string& min,
                      const std::string& max, const std::string& text) {
  return UsageError(option + " wants " + kind + " from " + min + " to " + max + ", not \"" + text +
                    "\"");
}

// The hex digits after an optional '#' when there are exactly `count` of them.
bool hexDigits(const std::string& text, size_t count, uint32_t& value) {
  // Only one '#' at the very start is dropped. When false is returned, value may hold part of a
  // number, so callers must not use it.
  const std::string digits = text.rfind('#', 0) == 0 ? text.substr(1) : text;
  if (digits.size() != count) return false;
  value = 0;
  for (char c : digits) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    const int digit =
        std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
    // Each digit shifts the earlier ones up by four bits: "1f" gives 1 * 16 + 15 = 31. Up to eight
    // digits fit in the 32 bits.
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return true;
}

double channel(uint32_t value, int shift) {
  // For 0xFF8000 and shift 8 the byte is 0x80, so the result is 128 / 255, about 0.502.
  return static_cast<double>((value >> shift) & 0xFF) / 255.0;
}

}  // namespace

double numberIn(const std::string& option, const std::string& text, double min, double max) {
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  // Empty text needs its own test because strtod stops at its terminating '\0', which looks like a
  // full parse. isfinite rejects "nan", which would pass both range comparisons.
  if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value) || value < min ||
      value > max) {
    throw outOfRange(option, "a number", shown(min), shown(max), text);
  }
  return value;
}

int32_t integerIn(const std::string& option, const std::string& text, int32_t min, int32_t max) {
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  // The range is checked in long long, before narrowing, so 4294967297 is refused instead of
  // wrapping to 1. Base 10 makes "0x10" stop at the x and fail.
  if (text.empty() || *end != '\0' || errno == ERANGE || value < min || value > max) {
    throw outOfRange(option, "a whole number", std::to_string(min), std::to_string(max), text);
  }
  return static_cast<int32_t>(value);
}

uint32_t rgbColor(const std::string& option, const std::string& text) {
  uint32_t value = 0;
  if (!hexDigits(text, 6, value)) {
    throw UsageError(option + " wants a colour RRGGBB (six hex digits), not \"" + text + "\"");
  }
  return value;
}

Rgba rgbaColor(const std::string& option, const std::string& text) {
  if (text == "transparent") return {0, 0, 0, 0};
  uint32_t value = 0;
  if (hexDigits(text, 6, value)) return rgbaOf(value);
  if (hexDigits(text, 8, value)) {
    return {channel(value, 24), channel(value, 16), channel(value, 8), channel(value, 0)};
  }
  throw UsageError(option + " wants RRGGBB, RRGGBBAA (hex digits) or transparent, not \"" + text +
                   "\"");
}

host::GraphicsFormat outputFormat(const std::string& path) {
  try {
    return host::graphicsFormatOf(path);
  } catch (const host::HostError& error) {
    // Rethrown as a UsageError so that a bad extension is reported as a usage mistake, with exit
    // status 2 instead of 1.
    throw UsageError(error.what());
  }
}

Rgba rgbaOf(uint32_t rgb) {
  return {channel(rgb, 16), channel(rgb, 8), channel(rgb, 0), 1.0};
}

PageSize pageSize(const std::string& option, const std::string& text) {
  std::string name = text;
  // Only the copy is lowercased: "A4" and "612X792" are accepted, while the message below quotes
  // the text as typed.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name == "a4") return {595.28, 841.89};
  if (name == "letter") return {612, 792};
  const size_t x = name.find('x');
  if (x == std::string::npos) {
    throw UsageError(option + " wants a4, letter or WIDTHxHEIGHT in points, not \"" + text + "\"");
  }
  const double largest = host::Graphics::kLargestSide;
  // "612x792" splits at index 3 into "612" and "792". The width is checked first, as braced
  // initializers are evaluated left to right.
  return {numberIn(option + " width", name.substr(0, x), 72, largest),
          numberIn(option + " height", name.substr(x + 1), 72, largest)};
}

}  // namespace fontdemo
