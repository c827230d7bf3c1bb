/*
 * Works out how many bytes a text encoding needs, from the number that names it. The low 16 bits
 * pick the family and the bits from 26 up pick the Unicode form. Each query tests for a Unicode
 * base first, because the format bits are only read for those. One result is also exported with C
 * linkage as GetTextEncodingCodeUnitSize.
 */
#include "cf/string_encoding_units.h"

#include <CoreServices/TextCommon.h>

namespace platform::cf {
namespace {

constexpr CFStringEncoding base(CFStringEncoding encoding) {
  return encoding & 0xFFFF;
}
// For example 0x08000100 has base 0x100 and 0x08000100 >> 26 = 2, which is kUTF8; plain 0x100
// gives 0, kUTF16.
constexpr CFStringEncoding format(CFStringEncoding encoding) {
  return encoding >> 26;
}
constexpr bool isUnicode(CFStringEncoding encoding) {
  return base(encoding) >= 0x100 && base(encoding) <= 0x1FF;
}

enum UnicodeFormat : CFStringEncoding {
  kUTF16 = 0,
  kUTF7 = 1,
  kUTF8 = 2,
  kUTF32 = 3,
  kUTF16BE = 4,
  kUTF16LE = 5,
  kUTF32BE = 6,
  kUTF32LE = 7,
  kSCSU = 8
};

}  // namespace

size_t codeUnitBytes(CFStringEncoding encoding) {
  if (!isUnicode(encoding)) return 1;
  switch (format(encoding)) {
    case kUTF16:
    case kUTF16BE:
    case kUTF16LE:
      return 2;
    case kUTF32:
    case kUTF32BE:
    case kUTF32LE:
      return 4;
    // UTF-7, UTF-8 and SCSU are byte streams, as is a format not listed here.
    default:
      return 1;
  }
}

size_t maxBytesPerUTF16Unit(CFStringEncoding encoding) {
  if (isUnicode(encoding)) {
    switch (format(encoding)) {
      case kUTF8:
      case kSCSU:
        // U+FFFF takes 3 bytes in UTF-8; a surrogate pair takes 4 for its two units, so 3 per unit
        // still covers it.
        return 3;
      case kUTF7:
        return 5;  // a unit alone in base64, between the shift characters
      default:
        return codeUnitBytes(encoding) == 2 ? 2 : 4;  // UTF-32: a unit is at most a character
    }
  }
  const CFStringEncoding b = base(encoding);
  if (b >= 0x800 && b <= 0x8FF) return 8;  // ISO 2022: escape sequences around each character
  const bool eastAsian = b == 1 || b == 2 || b == 3 || b == 25 ||  // Mac CJK
                         (b >= 0x900 && b <= 0x9FF) ||             // EUC
                         b == 0xA01 || b == 0xA03;                 // Shift-JIS, Big5
  return eastAsian ? 3 : 1;
}

}  // namespace platform::cf

extern "C" ByteCount GetTextEncodingCodeUnitSize(TextEncoding encoding) {
  return static_cast<ByteCount>(platform::cf::codeUnitBytes(encoding));
}
