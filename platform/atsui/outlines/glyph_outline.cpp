#include "atsui/outlines/glyph_outline.h"

#include <ApplicationServices/ATSErrors.h>

#include "atsui/faces/glyph_faces.h"
#include "atsui/status.h"
#include "atsui/styles/style_values.h"
#include "framework/fixed_point.h"

#include FT_OUTLINE_H

namespace platform::atsui {
namespace {

struct Collector {
  double scale;  // points per font unit
  std::vector<OutlineSegment>* outline;

  CurvePoint point(const FT_Vector* v) const {
    // Fonts measure y upward; the published paths run downward.
    return {static_cast<double>(v->x) * scale, -static_cast<double>(v->y) * scale};
  }
  void add(SegmentKind kind, const FT_Vector* a, const FT_Vector* b = nullptr,
           const FT_Vector* c = nullptr) {
    OutlineSegment segment{kind, {}};
    segment.points[0] = point(a);
    if (b != nullptr) segment.points[1] = point(b);
    if (c != nullptr) segment.points[2] = point(c);
    outline->push_back(segment);
  }
};

Collector& collector(void* user) {
  return *static_cast<Collector*>(user);
}

const FT_Outline_Funcs kCollect = {
    [](const FT_Vector* to, void* user) {
      collector(user).add(SegmentKind::Move, to);
      return 0;
    },
    [](const FT_Vector* to, void* user) {
      collector(user).add(SegmentKind::Line, to);
      return 0;
    },
    [](const FT_Vector* control, const FT_Vector* to, void* user) {
      collector(user).add(SegmentKind::Quadratic, control, to);
      return 0;
    },
    [](const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
      collector(user).add(SegmentKind::Cubic, control1, control2, to);
      return 0;
    },
    0,  // shift
    0,  // delta
};

OSStatus decompose(FT_Face face, GlyphID glyph, double points,
                   std::vector<OutlineSegment>* outline) {
  if (glyph >= face->num_glyphs) return kATSInvalidGlyphAccess;
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return kATSUNoFontScalerAvailableErr;
  // Unscaled and unhinted: the outline as designed, scaled exactly below.
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0) return kATSULowLevelErr;
  if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return kATSUNoFontScalerAvailableErr;
  Collector collect{points / face->units_per_EM, outline};
  return okOr(FT_Outline_Decompose(&face->glyph->outline, &kCollect, &collect) == 0,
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
