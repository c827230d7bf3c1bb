/*
 * Reads one glyph's outline at a style's size. The font and size come from one query on the style,
 * the variations and matrix from another. The glyph is decomposed while the face is open, and the
 * matrix is applied last, to points already scaled and with y growing downward.
 */
#include "atsui/outlines/glyph_outline.h"

#include <ApplicationServices/ATSErrors.h>

#include "atsui/faces/glyph_faces.h"
#include "atsui/outlines/outline_contours.h"
#include "atsui/status.h"
#include "atsui/styles/run_attributes.h"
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
  // At 12 points and 2048 units per em, 1024 units become 6 points; the check above keeps the
  // divisor from being zero.
  return okOr(appendOutlineSegments(face->glyph->outline, points / face->units_per_EM, outline),
              kATSULowLevelErr);
}

// The style's glyph transform (y up) on the outline's y-down points.
void transformOutline(const GlyphMatrix& m, std::vector<OutlineSegment>* outline) {
  if (m == GlyphMatrix{}) return;
  for (OutlineSegment& segment : *outline) {
    for (CurvePoint& point : segment.points) {
      const double x = point.x, down = point.y;
      // In y-up terms x' = a x + c y and y' = b x + d y; putting y = -down and negating y' gives
      // these signs. With a = d = 1, b = 0 and c = 0.25, a point at down = -4 moves right by 1 and
      // stays at -4.
      point = CurvePoint{m.a * x - m.c * down, -m.b * x + m.d * down};
    }
  }
}

}  // namespace

OSStatus loadGlyphOutline(ATSUStyle style, GlyphID glyph, std::vector<OutlineSegment>* outline) {
  const std::optional<FontAndSize> drawnWith = effectiveFontAndSize(style);
  if (!drawnWith) return kATSUInvalidStyleErr;
  const double points = toPoints(drawnWith->size);
  RunAttributes attributes;
  if (OSStatus status = readRunAttributes(style, &attributes)) return status;
  // Cleared only once the style has been read, so the earlier errors leave the caller's vector as
  // it was.
  outline->clear();
  const OSStatus status = withGlyphFace(
      drawnWith->font, [&](FT_Face face) { return decompose(face, glyph, points, outline); },
      faceCoordinates(drawnWith->font, attributes.variations));
  if (status == noErr) transformOutline(attributes.fontMatrix, outline);
  return status;
}

}  // namespace platform::atsui
