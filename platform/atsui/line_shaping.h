// One line of a layout shaped: its style runs cut at bidi level changes,
// each piece shaped by HarfBuzz at its style's font and size, and the glyphs
// placed one after the other in visual order. Points, y up, from the line
// origin. Not yet: fallback fonts, tabs, justification, rotation.
#pragma once

#include <vector>

#include <ApplicationServices/ATSUnicodeTypes.h>

#include "atsui/layout_ranges.h"

namespace platform::atsui {

struct PositionedGlyph {
  GlyphID glyph;
  UniCharArrayOffset offset;  // first character of the glyph's cluster, in the layout's text
  ATSUStyle style;
  double x;  // origin
  double y;
  double advance;
  bool rightToLeft;
};

struct ShapedLine {
  std::vector<PositionedGlyph> glyphs;  // visual order
  double advance = 0;                   // the line's natural width
  double ascent = 0;                    // maxima over the line's runs, positive
  double descent = 0;
};

// The line span of the layout (whose styles the caller found live) shaped.
// kATSUNoStyleRunsAssignedErr without runs; kATSUInvalidFontErr when a
// style's font cannot be used.
OSStatus shapeLine(const LayoutState& state, const TextSpan& line, ShapedLine* shaped);

}  // namespace platform::atsui
