// Which pixels a line's glyphs and marks ink when drawn in a given frame,
// found without drawing: from each glyph's outline as cairo loads it for
// the drawing, placed where cairo puts its glyph image, and from the boxes of
// the strokes and shadows the drawing makes. The work follows the glyphs,
// not the pixels they cover.
#pragma once

#include <optional>

#include <cairo.h>

#include "atsui/lines/shaped_line.h"

namespace platform::atsui {

// Whole pixels, right and bottom exclusive.
struct PixelBounds {
  long left;
  long top;
  long right;
  long bottom;
};

// The pixels the line drawn through frame (line frame to pixel space, y
// down) inks, into *ink; nullopt when it inks none. Every inked pixel lies
// within; a side is at most one pixel beyond the ink, where an outline's
// extreme reaches a pixel by less than the anti-aliasing gives a level to
// (or a blurred shadow's faintest edge rounds to nothing).
// kATSUInvalidStyleErr when a style has gone, kATSUInvalidFontErr when a
// glyph's face cannot be drawn, memFullErr when cairo has no memory.
OSStatus inkedPixels(const ShapedLine& line, const cairo_matrix_t& frame,
                     std::optional<PixelBounds>* ink);

}  // namespace platform::atsui
