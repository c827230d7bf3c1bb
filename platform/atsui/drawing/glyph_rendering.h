// A shaped line's glyphs shown with cairo in the line frame (origin at the
// line origin, x along the line, y down): each glyph at its drawn origin, in
// its run's face and size, slanted or emboldened where the run asks for it,
// in its style's colour: one run with one call. Anti-aliased and unhinted, so what is drawn matches
// what is measured at any scale.
#pragma once

#include <vector>

#include <cairo.h>

#include <ApplicationServices/ATSTypes.h>

#include "atsui/drawing/mark_styles.h"
#include "atsui/lines/shaped_line.h"

namespace platform::atsui {

// A colour component for cairo, which clamps components to 0...1 but not a
// NaN.
double colourChannel(float value);

// The box in device space around a rectangle of user space.
struct DeviceBox {
  double left, top, right, bottom;
};
DeviceBox deviceBoxOf(cairo_t* cairo, double left, double top, double right, double bottom);

// The glyph's place in the line frame.
cairo_glyph_t placedGlyph(const ShapedLine& line, size_t glyph);

// Whether the glyph draws anything: a glyph layout deleted (a control
// character's) keeps its record in the line and nothing else.
inline bool isDrawn(GlyphID glyph) {
  return glyph != kATSDeletedGlyphcode;
}

// The drawn glyphs among [begin, end) of the line, at their places, into
// *placed (emptied first).
void placeGlyphs(const ShapedLine& line, size_t begin, size_t end,
                 std::vector<cairo_glyph_t>* placed);

// Makes the run's face, size and slant cairo's font. kATSUInvalidFontErr
// when its face cannot be drawn.
OSStatus selectRunFont(cairo_t* cairo, const GlyphRun& run);

// Shows all of the line's glyphs, each run in its text colour (styles holds
// the line's mark styles). The caller keeps the context's state (the source
// changes). kATSUInvalidFontErr when a face cannot be drawn,
// kATSULowLevelErr when cairo fails.
OSStatus showLineGlyphs(cairo_t* cairo, const ShapedLine& line, const LineMarkStyles& styles);

}  // namespace platform::atsui
