// The underlines and strike-throughs of a shaped line, as rectangles in the
// line frame (x along the line, y down from the baseline). Consecutive
// glyphs that ask for the same kind and count of line on the same baseline
// share one continuous stroke, across style runs and faces: at the lowest
// position and the greatest thickness their fonts give, in each glyph's own
// colour.
#pragma once

#include <vector>

#include "atsui/drawing/mark_styles.h"
#include "atsui/lines/shaped_line.h"

namespace platform::atsui {

struct Stroke {
  double left, top, right, bottom;
  ATSURGBAlphaColor colour;
  size_t glyph;  // the first glyph the stroke runs under
};

// Underlines first, then strike-throughs, in visual order.
// kATSUInvalidStyleErr when a style has gone.
OSStatus lineStrokes(const ShapedLine& line, std::vector<Stroke>* strokes);
// The same with the line's mark styles read.
void lineStrokes(const ShapedLine& line, const LineMarkStyles& styles,
                 std::vector<Stroke>* strokes);

}  // namespace platform::atsui
