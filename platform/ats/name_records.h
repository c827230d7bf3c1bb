// A face's name table as FreeType reads it: raw records with their four
// codes, the rules for matching codes with wildcards, and decoding to text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <ApplicationServices/SFNTTypes.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::ats {

struct NameRecord {
  uint16_t nameID = 0;
  uint16_t platform = 0;
  uint16_t script = 0;  // the record's encoding ID
  uint16_t language = 0;
  std::string bytes;  // as stored in the table
};

// A request for a record; kFontNo...Code in a field matches any value.
struct NameCodes {
  FontNameCode name = kFontNoNameCode;
  FontPlatformCode platform = kFontNoPlatformCode;
  FontScriptCode script = kFontNoScriptCode;
  FontLanguageCode language = kFontNoLanguageCode;
};

// A record's codes and a hash of its bytes: what the catalogue keeps of every
// record to find a font by one without holding the records themselves. A hash
// narrows the search; the record's own bytes decide.
struct NameKey {
  uint16_t nameID = 0;
  uint16_t platform = 0;
  uint16_t script = 0;
  uint16_t language = 0;
  uint64_t bytesHash = 0;
  bool operator==(const NameKey& other) const {
    return nameID == other.nameID && platform == other.platform && script == other.script &&
           language == other.language && bytesHash == other.bytesHash;
  }
};

uint64_t nameBytesHash(std::string_view bytes);
NameKey keyOf(const NameRecord& record);
std::vector<NameKey> keysOf(const std::vector<NameRecord>& records);

bool codeMatches(uint32_t wanted, uint16_t actual);

// A record or key has the codes; works for both.
template <class Named>
bool matches(const Named& record, const NameCodes& codes) {
  return codeMatches(codes.name, record.nameID) && codeMatches(codes.platform, record.platform) &&
         codeMatches(codes.script, record.script) && codeMatches(codes.language, record.language);
}

// Every record of the face's name table, in table order; empty for faces
// without one (bitmap and Type 1 fonts).
std::vector<NameRecord> readNameRecords(FT_Face face);

// The record's text in UTF-16: Unicode and Microsoft records are UTF-16BE,
// Macintosh ones are in the Mac encoding of their script and language.
// nullopt when the bytes cannot be decoded.
std::optional<std::u16string> decodeName(const NameRecord& record);

// The text of the name that a reader of this face sees first: the US English
// Windows record, else a Unicode one, else the Mac Roman English one, else any
// that decodes. Empty when the face has no usable record of the name.
std::u16string preferredName(const std::vector<NameRecord>& records, uint16_t nameID);

// The Mac text encoding of a Macintosh-platform record (MacRoman when its
// codes name none).
uint32_t macRecordEncoding(const NameRecord& record);

}  // namespace platform::ats
