// One line of a layout shaped: its style runs (those that differ only in what
// is drawn taken as one, so clusters stay whole) cut at bidi level changes
// (and, with transient font matching, where a fallback face takes over),
// each piece shaped by HarfBuzz at its face and size, the glyphs placed one
// after the other in visual order with tabs advanced to their stops, then
// placed in the line's width. Points, y up, from the line origin.
//
// A line with a vertical run is a vertical line: it runs down from its
// origin, x along it and y across it (up in the line is right on the page).
// Its upright glyphs were shaped top to bottom, with the font's vertical
// forms and metrics; the others lie on their side, centred on the line.
#pragma once

#include <vector>

#include <ApplicationServices/ATSUnicodeTypes.h>

#include "atsui/faces/face_coordinates.h"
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
  double x;            // place in the natural (unjustified, unflushed) line
  double y;            // up: shifts and offsets across the line
  double advance;
  bool rightToLeft;
  // In a vertical line, turned to stand upright on the page. Its place is
  // on the line's centre, at the top of its cell; the glyph's own origin
  // lies this far along and across (left of the centre, so negative) from it.
  bool upright;
  double originAlong;
  double originAcross;
  double drawnX;                // place as drawn: justification and flush applied
  FaceCoordinates coordinates;  // of the face, on its variation axes
};

struct ShapedLine {
  std::vector<PositionedGlyph> glyphs;  // visual order
  double advance = 0;                   // the line's natural width, tabs included
  double ascent = 0;                    // maxima over the line's runs, positive;
                                        // a vertical line's to its right and left
  double descent = 0;
  bool vertical = false;
  // How the line is drawn: its frame rotated about its origin (degrees,
  // counter-clockwise: the line's rotation, a quarter turn less for a
  // vertical line), and as tall as forced by the line or layout controls or
  // else its natural ascent and descent.
  double rotation = 0;
  double lineAscent = 0;
  double lineDescent = 0;
};

// What line breaking measures of a glyph: where its cluster starts, how far
// it advances, and the size of its run.
struct GlyphWidth {
  UniCharArrayOffset offset;
  double advance;
  double size;
};

// The line span of the layout (whose styles the caller found live) shaped.
// kATSUNoStyleRunsAssignedErr without runs; kATSUInvalidFontErr when a
// style's font cannot be used.
// With a memo, pieces are cut out of what it keeps where that is safe, and
// what is shaped anew is kept there.
OSStatus shapeLine(const LineInputs& state, const TextSpan& line, ShapedLine* shaped,
                   ShapingMemo* memo = nullptr);

// The widths of the glyphs shapeLine gives the span, in visual order, and
// nothing else of them: what line breaking estimates from a paragraph. Tab
// stops are not applied. The statuses of shapeLine.
OSStatus shapeWidths(const LineInputs& state, const TextSpan& line, std::vector<GlyphWidth>* widths,
                     ShapingMemo* memo = nullptr);

}  // namespace platform::atsui
