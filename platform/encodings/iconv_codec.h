// Text through glibc's iconv, whole or not at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::encodings::detail {

struct IconvCharset {
  const char* name;   // glibc's name
  bool asciiLowHalf;  // bytes 0x00-0x7F read as ASCII whatever glibc reads them as
  bool unicodeForm;   // holds every character, so what it writes needs no reading back
};

std::optional<std::u32string> decodeWithIconv(const IconvCharset& charset, std::string_view bytes);
// Fails unless the bytes read back as exactly the text: glibc maps some
// characters one way only (to a byte that reads as another character) and
// skips others without an error.
std::optional<std::string> encodeWithIconv(const IconvCharset& charset, std::u32string_view text);

}  // namespace platform::encodings::detail
