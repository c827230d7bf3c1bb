// What a layout keeps of its lines between calls, in its own line store:
// shaped lines (and each one as shown, truncated or not), so measuring or
// drawing an unchanged line again does not lay it out again; and what line
// breaking looks up for every line: where the paragraphs end, and the widths
// of the paragraph a line is in; and the bidi levels and script runs of that
// paragraph, which each of its lines takes its directions and scripts from.
// What is kept holds while the
// layout's revision, the catalogue's generation and the revisions of the
// styles of the line's runs stay what they were; lines used least lately go
// first when the store is full.
//
// A store has its own lock: threads working on different layouts share
// nothing that is written.
#pragma once

#include <memory>

#include "atsui/lines/break_opportunities.h"
#include "atsui/lines/line_shaping.h"
#include "atsui/lines/prefix_widths.h"

namespace platform::atsui {

// The line [lineStart, lineStart + lineLength) of the viewed layout, shaped.
// kATSUInvalidTextRangeErr for a range outside its text,
// kATSUInvalidStyleErr when one of its styles was disposed, or what shaping
// gives.
OSStatus shapedLine(const LayoutView& view, UniCharArrayOffset lineStart, UniCharCount lineLength,
                    std::shared_ptr<const ShapedLine>* line);

// How a shaped line is shown (cut to its width, say): *line, the shaped
// line, is replaced or left as it is.
using LineShowing = OSStatus (*)(const LineInputs& state, const TextSpan& span,
                                 std::shared_ptr<const ShapedLine>* line);

// The line as show makes it of the shaped line, kept with it: made once
// while the line is kept. The statuses of shapedLine or show.
OSStatus shownLine(const LayoutView& view, UniCharArrayOffset lineStart, UniCharCount lineLength,
                   LineShowing show, std::shared_ptr<const ShapedLine>* line);

// The hard breaks and tabs of the layout's text.
std::shared_ptr<const TextLandmarks> textLandmarks(const LayoutView& view);

// The prefix widths of the paragraph span shaped as one line, kept for the
// layout's next lines. The statuses of shapedLine.
OSStatus paragraphWidths(const LayoutView& view, const TextSpan& paragraph,
                         std::shared_ptr<const PrefixWidths>* widths);

}  // namespace platform::atsui
