// Conversions between UTF-8, UTF-16 and UTF-32 in either byte order, written
// out here rather than through iconv: every string a program hands over takes
// one. They accept and refuse exactly what glibc's converters for these forms
// do: well-formed text only (no overlong or truncated UTF-8 sequence, no
// surrogate encoded in UTF-8 or UTF-32, no unpaired surrogate in UTF-16,
// nothing above U+10FFFF, no partial unit at the end). A byte-order mark is an
// ordinary U+FEFF: it is kept where it is and never added.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "encoding_registry.h"

namespace platform::encodings::detail {

enum class UnicodeForm { kUtf8, kUtf16BE, kUtf16LE, kUtf32BE, kUtf32LE };

// nullopt for UTF-7 and for every encoding that is not a Unicode form.
std::optional<UnicodeForm> unicodeFormOf(const Encoding& encoding);

// The whole text in `to`, or nullopt when it is not well-formed in `from`.
std::optional<std::string> convertUnicodeForm(std::string_view bytes, UnicodeForm from,
                                              UnicodeForm to);

}  // namespace platform::encodings::detail
