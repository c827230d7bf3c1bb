/*
 * Builds a host string from the raw bytes of a name, swapping the bytes of Unicode text first on
 * little-endian processors.
 */
#include "fonts/font_name_text.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "support/string_builders.h"

REALstring FontNameRecordString(const void* bytes, ByteCount length, uint32_t encoding) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  if (encoding == kTextEncodingUnicodeDefault && bytes != nullptr && length > 1) {
    std::vector<uint8_t> units(static_cast<const uint8_t*>(bytes),
                               static_cast<const uint8_t*>(bytes) + length);
    // Works on a copy, leaving the caller's bytes alone. 00 41 becomes 41 00; with an odd length,
    // the last byte stays as it is.
    for (size_t i = 0; i + 1 < units.size(); i += 2) std::swap(units[i], units[i + 1]);
    return REALBuildUnicodeString(units.data(), static_cast<int64_t>(length), encoding);
  }
#endif
  return REALBuildUnicodeString(bytes, static_cast<int64_t>(length), encoding);
}
