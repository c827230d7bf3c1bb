// A glyph's outline as the font has it, in points at the style's size, in
// the published orientation of ATSUI's glyph paths: relative to the glyph
// origin, y growing downward (QuickDraw's direction).
#pragma once

#include <vector>

#include <ApplicationServices/ATSTypes.h>
#include <ApplicationServices/ATSUnicodeTypes.h>

#include "atsui/outlines/curve_conversion.h"

namespace platform::atsui {

enum class SegmentKind : uint8_t {
  Move,       // starts a contour at points[0]; the contour closes at the next Move or the end
  Line,       // to points[0]
  Quadratic,  // control points[0], to points[1]
  Cubic,      // controls points[0] and points[1], to points[2]
};

struct OutlineSegment {
  SegmentKind kind;
  CurvePoint points[3];
};

// noErr with the glyph's segments (none for an empty glyph such as a space);
// kATSUInvalidStyleErr, kATSUInvalidFontErr for a font ATSUI cannot use,
// kATSInvalidGlyphAccess for a glyph the font does not have, kATSULowLevelErr
// when FreeType cannot read it.
OSStatus loadGlyphOutline(ATSUStyle style, GlyphID glyph, std::vector<OutlineSegment>* outline);

}  // namespace platform::atsui
