#include "encoding_registry.h"

#include "TextEncodingConversion.h"

namespace platform::encodings {
namespace detail {
namespace {

// TextEncoding = base | variant << 16 | format << 26.
constexpr uint32_t textEncoding(uint32_t base, uint32_t variant = 0, uint32_t format = 0) {
  return base | variant << 16 | format << 26;
}

constexpr uint32_t kUnicodeDefault = 0x100;

// The processor's byte order, with no byte-order mark.
constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
constexpr const char* kUtf16Native = kLittleEndian ? "UTF-16LE" : "UTF-16BE";
constexpr const char* kUtf32Native = kLittleEndian ? "UTF-32LE" : "UTF-32BE";

constexpr Encoding kEncodings[] = {
    // Mac encodings. glibc's MACINTOSH is the same set as MacRoman but for two
    // bytes, so MacRoman is converted with its own table.
    {textEncoding(0), "MACINTOSH", &kMacRoman},             // MacRoman, default variant
    {textEncoding(0, 1), nullptr, &kMacRomanCurrencySign},  // MacRoman, currency sign
    {textEncoding(0, 2), "MACINTOSH", &kMacRoman},          // MacRoman, euro sign
    {textEncoding(6), nullptr, &kMacGreek},                 // MacGreek, default (euro) variant
    {textEncoding(6, 1), nullptr, &kMacGreekNoEuro},        // MacGreek, before the euro
    {textEncoding(6, 2), nullptr, &kMacGreek},              // MacGreek, euro sign
    {textEncoding(7), nullptr, &kMacCyrillic},              // MacCyrillic, default (euro) variant
    {textEncoding(29), "MAC-CENTRALEUROPE", nullptr},       // MacCentralEurRoman
    {textEncoding(35), nullptr, &kMacTurkish},              // MacTurkish
    {textEncoding(36), nullptr, &kMacCroatian},             // MacCroatian, default variant
    {textEncoding(36, 1), nullptr, &kMacCroatianCurrencySign},  // currency sign
    {textEncoding(36, 2), nullptr, &kMacCroatian},              // euro sign
    {textEncoding(37), nullptr, &kMacIcelandic},                // MacIcelandic, default variant
    {textEncoding(38), nullptr, &kMacRomanian},                 // MacRomanian, default variant
    {textEncoding(38, 1), nullptr, &kMacRomanianCurrencySign},  // currency sign
    {textEncoding(38, 2), nullptr, &kMacRomanian},              // euro sign
    {textEncoding(0x98), "MAC-UK", nullptr},                    // MacUkrainian

    // Unicode, by format.
    {textEncoding(kUnicodeDefault, 0, 0), kUtf16Native, nullptr},  // UTF-16, processor order
    {textEncoding(kUnicodeDefault, 0, 1), "UTF-7", nullptr},
    {textEncoding(kUnicodeDefault, 0, 2), "UTF-8", nullptr},
    {textEncoding(kUnicodeDefault, 0, 3), kUtf32Native, nullptr},  // UTF-32, processor order
    {textEncoding(kUnicodeDefault, 0, 4), "UTF-16BE", nullptr},
    {textEncoding(kUnicodeDefault, 0, 5), "UTF-16LE", nullptr},
    {textEncoding(kUnicodeDefault, 0, 6), "UTF-32BE", nullptr},
    {textEncoding(kUnicodeDefault, 0, 7), "UTF-32LE", nullptr},

    // ISO 8859: base 0x200 + part number.
    {textEncoding(0x201), "ISO-8859-1", nullptr},
    {textEncoding(0x202), "ISO-8859-2", nullptr},
    {textEncoding(0x203), "ISO-8859-3", nullptr},
    {textEncoding(0x204), "ISO-8859-4", nullptr},
    {textEncoding(0x205), "ISO-8859-5", nullptr},
    {textEncoding(0x206), "ISO-8859-6", nullptr},
    {textEncoding(0x207), "ISO-8859-7", nullptr},
    {textEncoding(0x208), "ISO-8859-8", nullptr},
    {textEncoding(0x209), "ISO-8859-9", nullptr},
    {textEncoding(0x20A), "ISO-8859-10", nullptr},
    {textEncoding(0x20B), "ISO-8859-11", nullptr},
    {textEncoding(0x20D), "ISO-8859-13", nullptr},
    {textEncoding(0x20E), "ISO-8859-14", nullptr},
    {textEncoding(0x20F), "ISO-8859-15", nullptr},
    {textEncoding(0x210), "ISO-8859-16", nullptr},

    {textEncoding(0x400), "CP437", nullptr},  // DOSLatinUS

    // Windows code pages.
    {textEncoding(0x500), "CP1252", nullptr},  // WindowsLatin1
    {textEncoding(0x501), "CP1250", nullptr},  // WindowsLatin2
    {textEncoding(0x502), "CP1251", nullptr},  // WindowsCyrillic
    {textEncoding(0x503), "CP1253", nullptr},  // WindowsGreek
    {textEncoding(0x504), "CP1254", nullptr},  // WindowsLatin5
    {textEncoding(0x505), "CP1255", nullptr},  // WindowsHebrew
    {textEncoding(0x506), "CP1256", nullptr},  // WindowsArabic
    {textEncoding(0x507), "CP1257", nullptr},  // WindowsBalticRim
    {textEncoding(0x508), "CP1258", nullptr},  // WindowsVietnamese

    {textEncoding(0x600), "ASCII", nullptr},

    {textEncoding(0x820), "ISO-2022-JP", nullptr},
    {textEncoding(0x920), "EUC-JP", nullptr},
    {textEncoding(0x930), "EUC-CN", nullptr},
    {textEncoding(0x940), "EUC-KR", nullptr},
    // glibc reads 0x5C and 0x7E as JIS X 0201's yen sign and overline; Shift-JIS
    // text is written, and read by nearly all software, with backslash and tilde.
    {textEncoding(0xA01), "SHIFT_JIS", nullptr, true},
    {textEncoding(0xA02), "KOI8-R", nullptr},
    {textEncoding(0xA03), "BIG5", nullptr},
};

// The Unicode version bases (1.1 to 5.0) name the same encoding forms as the
// default Unicode base.
bool isUnicodeVersionBase(uint32_t base) {
  switch (base) {
    case 0x101:
    case 0x103:
    case 0x104:
    case 0x105:
    case 0x106:
    case 0x108:
    case 0x10A:
      return true;
    default:
      return false;
  }
}

}  // namespace

const Encoding* findEncoding(uint32_t value) {
  if (isUnicodeVersionBase(value & 0xFFFF)) value = (value & ~0xFFFFu) | kUnicodeDefault;
  for (const Encoding& encoding : kEncodings) {
    if (encoding.value == value) return &encoding;
  }
  return nullptr;
}

bool isUnicodeForm(const Encoding& encoding) {
  return (encoding.value & 0xFFFF) == kUnicodeDefault;
}

}  // namespace detail

const char* iconvName(uint32_t textEncoding) {
  const detail::Encoding* encoding = detail::findEncoding(textEncoding);
  return encoding ? encoding->iconvName : nullptr;
}

bool isSupported(uint32_t textEncoding) {
  return detail::findEncoding(textEncoding) != nullptr;
}

}  // namespace platform::encodings
