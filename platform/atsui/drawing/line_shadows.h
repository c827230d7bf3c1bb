// Drop shadows: the glyphs (and strokes) of a line's shadowed runs drawn once
// more under the line, moved by the shadow offset (y up, turned with the
// line), blurred by the shadow radius, in the shadow colour.
#pragma once

#include <vector>

#include <cairo.h>

#include "atsui/drawing/line_strokes.h"
#include "atsui/drawing/mark_styles.h"

namespace platform::atsui {

// Consecutive glyphs [begin, end), those of the runs [firstRun, lastRun),
// that cast one shadow.
struct ShadowGroup {
  size_t begin, end;
  size_t firstRun, lastRun;
  ShadowStyle style;
};
std::vector<ShadowGroup> shadowGroups(const ShapedLine& line, const LineMarkStyles& styles);

// The frame a shadow is drawn in: the line frame moved by the shadow's
// offset (y down in the line frame).
cairo_matrix_t shadowOffsetFrame(const cairo_matrix_t& frame, const ShadowStyle& shadow);

// The blur radius in device pixels under the transformation.
double deviceBlurRadius(const cairo_matrix_t& transformation, const ShadowStyle& shadow);

// How many whole pixels a blur of the radius (device pixels, at least a
// half) spreads ink.
int blurReach(double radius);

// Draws every group's shadow in the line frame. Statuses as for drawing
// glyphs.
OSStatus drawShadows(cairo_t* cairo, const ShapedLine& line, const LineMarkStyles& styles,
                     const std::vector<Stroke>& strokes);

}  // namespace platform::atsui
