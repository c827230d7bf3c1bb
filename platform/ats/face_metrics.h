// A face's metrics for horizontal and vertical layout, as fractions of its
// em square, read from its tables: hhea, OS/2, post and head; vhea and vmtx
// for vertical layout when the face has them, else synthesised from the
// horizontal metrics.
#pragma once

#include <ApplicationServices/ATSTypes.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "ats/mac_character_map.h"

namespace platform::ats {

// The face's em in font units: its units_per_EM, or for an sfnt face of
// bitmaps alone (colour emoji in CBDT or sbix; FreeType gives them none) its
// head table's, in which their hhea, OS/2, post and hmtx are too; 0 when it
// has none.
unsigned designUnitsPerEm(FT_Face face);

// A face without a Unicode cmap finds its letters through its Mac one.
ATSFontMetrics horizontalMetrics(FT_Face face, const MacCharacterMap* macCharacters = nullptr);
ATSFontMetrics verticalMetrics(FT_Face face, const ATSFontMetrics& horizontal);

}  // namespace platform::ats
