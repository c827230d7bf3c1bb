/*
 * Finds the script and the Mac text encoding of a language or region code by binary search in two
 * constant tables. Small constexpr helpers build the rows, so that a row states little more than
 * its departure from the plain case. Both lookups go through one search template, which returns a
 * pointer into the table, or null for a code without a row. The search is right only while the
 * codes strictly ascend, and that order is checked at compile time, so a misplaced row stops the
 * build instead of making lookups miss.
 */
#include "script_info_table.h"

#include <algorithm>
#include <iterator>

namespace platform::encodings {
namespace {

// This is the same number as smSystemScript, so a caller must turn that code into a real script
// before comparing it with otherScript.
constexpr ScriptCode kNone = -1;

// The second argument is for languages that keep the Roman script code but need a modified set,
// such as Icelandic. Leaving it out marks the row as plain Roman, which
// GetTextEncodingFromScriptInfo then accepts together with any valid script, so the default should
// not be used for a language that needs its own letters.
constexpr ScriptInfoEntry roman(SInt16 code, TextEncodingBase encoding = kTextEncodingMacRoman) {
  return {code, smRoman, kNone, encoding};
}
// For a language whose encoding is a variation on its script's usual one: Farsi has script
// smArabic but encoding kTextEncodingMacFarsi, which the cast in the next helper could not
// produce.
constexpr ScriptInfoEntry written(SInt16 code, ScriptCode script, TextEncodingBase encoding) {
  return {code, script, kNone, encoding};
}
// Relies on the Mac encodings being numbered like the scripts: smJapanese is 1, and so is
// kTextEncodingMacJapanese. A language with a modified encoding must use the helper above.
constexpr ScriptInfoEntry in(SInt16 code, ScriptCode script) {
  return {code, script, kNone, static_cast<TextEncodingBase>(script)};
}
// Greek runs on the Roman script code as well as on its own.
constexpr ScriptInfoEntry greek(SInt16 code, ScriptCode script) {
  // The other script is whichever of the two was not passed: langGreek gets Roman first and Greek
  // second, langGreekAncient the reverse. Both rows therefore match either script code, and both
  // give the Greek encoding.
  return {code, script, static_cast<ScriptCode>(script == smRoman ? smGreek : smRoman),
          kTextEncodingMacGreek};
}

// Sorted by code.
constexpr ScriptInfoEntry kLanguages[] = {
    roman(langEnglish),
    roman(langFrench),
    roman(langGerman),
    roman(langItalian),
    roman(langDutch),
    roman(langSwedish),
    roman(langSpanish),
    roman(langDanish),
    roman(langPortuguese),
    roman(langNorwegian),
    in(langHebrew, smHebrew),
    in(langJapanese, smJapanese),
    in(langArabic, smArabic),
    roman(langFinnish),
    greek(langGreek, smRoman),
    roman(langIcelandic, kTextEncodingMacIcelandic),
    roman(langMaltese),
    roman(langTurkish, kTextEncodingMacTurkish),
    roman(langCroatian, kTextEncodingMacCroatian),
    in(langTradChinese, smTradChinese),
    in(langUrdu, smArabic),
    in(langHindi, smDevanagari),
    in(langThai, smThai),
    in(langKorean, smKorean),
    in(langLithuanian, smCentralEuroRoman),
    in(langPolish, smCentralEuroRoman),
    in(langHungarian, smCentralEuroRoman),
    in(langEstonian, smCentralEuroRoman),
    in(langLatvian, smCentralEuroRoman),
    roman(langSami),
    roman(langFaroese, kTextEncodingMacIcelandic),
    written(langFarsi, smArabic, kTextEncodingMacFarsi),
    in(langRussian, smCyrillic),
    in(langSimpChinese, smSimpChinese),
    roman(langFlemish),
    roman(langIrishGaelic, kTextEncodingMacCeltic),
    roman(langAlbanian),
    roman(langRomanian, kTextEncodingMacRomanian),
    in(langCzech, smCentralEuroRoman),
    in(langSlovak, smCentralEuroRoman),
    roman(langSlovenian, kTextEncodingMacCroatian),
    in(langYiddish, smHebrew),
    in(langSerbian, smCyrillic),
    in(langMacedonian, smCyrillic),
    in(langBulgarian, smCyrillic),
    written(langUkrainian, smCyrillic, kTextEncodingMacUkrainian),
    in(langByelorussian, smCyrillic),
    in(langUzbek, smCyrillic),
    in(langKazakh, smCyrillic),
    in(langAzerbaijani, smCyrillic),
    in(langAzerbaijanAr, smArabic),
    in(langArmenian, smArmenian),
    in(langGeorgian, smGeorgian),
    in(langMoldavian, smCyrillic),
    in(langKirghiz, smCyrillic),
    in(langTajiki, smCyrillic),
    in(langTurkmen, smCyrillic),
    in(langMongolian, smMongolian),
    in(langMongolianCyr, smCyrillic),
    in(langPashto, smArabic),
    in(langKurdish, smArabic),
    in(langKashmiri, smArabic),
    in(langSindhi, smArabic),
    in(langTibetan, smTibetan),
    in(langNepali, smDevanagari),
    in(langSanskrit, smDevanagari),
    in(langMarathi, smDevanagari),
    in(langBengali, smBengali),
    in(langAssamese, smBengali),
    in(langGujarati, smGujarati),
    in(langPunjabi, smGurmukhi),
    in(langOriya, smOriya),
    in(langMalayalam, smMalayalam),
    in(langKannada, smKannada),
    in(langTamil, smTamil),
    in(langTelugu, smTelugu),
    in(langSinhalese, smSinhalese),
    in(langBurmese, smBurmese),
    in(langKhmer, smKhmer),
    in(langLao, smLao),
    in(langVietnamese, smVietnamese),
    roman(langIndonesian),
    roman(langTagalog),
    roman(langMalayRoman),
    in(langMalayArabic, smArabic),
    in(langAmharic, smEthiopic),
    in(langTigrinya, smEthiopic),
    in(langOromo, smEthiopic),
    roman(langSomali),
    roman(langSwahili),
    roman(langKinyarwanda),
    roman(langRundi),
    roman(langNyanja),
    roman(langMalagasy),
    roman(langEsperanto),
    roman(langWelsh, kTextEncodingMacCeltic),
    roman(langBasque),
    roman(langCatalan),
    roman(langLatin),
    roman(langQuechua),
    roman(langGuarani),
    roman(langAymara),
    in(langTatar, smCyrillic),
    in(langUighur, smArabic),
    in(langDzongkha, smTibetan),
    roman(langJavaneseRom),
    roman(langSundaneseRom),
    roman(langGalician),
    roman(langAfrikaans),
    roman(langBreton, kTextEncodingMacCeltic),
    written(langInuktitut, smEthiopic, kTextEncodingMacInuit),
    roman(langScottishGaelic, kTextEncodingMacCeltic),
    roman(langManxGaelic, kTextEncodingMacCeltic),
    roman(langIrishGaelicScript, kTextEncodingMacGaelic),
    roman(langTongan),
    greek(langGreekAncient, smGreek),
    roman(langGreenlandic),
    roman(langAzerbaijanRoman),
    roman(langNynorsk),
};

// Rows go by the numeric value of the region code, not by name or script. Two codes may lead to
// the same encoding, as verYugoCroatian and verCroatia do, but each code has a single row.
constexpr ScriptInfoEntry kRegions[] = {
    roman(verUS),
    roman(verFrance),
    roman(verBritain),
    roman(verGermany),
    roman(verItaly),
    roman(verNetherlands),
    roman(verFlemish),
    roman(verSweden),
    roman(verSpain),
    roman(verDenmark),
    roman(verPortugal),
    roman(verFrCanada),
    roman(verNorway),
    in(verIsrael, smHebrew),
    in(verJapan, smJapanese),
    roman(verAustralia),
    in(verArabic, smArabic),
    roman(verFinland),
    roman(verFrSwiss),
    roman(verGrSwiss),
    greek(verGreece, smRoman),
    roman(verIceland, kTextEncodingMacIcelandic),
    roman(verMalta),
    greek(verCyprus, smRoman),
    roman(verTurkey, kTextEncodingMacTurkish),
    roman(verYugoCroatian, kTextEncodingMacCroatian),
    roman(verItalianSwiss),
    roman(verInternational),
    roman(verRomania, kTextEncodingMacRomanian),
    greek(verGreekAncient, smGreek),
    in(verLithuania, smCentralEuroRoman),
    in(verPoland, smCentralEuroRoman),
    in(verHungary, smCentralEuroRoman),
    in(verEstonia, smCentralEuroRoman),
    in(verLatvia, smCentralEuroRoman),
    written(verIran, smArabic, kTextEncodingMacFarsi),
    in(verRussia, smCyrillic),
    in(verKorea, smKorean),
    in(verChina, smSimpChinese),
    in(verTaiwan, smTradChinese),
    in(verThailand, smThai),
    written(verUkraine, smCyrillic, kTextEncodingMacUkrainian),
    roman(verCroatia, kTextEncodingMacCroatian),
};

// N is deduced from the array, so the search bounds follow the table when rows are added.
template <size_t N>
const ScriptInfoEntry* find(const ScriptInfoEntry (&table)[N], SInt16 code) {
  // Gives the first row whose code is not below the wanted one. The comparison takes the row first
  // and the number second, the order in which lower_bound passes them.
  const auto* found = std::lower_bound(
      std::begin(table), std::end(table), code,
      [](const ScriptInfoEntry& entry, SInt16 wanted) { return entry.code < wanted; });
  // A missing code ends at the next higher row or at the end, so both tests are needed, the end
  // first because it cannot be read. Code 100 lies between langEsperanto (94) and langWelsh (128):
  // the search stops at Welsh, the codes differ, and the result is null.
  return found != std::end(table) && found->code == code ? found : nullptr;
}

// Equality fails as well as a descent, so a code entered twice is caught too. Starting at 1 keeps
// i - 1 in range, and a table of no rows or one row passes.
constexpr bool sortedByCode(const ScriptInfoEntry* table, size_t count) {
  for (size_t i = 1; i < count; ++i) {
    if (table[i - 1].code >= table[i].code) return false;
  }
  return true;
}
// The tables and the helpers that fill them must stay constexpr for these checks to compile.
static_assert(sortedByCode(kLanguages, std::size(kLanguages)), "languages sorted by code");
static_assert(sortedByCode(kRegions, std::size(kRegions)), "regions sorted by code");

}  // namespace

// The row belongs to the table and lasts as long as the program, so the caller must not free it.
const ScriptInfoEntry* languageEntry(LangCode language) {
  return find(kLanguages, language);
}
const ScriptInfoEntry* regionEntry(RegionCode region) {
  return find(kRegions, region);
}

}  // namespace platform::encodings
