// Where a shaped line's glyphs are drawn within the line width: the width
// left over (or missing) spread by the justification factor, then the line
// moved from its start edge by the flush factor of what is still left. The
// start edge is the left for a left-to-right line and the right for a
// right-to-left one. Justification goes into the spaces between words after
// the line's last tab, or between all its glyph clusters there when it has
// no such space. Without a width the glyphs are drawn where they lie. The
// whitespace at the line's logical end hangs: the line is placed by its width
// without it, and it reaches past the end edge (for a right-to-left line,
// past the left).
#pragma once

#include "atsui/lines/line_settings.h"
#include "atsui/lines/line_shaping.h"

namespace platform::atsui {

// lastLine: the line ends the layout's text (for kATSLineLastNoJustification);
// hangingFrom: where the line's trailing whitespace starts in the text.
void placeInLineWidth(const LineSettings& settings, bool lastLine, ConstUniCharArrayPtr text,
                      UniCharArrayOffset hangingFrom, ShapedLine* line);

}  // namespace platform::atsui
