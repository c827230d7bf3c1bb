// A shaped line's glyphs shown with cairo in the line frame (origin at the
// line origin, x along the line, y down): each glyph at its drawn origin, in
// its face and size, slanted or emboldened where the line asks for it, in its
// style's colour. Anti-aliased and unhinted, so what is drawn matches what is
// measured at any scale.
#pragma once

#include <vector>

#include <cairo.h>

#include "atsui/lines/line_shaping.h"

namespace platform::atsui {

// A colour component for cairo, which clamps components to 0...1 but not a
// NaN.
double colourChannel(float value);

// The box in device space around a rectangle of user space.
struct DeviceBox {
  double left, top, right, bottom;
};
DeviceBox deviceBoxOf(cairo_t* cairo, double left, double top, double right, double bottom);

// Consecutive glyphs [begin, end) of one face, size, slant, weight and style.
struct GlyphRun {
  size_t begin;
  size_t end;
};
std::vector<GlyphRun> glyphRuns(const ShapedLine& line);

// The glyph's place in the line frame.
cairo_glyph_t placedGlyph(const PositionedGlyph& glyph);

// Whether the glyph draws anything: a glyph layout deleted (a control
// character's) keeps its record in the line and nothing else.
bool isDrawn(const PositionedGlyph& glyph);

// Makes the glyph's face, size and slant cairo's font. kATSUInvalidFontErr
// when its face cannot be drawn.
OSStatus selectGlyphFont(cairo_t* cairo, const PositionedGlyph& glyph);

// Shows all of the line's glyphs, each run in its style's colour. The
// caller keeps the context's state (the source changes). kATSUInvalidStyleErr
// when a style has gone, kATSULowLevelErr when cairo fails.
OSStatus showLineGlyphs(cairo_t* cairo, const ShapedLine& line);

}  // namespace platform::atsui
