/*
 * Checks how a Mac text encoding is worked out from a script, a language and a region, and how an
 * encoding packs its parts into one 32-bit value. The first test feeds the rows of one table in
 * turn to GetTextEncodingFromScriptInfo and compares both the status and what the output then
 * holds. The second composes and splits fixed values and does not use the table. No row depends on
 * another, so a new case is just a new row.
 */
#include <CoreServices/CoreServices.h>
#include <gtest/gtest.h>

namespace {

constexpr SInt16 kAny = -128;  // the "don't care" of script, language and region

// The three inputs, then what they must give. In a failure row the encoding is a filler that is
// never compared.
struct ScriptInfoCase {
  ScriptCode script;
  LangCode language;
  RegionCode region;
  OSStatus status;
  TextEncoding encoding;  // when status is noErr
};

// The groups show which input decides. A given language outranks the region: smRoman, langEnglish
// and verIceland stay MacRoman, while smRoman, kAny and verIceland give MacIcelandic. A region
// that does not fit the script is ignored, as in smJapanese with verUS, but a language that does
// not fit is an error, as in smRoman with langJapanese.
const ScriptInfoCase kCases[] = {
    // A script alone is its own encoding.
    {smRoman, kAny, kAny, noErr, kTextEncodingMacRoman},
    {smJapanese, kAny, kAny, noErr, kTextEncodingMacJapanese},
    {smCyrillic, kAny, kAny, noErr, kTextEncodingMacCyrillic},
    {smCentralEuroRoman, kAny, kAny, noErr, kTextEncodingMacCentralEurRoman},
    {smUninterp, kAny, kAny, noErr, kTextEncodingMacUninterp},
    {smSystemScript, kAny, kAny, noErr, kTextEncodingMacRoman},
    // Languages that need a modified encoding of their script.
    {smRoman, langIcelandic, kAny, noErr, kTextEncodingMacIcelandic},
    {smRoman, langFaroese, kAny, noErr, kTextEncodingMacIcelandic},
    {smRoman, langTurkish, kAny, noErr, kTextEncodingMacTurkish},
    {smRoman, langCroatian, kAny, noErr, kTextEncodingMacCroatian},
    {smRoman, langSlovenian, kAny, noErr, kTextEncodingMacCroatian},
    {smRoman, langRomanian, kAny, noErr, kTextEncodingMacRomanian},
    {smRoman, langWelsh, kAny, noErr, kTextEncodingMacCeltic},
    {smRoman, langIrishGaelicScript, kAny, noErr, kTextEncodingMacGaelic},
    {smRoman, langGreek, kAny, noErr, kTextEncodingMacGreek},
    {smGreek, langGreek, kAny, noErr, kTextEncodingMacGreek},
    {smCyrillic, langUkrainian, kAny, noErr, kTextEncodingMacUkrainian},
    {smCyrillic, langRussian, kAny, noErr, kTextEncodingMacCyrillic},
    {smArabic, langFarsi, kAny, noErr, kTextEncodingMacFarsi},
    {smEthiopic, langInuktitut, kAny, noErr, kTextEncodingMacInuit},
    {smRoman, langEnglish, verIceland, noErr, kTextEncodingMacRoman},  // the language decides
    // Regions, when no language is given.
    {smRoman, kAny, verIceland, noErr, kTextEncodingMacIcelandic},
    {smRoman, kAny, verTurkey, noErr, kTextEncodingMacTurkish},
    {smRoman, kAny, verCroatia, noErr, kTextEncodingMacCroatian},
    {smCyrillic, kAny, verUkraine, noErr, kTextEncodingMacUkrainian},
    {smArabic, kAny, verIran, noErr, kTextEncodingMacFarsi},
    {smJapanese, kAny, verUS, noErr, kTextEncodingMacJapanese},  // a region of another script
    // Without a script, the language, else the region, gives it.
    {kAny, langJapanese, kAny, noErr, kTextEncodingMacJapanese},
    {kAny, langFarsi, kAny, noErr, kTextEncodingMacFarsi},
    {kAny, langPolish, verUS, noErr, kTextEncodingMacCentralEurRoman},
    {kAny, kAny, verTurkey, noErr, kTextEncodingMacTurkish},
    {kAny, kAny, verKorea, noErr, kTextEncodingMacKorean},
    // A Roman-script language is part of every script.
    {smJapanese, langEnglish, kAny, noErr, kTextEncodingMacJapanese},
    // Failures.
    {kAny, kAny, kAny, paramErr, 0},
    {kAny, langUnspecified, kAny, paramErr, 0},
    {33, kAny, kAny, paramErr, 0},
    {200, kAny, kAny, paramErr, 0},
    {smAllScripts, kAny, kAny, paramErr, 0},
    {smRoman, langJapanese, kAny, paramErr, 0},
    {smRoman, 95, kAny, paramErr, 0},
    {smRoman, kAny, 26, paramErr, 0},
};

TEST(ScriptInfoTest, ScriptLanguageAndRegionGiveTheMacEncoding) {
  for (const ScriptInfoCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "script " << c.script << ", language " << c.language
                                    << ", region " << c.region);
    // No row expects this value, so an output left alone on failure can be told from one that was
    // set to 0.
    TextEncoding encoding = 0xDEAD;
    ASSERT_EQ(GetTextEncodingFromScriptInfo(c.script, c.language, c.region, &encoding), c.status);
    EXPECT_EQ(encoding, c.status == noErr ? c.encoding : 0xDEADu);
  }
  // The same input succeeds in the first row, so the null output alone causes the error.
  EXPECT_EQ(GetTextEncodingFromScriptInfo(smRoman, kAny, kAny, nullptr), paramErr);
}

TEST(ScriptInfoTest, TextEncodingFieldsComposeAndSplit) {
  const TextEncoding utf8 =
      CreateTextEncoding(kTextEncodingUnicodeDefault, kUnicodeNoSubset, kUnicodeUTF8Format);
  // The base fills the low 16 bits, the variant starts at bit 16 and the format at bit 26: 0x100 +
  // (2 << 26) = 0x08000100.
  EXPECT_EQ(utf8, 0x08000100u);
  EXPECT_EQ(GetTextEncodingBase(utf8), 0x100u);
  EXPECT_EQ(GetTextEncodingFormat(utf8), static_cast<TextEncodingFormat>(kUnicodeUTF8Format));
  const TextEncoding euro = CreateTextEncoding(kTextEncodingMacRoman, kMacRomanEuroSignVariant, 0);
  EXPECT_EQ(GetTextEncodingVariant(euro), static_cast<TextEncodingVariant>(2));
  // The variant and format bits must be masked off even when all of them are set.
  EXPECT_EQ(GetTextEncodingBase(0xFFFFFFFFu), 0xFFFFu);
}

}  // namespace
