// A face's name table as FreeType reads it: raw records with their four
// codes, the rules for matching codes with wildcards, and decoding to text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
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

bool matches(const NameRecord& record, const NameCodes& codes);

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
