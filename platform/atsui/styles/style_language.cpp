/*
 * Maps a Mac region code to the language tag the shaper is given, by binary search in a constant
 * table.
 */
#include "atsui/styles/style_language.h"

#include <algorithm>
#include <iterator>

#include <CoreServices/Script.h>

namespace platform::atsui {
namespace {

// The tags are string literals, so a pointer to one stays valid for the life of the process and
// can be kept in RunAttributes without a copy.
struct RegionLanguage {
  SInt16 region;
  const char* tag;
};

// Sorted by region. A region names a language as it is written there:
// Flemish is Dutch of Belgium, the Swiss regions their languages of
// Switzerland.
constexpr RegionLanguage kRegionLanguages[] = {
    {verUS, "en-US"},          {verFrance, "fr-FR"},     {verBritain, "en-GB"},
    {verGermany, "de-DE"},     {verItaly, "it-IT"},      {verNetherlands, "nl-NL"},
    {verFlemish, "nl-BE"},     {verSweden, "sv-SE"},     {verSpain, "es-ES"},
    {verDenmark, "da-DK"},     {verPortugal, "pt-PT"},   {verFrCanada, "fr-CA"},
    {verNorway, "nb-NO"},      {verIsrael, "he-IL"},     {verJapan, "ja-JP"},
    {verAustralia, "en-AU"},   {verArabic, "ar"},        {verFinland, "fi-FI"},
    {verFrSwiss, "fr-CH"},     {verGrSwiss, "de-CH"},    {verGreece, "el-GR"},
    {verIceland, "is-IS"},     {verMalta, "mt-MT"},      {verCyprus, "el-CY"},
    {verTurkey, "tr-TR"},      {verYugoCroatian, "hr"},  {verItalianSwiss, "it-CH"},
    {verInternational, "en"},  {verRomania, "ro-RO"},    {verGreekAncient, "grc"},
    {verLithuania, "lt-LT"},   {verPoland, "pl-PL"},     {verHungary, "hu-HU"},
    {verEstonia, "et-EE"},     {verLatvia, "lv-LV"},     {verIran, "fa-IR"},
    {verRussia, "ru-RU"},      {verKorea, "ko-KR"},      {verChina, "zh-Hans-CN"},
    {verTaiwan, "zh-Hant-TW"}, {verThailand, "th-TH"},   {verUkraine, "uk-UA"},
    {verSerbian, "sr"},        {verMacedonian, "mk-MK"}, {verCroatia, "hr-HR"},
};

}  // namespace

const char* languageTagOf(SInt16 regionCode) {
  // Finds the first row whose region is not below regionCode. A new row must go in at its number's
  // place, or the search can miss it and others.
  const auto found = std::lower_bound(
      std::begin(kRegionLanguages), std::end(kRegionLanguages), regionCode,
      [](const RegionLanguage& entry, SInt16 region) { return entry.region < region; });
  // The search may stop at a neighbour, hence the equality test: -128 lands on the first row,
  // verUS (0), and gives nullptr. A region above the last row lands on the end, which must be
  // ruled out before found is read.
  return found != std::end(kRegionLanguages) && found->region == regionCode ? found->tag : nullptr;
}

}  // namespace platform::atsui
