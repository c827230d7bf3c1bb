// Text encodings: a TextEncoding is base | variant << 16 | format << 26, the
// same numbers as CFStringEncoding; and the mapping from script, language and
// region codes to the Mac encoding that suits them.
#pragma once

#include <CoreServices/MacErrors.h>
#include <CoreServices/Script.h>
#include <MacTypes.h>

#if defined(__cplusplus)
extern "C" {
#endif

typedef UInt32 TextEncodingBase;
typedef UInt32 TextEncodingVariant;
typedef UInt32 TextEncodingFormat;
typedef UInt32 TextEncoding;

// "Not specified" for GetTextEncodingFromScriptInfo.
enum { kTextScriptDontCare = -128, kTextLanguageDontCare = -128, kTextRegionDontCare = -128 };

// Mac encoding bases; 0 to 32 are also the script codes.
enum {
  kTextEncodingMacRoman = 0,
  kTextEncodingMacJapanese = 1,
  kTextEncodingMacChineseTrad = 2,
  kTextEncodingMacKorean = 3,
  kTextEncodingMacArabic = 4,
  kTextEncodingMacHebrew = 5,
  kTextEncodingMacGreek = 6,
  kTextEncodingMacCyrillic = 7,
  kTextEncodingMacRSymbol = 8,
  kTextEncodingMacDevanagari = 9,
  kTextEncodingMacGurmukhi = 10,
  kTextEncodingMacGujarati = 11,
  kTextEncodingMacOriya = 12,
  kTextEncodingMacBengali = 13,
  kTextEncodingMacTamil = 14,
  kTextEncodingMacTelugu = 15,
  kTextEncodingMacKannada = 16,
  kTextEncodingMacMalayalam = 17,
  kTextEncodingMacSinhalese = 18,
  kTextEncodingMacBurmese = 19,
  kTextEncodingMacKhmer = 20,
  kTextEncodingMacThai = 21,
  kTextEncodingMacLaotian = 22,
  kTextEncodingMacGeorgian = 23,
  kTextEncodingMacArmenian = 24,
  kTextEncodingMacChineseSimp = 25,
  kTextEncodingMacTibetan = 26,
  kTextEncodingMacMongolian = 27,
  kTextEncodingMacEthiopic = 28,
  kTextEncodingMacCentralEurRoman = 29,
  kTextEncodingMacVietnamese = 30,
  kTextEncodingMacExtArabic = 31,
  kTextEncodingMacUninterp = 32,
  kTextEncodingMacSymbol = 33,
  kTextEncodingMacDingbats = 34,
  kTextEncodingMacTurkish = 35,
  kTextEncodingMacCroatian = 36,
  kTextEncodingMacIcelandic = 37,
  kTextEncodingMacRomanian = 38,
  kTextEncodingMacCeltic = 39,
  kTextEncodingMacGaelic = 40,
  kTextEncodingMacKeyboardGlyphs = 41,
  kTextEncodingMacUnicode = 0x7E,
  kTextEncodingMacFarsi = 0x8C,
  kTextEncodingMacUkrainian = 0x98,
  kTextEncodingMacInuit = 0xEC,
  kTextEncodingMacVT100 = 0xFC,
  kTextEncodingMacHFS = 0xFF
};

// Other bases.
enum {
  kTextEncodingUnicodeDefault = 0x100,
  kTextEncodingUnicodeV1_1 = 0x101,
  kTextEncodingUnicodeV2_0 = 0x103,
  kTextEncodingUnicodeV2_1 = 0x103,
  kTextEncodingUnicodeV3_0 = 0x104,
  kTextEncodingUnicodeV3_1 = 0x105,
  kTextEncodingUnicodeV3_2 = 0x106,
  kTextEncodingUnicodeV4_0 = 0x108,
  kTextEncodingUnicodeV5_0 = 0x10A,
  kTextEncodingISOLatin1 = 0x201,
  kTextEncodingISOLatin2 = 0x202,
  kTextEncodingISOLatinCyrillic = 0x205,
  kTextEncodingISOLatinGreek = 0x207,
  kTextEncodingISOLatin5 = 0x209,
  kTextEncodingISOLatin9 = 0x20F,
  kTextEncodingISOLatin10 = 0x210,
  kTextEncodingDOSLatinUS = 0x400,
  kTextEncodingWindowsLatin1 = 0x500,
  kTextEncodingWindowsLatin2 = 0x501,
  kTextEncodingWindowsCyrillic = 0x502,
  kTextEncodingWindowsGreek = 0x503,
  kTextEncodingWindowsLatin5 = 0x504,
  kTextEncodingUS_ASCII = 0x600,
  kTextEncodingISO_2022_JP = 0x820,
  kTextEncodingEUC_JP = 0x920,
  kTextEncodingEUC_CN = 0x930,
  kTextEncodingEUC_KR = 0x940,
  kTextEncodingShiftJIS = 0xA01,
  kTextEncodingKOI8_R = 0xA02,
  kTextEncodingBig5 = 0xA03,
  kTextEncodingMacRomanLatin1 = 0xA04,
  kTextEncodingNextStepLatin = 0xB01,
  kTextEncodingMultiRun = 0xFFF,
  kTextEncodingUnknown = 0xFFFF
};

// Unicode formats.
enum {
  kUnicode16BitFormat = 0,
  kUnicodeUTF16Format = 0,
  kUnicodeUTF7Format = 1,
  kUnicodeUTF8Format = 2,
  kUnicode32BitFormat = 3,
  kUnicodeUTF32Format = 3,
  kUnicodeUTF16BEFormat = 4,
  kUnicodeUTF16LEFormat = 5,
  kUnicodeUTF32BEFormat = 6,
  kUnicodeUTF32LEFormat = 7,
  kUnicodeSCSUFormat = 8
};

// Variants.
enum {
  kTextEncodingDefaultVariant = 0,
  kMacRomanDefaultVariant = 0,
  kMacRomanCurrencySignVariant = 1,
  kMacRomanEuroSignVariant = 2,
  kUnicodeNoSubset = 0,
  kUnicodeCanonicalCompVariant = 3,
  kUnicodeNormalizationFormC = 3,
  kUnicodeNormalizationFormD = 5,
  kUnicodeHFSPlusDecompVariant = 8,
  kUnicodeHFSPlusCompVariant = 9
};

enum { kTextEncodingDefaultFormat = 0 };

TextEncoding CreateTextEncoding(TextEncodingBase encodingBase, TextEncodingVariant encodingVariant,
                                TextEncodingFormat encodingFormat);
TextEncodingBase GetTextEncodingBase(TextEncoding encoding);        // bits 0-15
TextEncodingVariant GetTextEncodingVariant(TextEncoding encoding);  // bits 16-25
TextEncodingFormat GetTextEncodingFormat(TextEncoding encoding);    // bits 26-31

// Platform addition: the bytes of one code unit of the encoding, and so of a C
// string's terminator in it: 2 in the UTF-16 forms and 4 in the UTF-32 forms
// of every Unicode base (0x100 to 0x1FF), else 1.
ByteCount GetTextEncodingCodeUnitSize(TextEncoding encoding);

// The Mac encoding for a script (or smSystemScript / smCurrentScript, taken as
// smRoman here), a language and a region; each may be "don't care" but not
// all three. The language, else the region, selects the modified Roman,
// Cyrillic, Arabic and Ethiopic encodings (Icelandic, Turkish, Croatian,
// Romanian, Celtic, Gaelic, Greek, Ukrainian, Farsi, Inuit); without a script
// it is taken from the language, then the region. paramErr for an unknown
// script, language or region, and for a language that the script cannot
// write (a region of another script is ignored).
OSStatus GetTextEncodingFromScriptInfo(ScriptCode iTextScriptID, LangCode iTextLanguageID,
                                       RegionCode iTextRegionID, TextEncoding* oEncoding);

#if defined(__cplusplus)
}
#endif
