// What the catalogue reads from a face's file only when something asks for
// it: every name record, the metrics for horizontal and vertical layout, and
// the Mac character map of a face that has no Unicode one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <ApplicationServices/ATSTypes.h>

#include "ats/mac_character_map.h"
#include "ats/name_records.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::ats {

struct FaceDetails {
  std::vector<NameRecord> names;
  ATSFontMetrics horizontal{};
  ATSFontMetrics vertical{};
  // For a face that maps characters with a Mac cmap only.
  std::shared_ptr<const MacCharacterMap> macCharacters;
};

// path is the face's file, empty for a face from memory: faces without a name
// table (Type 1, bitmap formats) are given the records fontconfig's query of
// the file names them by.
FaceDetails readFaceDetails(FT_Face face, const std::string& path);

}  // namespace platform::ats
