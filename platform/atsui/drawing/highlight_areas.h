// What a highlight covers: for the line holding the range's start, the
// glyphs of the range's characters from the line ascent above the baseline
// to the line descent below it, as one box per stretch of such glyphs in
// visual order (bidi text can give several).
#pragma once

#include <memory>
#include <vector>

#include <cairo.h>

#include <ApplicationServices/ATSLayoutTypes.h>

#include "atsui/layouts/layout_ranges.h"
#include "atsui/lines/line_shaping.h"

namespace platform::atsui {

struct HighlightArea {
  std::shared_ptr<const ShapedLine> line;  // as drawn
  TextSpan range;                          // the characters asked for
  // Along the line in the line frame: [left, right) of each box.
  std::vector<std::pair<double, double>> boxes;
  // What the redraw method paints: the line's highlight colour, or the
  // light blue of the system's default selection (#B5D5FF) while it names
  // no live colour.
  ATSURGBAlphaColor colour;
};

// In a layout viewed with its soft breaks. kATSUInvalidTextRangeErr,
// kATSUInvalidStyleErr and kATSUNoStyleRunsAssignedErr as for drawing the
// line.
OSStatus findHighlightArea(const LayoutView& view, UniCharArrayOffset start, UniCharCount length,
                           HighlightArea* area);

// The boxes as a path in cairo's user space, taken as the line frame.
void appendAreaPath(cairo_t* cairo, const HighlightArea& area);

// Where the boxes' edges are put on their way through the frame: where the
// glyphs place them, at whole points from the line origin (as carets sit),
// or with their points on the baseline at whole pixels (as glyph origins of
// device-aligned drawing), the edge keeping the line's height around them.
enum class EdgePlacement { Exact, WholePointsAlongLine, WholePixels };

// The boxes as trapezoids through frame (the line frame in QuickDraw's
// coordinates), in Fixed.
std::vector<ATSTrapezoid> areaTrapezoids(const HighlightArea& area, const cairo_matrix_t& frame,
                                         EdgePlacement placement = EdgePlacement::Exact);

}  // namespace platform::atsui
