/*
 * Converts between bytes and code points one for one, with ASCII passed through and the upper half
 * looked up in a table, and gives no partial result when a character has no counterpart.
 */
#include "single_byte_codec.h"

#include <algorithm>

namespace platform::encodings::detail {

std::optional<std::u32string> decodeSingleByte(const HighHalf& table, std::string_view bytes) {
  std::u32string text;
  text.reserve(bytes.size());
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    char32_t codePoint = byte < 0x80 ? byte : table[byte - 0x80];
    // Byte 0 is a real character, so a zero means unassigned only from 0x80 up.
    if (byte >= 0x80 && codePoint == 0) return std::nullopt;  // an unassigned byte
    text.push_back(codePoint);
  }
  return text;
}

std::optional<std::string> encodeSingleByte(const HighHalf& table, std::u32string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char32_t codePoint : text) {
    if (codePoint < 0x80) {
      bytes.push_back(static_cast<char>(codePoint));
      continue;
    }
    // Zero never reaches this search, so unassigned slots cannot match. In kMacRoman the euro sign
    // is in slot 0x5B, giving byte 0xDB.
    auto slot = std::find(table.begin(), table.end(), codePoint);
    if (slot == table.end()) return std::nullopt;
    bytes.push_back(static_cast<char>(0x80 + (slot - table.begin())));
  }
  return bytes;
}

}  // namespace platform::encodings::detail
