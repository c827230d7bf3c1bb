/*
 * Converts between UTF-8 bytes and code points by shifting six bits per continuation byte, and
 * formats code points for display.
 */
#include "unicode_text.h"

#include <cstdio>
#include <stdexcept>

#include "demo_layouts.h"

namespace fontdemo {

std::u32string charactersOf(const std::string& utf8) {
  utf16Length(utf8);  // throws when it is not UTF-8
  std::u32string characters;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
  for (size_t at = 0; at < utf8.size();) {
    const unsigned char lead = byte(at);
    // The lead byte alone gives the length, largest threshold first. The loop checks neither
    // bounds nor continuation bytes, relying on utf16Length having thrown for malformed text.
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // Masks off the length bits: E0 A4 95 has length 3, so the lead keeps 0 under 0x0F, then 0x24
    // and 0x15 make 0x915.
    char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) c = (c << 6) | (byte(at + k) & 0x3F);
    characters += c;
    at += length;
  }
  return characters;
}

std::string utf8Of(char32_t c) {
  std::string out;
  const auto continuation = [&](int shift) {
    out += static_cast<char>(0x80 | ((c >> shift) & 0x3F));
  };
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    continuation(0);
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    continuation(6);
    continuation(0);
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    continuation(12);
    continuation(6);
    continuation(0);
  }
  return out;
}

std::string codePointName(char32_t c) {
  char name[16];
  // Pads to at least four digits; even eight would fit the buffer.
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

}  // namespace fontdemo
