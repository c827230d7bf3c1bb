// ATSUI's view of a font's name table: records by index, the first record
// matching four codes, and the first font with a record of given bytes.
#include <algorithm>
#include <cstring>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeFonts.h>
#include <PlatformTestControls.h>

#include "ats/catalogue_reads.h"
#include "framework/allocation_failures.h"

namespace {

using platform::ats::FaceDetails;
using platform::ats::NameCodes;
using platform::ats::NameRecord;
using platform::ats::readFontDetails;

// A matching record together with its position. It holds a copy of the record, so it stays valid
// after the read of the font's details has ended.
struct FoundRecord {
  NameRecord record;
  ItemCount index = 0;
};

// Copies as much of the name as fits, and reports its whole length.
void copyName(const NameRecord& record, ByteCount maxLength, Ptr oName, ByteCount* oActualLength) {
  // A null buffer is allowed, so a caller can ask for the length first and fetch the bytes with a
  // second call.
  if (oName != nullptr) {
    // With a 12-byte name and maxLength 8, 8 bytes are copied and 12 is reported below. No
    // terminator is added, and a cut may fall inside a character.
    std::memcpy(oName, record.bytes.data(), std::min<size_t>(maxLength, record.bytes.size()));
  }
  if (oActualLength != nullptr) *oActualLength = static_cast<ByteCount>(record.bytes.size());
}

// A template because the callers' code types differ; each output is optional and skipped when
// null.
template <class Code>
void setCode(Code* out, uint16_t value) {
  if (out != nullptr) *out = value;
}

}  // namespace

extern "C" {

OSStatus ATSUCountFontNames(ATSUFontID iFontID, ItemCount* oFontNameCount) {
  if (OSStatus forced = PlatformForcedStatus("ATSUCountFontNames")) return forced;
  if (oFontNameCount == nullptr) return paramErr;
  // The records may be read from the font's file now.
  return platform::statusOrMemFull([&]() -> OSStatus {
    // No value means the font is unknown. A font without name records is not an error: the count
    // is 0 and the status noErr.
    const auto count =
        readFontDetails(iFontID, [](const FaceDetails& details) { return details.names.size(); });
    if (!count) return kATSUInvalidFontErr;
    *oFontNameCount = static_cast<ItemCount>(*count);
    return noErr;
  });
}

OSStatus ATSUGetIndFontName(ATSUFontID iFontID, ItemCount iFontNameIndex,
                            ByteCount iMaximumNameLength, Ptr oName, ByteCount* oActualNameLength,
                            FontNameCode* oFontNameCode, FontPlatformCode* oFontNamePlatform,
                            FontScriptCode* oFontNameScript, FontLanguageCode* oFontNameLanguage) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetIndFontName")) return forced;
  return platform::statusOrMemFull([&]() -> OSStatus {
    // The result is an optional inside an optional: the outer one is empty when there is no such
    // font, the inner one when the font has no record at this index.
    const auto record = readFontDetails(iFontID, [iFontNameIndex](const FaceDetails& details) {
      const auto& names = details.names;
      // Indexes start at 0: with three records, 2 is the last that succeeds and 3 gives
      // kATSUNoFontNameErr. The record is copied out, as in ATSUFindFontName.
      return iFontNameIndex < names.size() ? std::optional<NameRecord>(names[iFontNameIndex])
                                           : std::nullopt;
    });
    // The outer optional has to be tested first, since the next line dereferences it.
    if (!record) return kATSUInvalidFontErr;
    if (!*record) return kATSUNoFontNameErr;
    const NameRecord& found = **record;
    copyName(found, iMaximumNameLength, oName, oActualNameLength);
    setCode(oFontNameCode, found.nameID);
    setCode(oFontNamePlatform, found.platform);
    setCode(oFontNameScript, found.script);
    setCode(oFontNameLanguage, found.language);
    return noErr;
  });
}

OSStatus ATSUFindFontName(ATSUFontID iFontID, FontNameCode iFontNameCode,
                          FontPlatformCode iFontNamePlatform, FontScriptCode iFontNameScript,
                          FontLanguageCode iFontNameLanguage, ByteCount iMaximumNameLength,
                          Ptr oName, ByteCount* oActualNameLength, ItemCount* oFontNameIndex) {
  if (OSStatus forced = PlatformForcedStatus("ATSUFindFontName")) return forced;
  // One output is enough, whichever it is; a call that could report nothing is refused before the
  // font is looked at.
  if (oName == nullptr && oActualNameLength == nullptr && oFontNameIndex == nullptr) {
    return paramErr;
  }
  return platform::statusOrMemFull([&]() -> OSStatus {
    const NameCodes codes{iFontNameCode, iFontNamePlatform, iFontNameScript, iFontNameLanguage};
    // The return type is spelled out because the two returns, a FoundRecord and nullopt, would not
    // deduce to one type.
    const auto found = readFontDetails(
        iFontID, [&codes](const FaceDetails& details) -> std::optional<FoundRecord> {
          const auto& names = details.names;
          for (size_t i = 0; i < names.size(); ++i) {
            // The search stops at the first match in stored order, so later records with the same
            // codes are reached only by index.
            if (matches(names[i], codes)) return FoundRecord{names[i], static_cast<ItemCount>(i)};
          }
          return std::nullopt;
        });
    if (!found) return kATSUInvalidFontErr;
    if (!*found) return kATSUNoFontNameErr;
    copyName((*found)->record, iMaximumNameLength, oName, oActualNameLength);
    // Counted from 0 in the same list that ATSUGetIndFontName reads, so it can be passed to that
    // call as it is.
    if (oFontNameIndex != nullptr) *oFontNameIndex = (*found)->index;
    return noErr;
  });
}

// Bytes are compared as stored, in each record's own encoding.
OSStatus ATSUFindFontFromName(const void* iName, ByteCount iNameLength, FontNameCode iFontNameCode,
                              FontPlatformCode iFontNamePlatform, FontScriptCode iFontNameScript,
                              FontLanguageCode iFontNameLanguage, ATSUFontID* oFontID) {
  if (OSStatus forced = PlatformForcedStatus("ATSUFindFontFromName")) return forced;
  // A null name is accepted when its length is 0; it then stands for an empty run of bytes.
  if (oFontID == nullptr || (iName == nullptr && iNameLength != 0)) return paramErr;
  *oFontID = kATSUInvalidFontID;
  // The length bounds the name, so zero bytes inside it, as in two-byte encodings, take part in
  // the comparison. The view does not copy: it points into the caller's buffer for the whole
  // search.
  const std::string_view name(static_cast<const char*>(iName), iNameLength);
  const NameCodes codes{iFontNameCode, iFontNamePlatform, iFontNameScript, iFontNameLanguage};
  return platform::statusOrMemFull([&]() -> OSStatus {
    *oFontID = platform::ats::sharedCatalogue().findFontByNameRecord(name, codes);
    // The output was set to kATSUInvalidFontID before the search, so a search cut short by an
    // exception leaves that value and no stale number.
    if (*oFontID == kATSUInvalidFontID) return kATSUInvalidFontErr;
    return noErr;
  });
}

}  // extern "C"
