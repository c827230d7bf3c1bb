// Codes of the name records in a font's name table: which name, and the
// platform, script and language its bytes are written for.
#pragma once

#include <MacTypes.h>

// Gives numbers to the parts that identify a name record in a font: the name it holds, then the
// platform, script and language of its bytes. The platform has to be read first, since the same
// script number means different things under different platforms: 1 is Unicode 1.1 for the Unicode
// platform, Japanese for the Macintosh one and UCS-2 for the Microsoft one. The four code types
// are all plain UInt32, so the compiler does not notice two of them passed in the wrong order.
typedef UInt32 FontNameCode;
typedef UInt32 FontPlatformCode;
typedef UInt32 FontScriptCode;
typedef UInt32 FontLanguageCode;

// Tags of tables that ATSFontGetTable reads, as four-character codes.
enum {
  // The first character sits in the highest byte: 'c' 0x63, 'm' 0x6D, 'a' 0x61, 'p' 0x70 give
  // 0x636D6170. Font files store tags big-endian, so on a little-endian processor a tag read
  // straight from file bytes must be swapped before it is compared with these.
  cmapFontTableTag = 0x636D6170,       // 'cmap'
  nameFontTableTag = 0x6E616D65,       // 'name'
  variationFontTableTag = 0x66766172,  // 'fvar'
  descriptorFontTableTag = 0x66647363  // 'fdsc'
};

enum {
  kFontCopyrightName = 0,
  kFontFamilyName = 1,
  kFontStyleName = 2,
  kFontUniqueName = 3,
  kFontFullName = 4,
  kFontVersionName = 5,
  kFontPostscriptName = 6,
  kFontTrademarkName = 7,
  kFontManufacturerName = 8,
  kFontDesignerName = 9,
  kFontDescriptionName = 10,
  kFontVendorURLName = 11,
  kFontDesignerURLName = 12,
  kFontLicenseDescriptionName = 13,
  kFontLicenseInfoURLName = 14,
  // A font may leave out 16 and 17 when they would repeat the family and style names, so a reader
  // falls back to 1 and 2.
  kFontPreferredFamilyName = 16,
  kFontPreferredSubfamilyName = 17,
  kFontMacCompatibleFullName = 18,
  kFontSampleTextName = 19,
  kFontPostScriptCIDName = 20,
  // A bound, not a name: codes from 256 up are free for a font's own names, such as those of its
  // variation axes.
  kFontLastReservedName = 255
};

enum {
  kFontUnicodePlatform = 0,
  kFontMacintoshPlatform = 1,
  kFontReservedPlatform = 2,
  kFontMicrosoftPlatform = 3,
  kFontCustomPlatform = 4
};

// Script codes of the Unicode platform.
enum {
  kFontUnicodeDefaultSemantics = 0,
  kFontUnicodeV1_1Semantics = 1,
  kFontISO10646_1993Semantics = 2,
  // Code 3 stops at U+FFFF; a character such as U+1D11E lies beyond it and needs the full coverage
  // of code 4.
  kFontUnicodeV2_0BMPOnlySemantics = 3,
  kFontUnicodeV2_0FullCoverageSemantics = 4
};

// Script codes of the Macintosh platform: the Mac script codes.
enum {
  // From 0 to 31, except 8, these equal the Mac values of CFStringEncoding, so the script also
  // tells how to decode the bytes: 25 here is kCFStringEncodingMacChineseSimp there.
  kFontRomanScript = 0,
  kFontJapaneseScript = 1,
  kFontTraditionalChineseScript = 2,
  kFontKoreanScript = 3,
  kFontArabicScript = 4,
  kFontHebrewScript = 5,
  kFontGreekScript = 6,
  kFontCyrillicScript = 7,
  // Same value as kFontCyrillicScript, so a switch cannot have a case for both; the two names of
  // 28 below behave alike.
  kFontRussian = 7,
  kFontRSymbolScript = 8,
  kFontDevanagariScript = 9,
  kFontGurmukhiScript = 10,
  kFontGujaratiScript = 11,
  kFontOriyaScript = 12,
  kFontBengaliScript = 13,
  kFontTamilScript = 14,
  kFontTeluguScript = 15,
  kFontKannadaScript = 16,
  kFontMalayalamScript = 17,
  kFontSinhaleseScript = 18,
  kFontBurmeseScript = 19,
  kFontKhmerScript = 20,
  kFontThaiScript = 21,
  kFontLaotianScript = 22,
  kFontGeorgianScript = 23,
  kFontArmenianScript = 24,
  kFontSimpleChineseScript = 25,
  kFontTibetanScript = 26,
  kFontMongolianScript = 27,
  kFontGeezScript = 28,
  kFontEthiopicScript = 28,
  kFontEastEuropeanRomanScript = 29,
  kFontVietnameseScript = 30,
  kFontExtendedArabicScript = 31,
  kFontUninterpretedScript = 32,
};

// Script codes of the Microsoft and custom platforms.
enum {
  kFontMicrosoftSymbolScript = 0,
  kFontMicrosoftStandardScript = 1,  // UCS-2
  kFontMicrosoftUCS4Script = 10
};

enum { kFontCustom8BitScript = 0, kFontCustom816BitScript = 1, kFontCustom16BitScript = 2 };

// Language codes: the Mac language codes (langX is kFontXLanguage).
enum {
  // Microsoft records carry Windows language identifiers instead, where US English is 0x0409, so
  // these codes do not match them.
  kFontEnglishLanguage = 0,
  kFontFrenchLanguage = 1,
  kFontGermanLanguage = 2,
  kFontItalianLanguage = 3,
  kFontDutchLanguage = 4,
  kFontSwedishLanguage = 5,
  kFontSpanishLanguage = 6,
  kFontDanishLanguage = 7,
  kFontPortugueseLanguage = 8,
  kFontNorwegianLanguage = 9,
  kFontHebrewLanguage = 10,
  kFontJapaneseLanguage = 11,
  kFontArabicLanguage = 12,
  kFontFinnishLanguage = 13,
  kFontGreekLanguage = 14,
  kFontIcelandicLanguage = 15,
  kFontMalteseLanguage = 16,
  kFontTurkishLanguage = 17,
  kFontCroatianLanguage = 18,
  kFontTradChineseLanguage = 19,
  kFontUrduLanguage = 20,
  kFontHindiLanguage = 21,
  kFontThaiLanguage = 22,
  kFontKoreanLanguage = 23,
  kFontLithuanianLanguage = 24,
  kFontPolishLanguage = 25,
  kFontHungarianLanguage = 26,
  kFontEstonianLanguage = 27,
  kFontLatvianLanguage = 28,
  kFontSamiLanguage = 29,
  kFontFaroeseLanguage = 30,
  kFontFarsiLanguage = 31,
  kFontRussianLanguage = 32,
  kFontSimpChineseLanguage = 33,
  kFontFlemishLanguage = 34,
  kFontIrishGaelicLanguage = 35,
  kFontAlbanianLanguage = 36,
  kFontRomanianLanguage = 37,
  kFontCzechLanguage = 38,
  kFontSlovakLanguage = 39,
  kFontSlovenianLanguage = 40,
  kFontYiddishLanguage = 41,
  kFontSerbianLanguage = 42,
  kFontMacedonianLanguage = 43,
  kFontBulgarianLanguage = 44,
  kFontUkrainianLanguage = 45,
  kFontByelorussianLanguage = 46,
  kFontUzbekLanguage = 47,
  kFontKazakhLanguage = 48,
  // A language written in several scripts can have several codes: Azerbaijani has 49, 50 and 150.
  kFontAzerbaijaniLanguage = 49,
  kFontAzerbaijanArLanguage = 50,
  kFontArmenianLanguage = 51,
  kFontGeorgianLanguage = 52,
  kFontMoldavianLanguage = 53,
  kFontKirghizLanguage = 54,
  kFontTajikiLanguage = 55,
  kFontTurkmenLanguage = 56,
  kFontMongolianLanguage = 57,
  kFontMongolianCyrLanguage = 58,
  kFontPashtoLanguage = 59,
  kFontKurdishLanguage = 60,
  kFontKashmiriLanguage = 61,
  kFontSindhiLanguage = 62,
  kFontTibetanLanguage = 63,
  kFontNepaliLanguage = 64,
  kFontSanskritLanguage = 65,
  kFontMarathiLanguage = 66,
  kFontBengaliLanguage = 67,
  kFontAssameseLanguage = 68,
  kFontGujaratiLanguage = 69,
  kFontPunjabiLanguage = 70,
  kFontOriyaLanguage = 71,
  kFontMalayalamLanguage = 72,
  kFontKannadaLanguage = 73,
  kFontTamilLanguage = 74,
  kFontTeluguLanguage = 75,
  kFontSinhaleseLanguage = 76,
  kFontBurmeseLanguage = 77,
  kFontKhmerLanguage = 78,
  kFontLaoLanguage = 79,
  kFontVietnameseLanguage = 80,
  kFontIndonesianLanguage = 81,
  kFontTagalogLanguage = 82,
  kFontMalayRomanLanguage = 83,
  kFontMalayArabicLanguage = 84,
  kFontAmharicLanguage = 85,
  kFontTigrinyaLanguage = 86,
  kFontOromoLanguage = 87,
  kFontSomaliLanguage = 88,
  kFontSwahiliLanguage = 89,
  kFontKinyarwandaLanguage = 90,
  kFontRundiLanguage = 91,
  kFontNyanjaLanguage = 92,
  kFontMalagasyLanguage = 93,
  kFontEsperantoLanguage = 94,
  // The numbering jumps from 94 to 128, so a table indexed by language needs 152 entries or a
  // check for the gap.
  kFontWelshLanguage = 128,
  kFontBasqueLanguage = 129,
  kFontCatalanLanguage = 130,
  kFontLatinLanguage = 131,
  kFontQuechuaLanguage = 132,
  kFontGuaraniLanguage = 133,
  kFontAymaraLanguage = 134,
  kFontTatarLanguage = 135,
  kFontUighurLanguage = 136,
  kFontDzongkhaLanguage = 137,
  kFontJavaneseRomLanguage = 138,
  kFontSundaneseRomLanguage = 139,
  kFontGalicianLanguage = 140,
  kFontAfrikaansLanguage = 141,
  kFontBretonLanguage = 142,
  kFontInuktitutLanguage = 143,
  kFontScottishGaelicLanguage = 144,
  kFontManxGaelicLanguage = 145,
  kFontIrishGaelicScriptLanguage = 146,
  kFontTonganLanguage = 147,
  kFontGreekAncientLanguage = 148,
  kFontGreenlandicLanguage = 149,
  kFontAzerbaijanRomanLanguage = 150,
  kFontNynorskLanguage = 151,
};

// Wildcards: a lookup given one of these ignores that criterion.
enum {
  // Name records store 16-bit codes, and even 0xFFFF widens to 0x0000FFFF, so a wildcard cannot
  // collide with a real code. That holds only while the value stays 32 bits wide; cut to 16 bits
  // it would become 0xFFFF.
  kFontNoNameCode = 0xFFFFFFFFu,
  kFontNoPlatformCode = 0xFFFFFFFFu,
  kFontNoScriptCode = 0xFFFFFFFFu,
  kFontNoLanguageCode = 0xFFFFFFFFu,
  kFontNoName = 0xFFFFFFFFu,
  kFontNoPlatform = 0xFFFFFFFFu,
  kFontNoScript = 0xFFFFFFFFu,
  kFontNoLanguage = 0xFFFFFFFFu
};
