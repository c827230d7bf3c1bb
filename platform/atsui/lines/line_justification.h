// Where a shaped line's glyphs are drawn within the line width: the width
// left over (or missing) spread by the justification factor, then the line
// moved from its start edge by the flush factor of what is still left. The
// start edge is the left for a left-to-right line and the right for a
// right-to-left one. Justification goes into the spaces between words after
// the line's last tab, or between all its glyph clusters there when it has
// no such space. Without a width the glyphs are drawn where they lie.
#pragma once

#include "atsui/lines/line_settings.h"
#include "atsui/lines/line_shaping.h"

namespace platform::atsui {

// lastLine: the line ends the layout's text (for kATSLineLastNoJustification).
void placeInLineWidth(const LineSettings& settings, bool lastLine, ConstUniCharArrayPtr text,
                      ShapedLine* line);

}  // namespace platform::atsui
