// Which pixels a line's glyphs and strokes ink when drawn in a given frame:
// found by drawing each that could widen the answer into a scratch mask and
// looking at what it covered, so the answer is the inked pixels themselves,
// wherever cairo rounds or anti-aliases them.
#pragma once

#include <optional>

#include <cairo.h>

#include "atsui/lines/line_shaping.h"

namespace platform::atsui {

// Whole pixels, right and bottom exclusive.
struct PixelBounds {
  long left;
  long top;
  long right;
  long bottom;
};

// The pixels inked by the line drawn through frame (line frame to pixel
// space, y down) into *ink, nullopt when it inks none. kATSUInvalidFontErr
// when a glyph's face cannot be drawn, memFullErr when no scratch mask can
// be had.
OSStatus inkedPixels(const ShapedLine& line, const cairo_matrix_t& frame,
                     std::optional<PixelBounds>* ink);

}  // namespace platform::atsui
