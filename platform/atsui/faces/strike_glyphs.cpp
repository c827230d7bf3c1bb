/*
 * Picks one of a bitmap face's fixed sizes and loads a glyph from it, leaving that size selected
 * on the face.
 */
#include "atsui/faces/strike_glyphs.h"

#include <cmath>
namespace platform::atsui {

bool hasStrikesOnly(FT_Face face) {
  return !FT_IS_SCALABLE(face) && face->num_fixed_sizes > 0;
}

FT_Error loadStrikeGlyph(FT_Face face, FT_UInt glyph, double pixelsPerEm,
                         double* strikePixelsPerEm) {
  FT_Int nearest = 0;
  for (FT_Int strike = 1; strike < face->num_fixed_sizes; ++strike) {
    const double distance = std::fabs(face->available_sizes[strike].y_ppem / 64.0 - pixelsPerEm);
    // Strictly less, so a tie keeps the earlier strike: 110 between 100 and 120 takes whichever is
    // listed first.
    if (distance < std::fabs(face->available_sizes[nearest].y_ppem / 64.0 - pixelsPerEm)) {
      nearest = strike;
    }
  }
  if (FT_Error error = FT_Select_Size(face, nearest)) return error;
  *strikePixelsPerEm = face->available_sizes[nearest].y_ppem / 64.0;
  return FT_Load_Glyph(face, glyph, FT_LOAD_COLOR);
}

}  // namespace platform::atsui
