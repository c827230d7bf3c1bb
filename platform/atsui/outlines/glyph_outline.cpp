#include "atsui/outlines/glyph_outline.h"

#include <ApplicationServices/ATSErrors.h>

#include "atsui/faces/glyph_faces.h"
#include "atsui/outlines/outline_contours.h"
#include "atsui/status.h"
#include "atsui/styles/style_values.h"
#include "framework/fixed_point.h"

namespace platform::atsui {
namespace {

OSStatus decompose(FT_Face face, GlyphID glyph, double points,
                   std::vector<OutlineSegment>* outline) {
  if (glyph >= face->num_glyphs) return kATSInvalidGlyphAccess;
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return kATSUNoFontScalerAvailableErr;
  // Unscaled and unhinted: the outline as designed, scaled exactly below.
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0) return kATSULowLevelErr;
  if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return kATSUNoFontScalerAvailableErr;
  return okOr(appendOutlineSegments(face->glyph->outline, points / face->units_per_EM, outline),
              kATSULowLevelErr);
}

}  // namespace

OSStatus loadGlyphOutline(ATSUStyle style, GlyphID glyph, std::vector<OutlineSegment>* outline) {
  const std::optional<FontAndSize> drawnWith = effectiveFontAndSize(style);
  if (!drawnWith) return kATSUInvalidStyleErr;
  const double points = toPoints(drawnWith->size);
  outline->clear();
  return withGlyphFace(drawnWith->font,
                       [&](FT_Face face) { return decompose(face, glyph, points, outline); });
}

}  // namespace platform::atsui
