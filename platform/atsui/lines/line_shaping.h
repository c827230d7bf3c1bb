// One line of a layout shaped: its style runs (those that differ only in what
// is drawn taken as one, so clusters stay whole) cut at bidi level changes
// (and, with transient font matching, where a fallback face takes over),
// each piece shaped by HarfBuzz at its face and size, the glyphs placed one
// after the other in visual order with tabs advanced to their stops, then
// placed in the line's width. Points, y up, from the line origin.
#pragma once

#include <vector>

#include <ApplicationServices/ATSUnicodeTypes.h>

#include "atsui/layouts/layout_ranges.h"
#include "atsui/lines/shaping_memo.h"
#include "atsui/styles/glyph_matrix.h"

namespace platform::atsui {

struct PositionedGlyph {
  GlyphID glyph;
  UniCharArrayOffset offset;  // first character of the glyph's cluster, in the layout's text
  ATSUStyle style;            // drawn in: the style of its cluster's first character
  ATSUFontID font;            // the face the glyph comes from: the style's, or a fallback
  double size;                // points
  bool syntheticBold;         // the face lacks the weight or slant asked for
  bool syntheticItalic;
  GlyphMatrix matrix;  // the style's glyph transform, with any synthetic width
  double x;            // origin in the natural (unjustified, unflushed) line
  double y;            // up: shifts and offsets across the line
  double advance;
  bool rightToLeft;
  double drawnX;  // origin as drawn: justification and flush applied
};

struct ShapedLine {
  std::vector<PositionedGlyph> glyphs;  // visual order
  double advance = 0;                   // the line's natural width, tabs included
  double ascent = 0;                    // maxima over the line's runs, positive
  double descent = 0;
  // How the line is drawn: rotated about its origin (degrees,
  // counter-clockwise), and as tall as forced by the line or layout controls
  // or else its natural ascent and descent.
  double rotation = 0;
  double lineAscent = 0;
  double lineDescent = 0;
};

// The line span of the layout (whose styles the caller found live) shaped.
// kATSUNoStyleRunsAssignedErr without runs; kATSUInvalidFontErr when a
// style's font cannot be used.
// With a memo, pieces are cut out of what it keeps where that is safe, and
// what is shaped anew is kept there.
OSStatus shapeLine(const LineInputs& state, const TextSpan& line, ShapedLine* shaped,
                   ShapingMemo* memo = nullptr);

}  // namespace platform::atsui
