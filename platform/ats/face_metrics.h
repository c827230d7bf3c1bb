// A face's metrics for horizontal and vertical layout, as fractions of its
// em square, read from its tables: hhea, OS/2, post and head; vhea and vmtx
// for vertical layout when the face has them, else synthesised from the
// horizontal metrics.
#pragma once

#include <ApplicationServices/ATSTypes.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::ats {

ATSFontMetrics horizontalMetrics(FT_Face face);
ATSFontMetrics verticalMetrics(FT_Face face, const ATSFontMetrics& horizontal);

}  // namespace platform::ats
