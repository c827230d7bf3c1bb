// Name records for a face that has no name table (Type 1, and the other
// formats FreeType reads that are not sfnt): the family, style, full and
// PostScript names that a face needs to be found and listed.
#pragma once

#include <string>
#include <vector>

#include "ats/name_records.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::ats {

// Microsoft-platform US English records (UTF-16BE) of the names FreeType's
// face data and fontconfig's pattern for the face give; file names the face
// for fontconfig. Names neither source has are left out.
std::vector<NameRecord> derivedNameRecords(FT_Face face, const std::string& file);

}  // namespace platform::ats
