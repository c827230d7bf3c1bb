// GetTextEncodingFromScriptInfo, and the fields of a TextEncoding.
#include <CoreServices/TextCommon.h>
#include <PlatformTestControls.h>

#include "script_info_table.h"

namespace {

using platform::encodings::ScriptInfoEntry;

bool isScript(ScriptCode script) {
  // smUnicodeScript lies outside the run of ordinary script codes, so it needs its own test.
  return (script >= smRoman && script <= smUninterp) || script == smUnicodeScript;
}

bool writtenIn(const ScriptInfoEntry& entry, ScriptCode script) {
  // An otherScript of -1 cannot match, because the caller has replaced smSystemScript and refused
  // other negative codes by then.
  return entry.script == script || entry.otherScript == script;
}

// Roman letters are part of every script's encoding.
bool isPlainRoman(const ScriptInfoEntry& entry) {
  // Both tests are needed: Icelandic is written in Roman script too, but with a modified encoding,
  // so it does not count as plain.
  return entry.script == smRoman && entry.encoding == kTextEncodingMacRoman;
}

}  // namespace

extern "C" {

TextEncoding CreateTextEncoding(TextEncodingBase encodingBase, TextEncodingVariant encodingVariant,
                                TextEncodingFormat encodingFormat) {
  // The masks keep an oversized field from spilling into its neighbour. Base 0x100 with variant 0
  // and format 2 gives 0x08000100.
  return (encodingBase & 0xFFFF) | (encodingVariant & 0x3FF) << 16 | (encodingFormat & 0x3F) << 26;
}

TextEncodingBase GetTextEncodingBase(TextEncoding encoding) {
  return encoding & 0xFFFF;
}
TextEncodingVariant GetTextEncodingVariant(TextEncoding encoding) {
  return (encoding >> 16) & 0x3FF;
}
TextEncodingFormat GetTextEncodingFormat(TextEncoding encoding) {
  // The format is the top six bits of an unsigned value, so the shift alone isolates it.
  return encoding >> 26;
}

OSStatus GetTextEncodingFromScriptInfo(ScriptCode iTextScriptID, LangCode iTextLanguageID,
                                       RegionCode iTextRegionID, TextEncoding* oEncoding) {
  if (OSStatus forced = PlatformForcedStatus("GetTextEncodingFromScriptInfo")) return forced;
  if (oEncoding == nullptr) return paramErr;

  const bool hasScript = iTextScriptID != kTextScriptDontCare;
  const bool hasLanguage =
      iTextLanguageID != kTextLanguageDontCare && iTextLanguageID != langUnspecified;
  const bool hasRegion = iTextRegionID != kTextRegionDontCare;
  if (!hasScript && !hasLanguage && !hasRegion) return paramErr;

  // The system script of this platform is Roman.
  ScriptCode script = iTextScriptID;
  if (script == smSystemScript || script == smCurrentScript) script = smRoman;
  if (hasScript && !isScript(script)) return paramErr;
  const ScriptInfoEntry* language =
      hasLanguage ? platform::encodings::languageEntry(iTextLanguageID) : nullptr;
  const ScriptInfoEntry* region =
      hasRegion ? platform::encodings::regionEntry(iTextRegionID) : nullptr;
  // An unknown language or region fails the call even when the other arguments would be enough to
  // choose an encoding.
  if ((hasLanguage && language == nullptr) || (hasRegion && region == nullptr)) return paramErr;

  TextEncodingBase base;
  // The checks above leave at least one entry non-null when there is no script, so region can be
  // read if language is null.
  if (!hasScript) {
    // The language decides; without one, the region.
    base = language != nullptr ? language->encoding : region->encoding;
  } else if (language != nullptr) {
    if (writtenIn(*language, script)) {
      base = language->encoding;
    } else if (isPlainRoman(*language)) {
      // English with smJapanese gives the Japanese encoding, as that holds Roman letters too.
      // Icelandic with smJapanese is an error. When a language is given along with a script, the
      // region's entry is not consulted.
      base = static_cast<TextEncodingBase>(script);
    } else {
      return paramErr;  // a language that this script cannot write
    }
  } else if (region != nullptr && writtenIn(*region, script)) {
    base = region->encoding;  // the region picks a modified encoding of the script
  } else {
    // A region that does not fit the script is ignored, not refused as a language would be:
    // verFrance with smJapanese still gives Japanese. The cast works because a script and its
    // default Mac encoding share a number.
    base = static_cast<TextEncodingBase>(script);
  }
  *oEncoding = CreateTextEncoding(base, kTextEncodingDefaultVariant, kTextEncodingDefaultFormat);
  return noErr;
}

}  // extern "C"
