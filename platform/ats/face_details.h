// What the catalogue reads from a face's file only when something asks for
// it: every name record, and the metrics for horizontal and vertical layout.
#pragma once

#include <string>
#include <vector>

#include <ApplicationServices/ATSTypes.h>

#include "ats/name_records.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::ats {

struct FaceDetails {
  std::vector<NameRecord> names;
  ATSFontMetrics horizontal{};
  ATSFontMetrics vertical{};
};

// path is the face's file, empty for a face from memory: faces without a name
// table (Type 1, bitmap formats) are given the records fontconfig's query of
// the file names them by.
FaceDetails readFaceDetails(FT_Face face, const std::string& path);

}  // namespace platform::ats
