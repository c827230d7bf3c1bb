// What the catalogue knows of every face from the moment it enters: the names
// drawn from its name records (and keys to find it by any record), its
// QuickDraw style and whether ATSUI can use it. The records themselves and
// the metrics are the face's details, read when asked for (face_details.h).
#pragma once

#include <string>
#include <vector>

#include <ApplicationServices/ATSTypes.h>
#include <CoreServices/TextCommon.h>

#include "ats/face_details.h"
#include "ats/name_records.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::ats {

struct FaceDescription {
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
  // With a Unicode or symbol cmap, or a Mac one in a character set the
  // platform converts (mac_character_map.h).
  bool mapsCharacters = false;
  std::vector<NameKey> nameKeys;  // one for each name record, in table order

  // ATSUI leaves out faces it cannot map characters with, and the private
  // ones whose names begin with '.' or '%'.
  bool usableByATSUI() const;
};

// The face with its name records (as readFaceDetails reads them); path is the
// face's file, empty for a face from memory, and its file name names the face
// when it has no name at all.
FaceDescription describeFace(FT_Face face, const std::vector<NameRecord>& names,
                             const std::string& path);

}  // namespace platform::ats
