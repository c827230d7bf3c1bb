// Tab characters in a shaped line: each tab glyph's advance is set so that
// the text after it meets the next stop past the pen. Left: the text starts
// at the stop; centre: the text up to the next tab or the line's end is
// centred on it; right: that text ends at it; decimal: its first decimal
// character starts at the stop (a right tab when it has none). Past the last
// stop, or without stops, there is a left stop every 72 points. Text too wide
// for a centre, right or decimal stop starts at the pen. Stops are measured
// from the line's origin along the glyphs' visual order.
#pragma once

#include <vector>

#include "atsui/lines/line_shaping.h"

namespace platform::atsui {

// glyphs' natural positions and the line's advance follow the new advances.
void applyTabStops(const std::vector<ATSUTab>& stops, ConstUniCharArrayPtr text,
                   UniChar decimalCharacter, ShapedLine* line);

}  // namespace platform::atsui
