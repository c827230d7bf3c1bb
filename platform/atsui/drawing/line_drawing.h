// Everything a line draws, in the line frame: the drop shadows of its
// shadowed runs, then the glyphs filled in their styles' colours, with their
// underlines and strike-throughs over them.
#pragma once

#include <cairo.h>

#include "atsui/lines/line_shaping.h"

namespace platform::atsui {

// The caller keeps the context's state (the source changes).
// kATSUInvalidStyleErr when a style has gone, kATSUInvalidFontErr when a
// face cannot be drawn, kATSULowLevelErr when cairo fails.
OSStatus drawLineMarks(cairo_t* cairo, const ShapedLine& line);

}  // namespace platform::atsui
