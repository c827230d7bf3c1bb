// What a face says about itself, read once when it enters the catalogue: its
// name records and the names drawn from them, its QuickDraw style, whether
// ATSUI can use it, and its metrics.
#pragma once

#include <string>
#include <vector>

#include <ApplicationServices/ATSTypes.h>
#include <CoreServices/TextCommon.h>

#include "ats/name_records.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::ats {

struct FaceDescription {
  std::vector<NameRecord> names;
  std::u16string familyName;  // never empty
  std::u16string styleName;
  std::u16string fullName;        // never empty
  std::u16string postScriptName;  // empty when the face has none
  // Every full and unique name the face gives, in any language: what a font
  // can be looked up by.
  std::vector<std::u16string> lookupNames;
  // The family's name for QuickDraw: bytes in quickDrawEncoding, at most 255.
  std::string quickDrawName;
  TextEncoding quickDrawEncoding = kTextEncodingMacRoman;
  FMFontStyle style = 0;
  bool hasUnicodeCmap = false;
  ATSFontMetrics horizontal{};
  ATSFontMetrics vertical{};

  // ATSUI leaves out faces it cannot map characters with, and the private
  // ones whose names begin with '.' or '%'.
  bool usableByATSUI() const;
};

// path is the face's file, empty for a face from memory; the file's name names
// the face when it has no name at all.
FaceDescription describeFace(FT_Face face, const std::string& path);

}  // namespace platform::ats
