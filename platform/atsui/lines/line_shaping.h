// One line of a layout shaped: its style runs (those that differ only in what
// is drawn taken as one, so clusters stay whole) cut at bidi level changes
// (and, with transient font matching, where a fallback face takes over),
// each piece shaped by HarfBuzz at its face and size, the glyphs placed one
// after the other in visual order with tabs advanced to their stops, then
// placed in the line's width.
//
// A line with a vertical run is a vertical line (see shaped_line.h). Its
// upright glyphs were shaped top to bottom, with the font's vertical
// forms and metrics; the others lie on their side, centred on the line.
#pragma once

#include <vector>

#include <ApplicationServices/ATSUnicodeTypes.h>

#include "atsui/layouts/layout_ranges.h"
#include "atsui/lines/bidi_runs.h"
#include "atsui/lines/script_runs.h"
#include "atsui/lines/shaped_line.h"
#include "atsui/lines/shaping_memo.h"

namespace platform::atsui {

// What line breaking measures of a glyph: where its cluster starts, how far
// it advances, and the size of its run.
struct GlyphWidth {
  UniCharArrayOffset offset;
  double advance;
  double size;
};

// What was found once of the paragraph a line is in: its bidi levels and
// its script runs (either may be missing).
struct ParagraphAnalysis {
  const ParagraphBidi* bidi = nullptr;
  const ParagraphScripts* scripts = nullptr;
};

// The line span of the layout (whose styles the caller found live) shaped.
// kATSUNoStyleRunsAssignedErr without runs; kATSUInvalidFontErr when a
// style's font cannot be used.
// With a memo, pieces are cut out of what it keeps where that is safe, and
// what is shaped anew is kept there. With the levels of the line's paragraph
// (when they hold the line, in its direction) its directional runs are
// taken from them, and with the paragraph's script runs its own; else the
// line is analysed on its own.
OSStatus shapeLine(const LineInputs& state, const TextSpan& line, ShapedLine* shaped,
                   ShapingMemo* memo = nullptr, const ParagraphAnalysis& paragraph = {});

// The widths of the glyphs shapeLine gives the span, in visual order, and
// nothing else of them: what line breaking estimates from a paragraph. Tab
// stops are not applied. The statuses of shapeLine.
OSStatus shapeWidths(const LineInputs& state, const TextSpan& line, std::vector<GlyphWidth>* widths,
                     ShapingMemo* memo = nullptr, const ParagraphAnalysis& paragraph = {});

}  // namespace platform::atsui
