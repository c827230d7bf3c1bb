// Conversions between text encodings named by TextEncoding or CFStringEncoding
// values (base | variant << 16 | format << 26): the Mac encodings, Unicode in
// its formats, ISO 8859, Windows and a few East Asian encodings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::encodings {

// glibc's iconv name for the encoding's character set, or nullptr when glibc
// has none or the value is unknown. UTF-16 (0x100) and UTF-32 (0x0C000100) are
// in the processor's byte order, without a byte-order mark. Some Mac encodings
// are converted with tables of their own, because glibc lacks them or maps a
// few bytes differently (MACINTOSH at 0xC6 and 0xF0): convert text with
// convert(), not with iconv under this name.
const char* iconvName(uint32_t textEncoding);

// Whether convert() handles the encoding, with its variant and format.
bool isSupported(uint32_t textEncoding);

// The whole input converted, or nullopt when either encoding is unsupported,
// the input is invalid or incomplete in `from`, or a character has no form in
// `to` that reads back as that same character. Nothing is transliterated,
// changed or dropped. Shift-JIS reads bytes 0x5C and 0x7E as backslash and
// tilde, so it holds no yen sign or overline. With from == to the input is
// checked and returned as it is. Safe to call from any thread.
std::optional<std::string> convert(std::string_view bytes, uint32_t from, uint32_t to);

}  // namespace platform::encodings
