// Shaped lines kept per layout, so measuring or drawing an unchanged line
// again does not shape it again; and what line breaking looks up for every
// line of a layout: where its paragraphs end, and the widths of the
// paragraph it is in. An entry holds while the layout's revision and the
// revisions of the styles of its runs stay what they were.
//
// Each layout's entry has its own lock: threads working on different
// layouts share no lock but the brief, shared one that finds the entry.
#pragma once

#include <memory>

#include "atsui/lines/break_opportunities.h"
#include "atsui/lines/line_shaping.h"
#include "atsui/lines/prefix_widths.h"

namespace platform::atsui {

// The line [lineStart, lineStart + lineLength) of the layout, shaped from the
// line inputs the caller took of it (once, for the whole published call).
// kATSUInvalidTextRangeErr for a range outside its text,
// kATSUInvalidStyleErr when one of its styles was disposed, or what shaping
// gives.
OSStatus shapedLine(ATSUTextLayout layout, const LineInputs& state, UniCharArrayOffset lineStart,
                    UniCharCount lineLength, std::shared_ptr<const ShapedLine>* line);

// The same for a call that needs the layout for this line alone: takes its
// line inputs first (kATSUInvalidTextLayoutErr for an unknown layout).
OSStatus shapedLine(ATSUTextLayout layout, UniCharArrayOffset lineStart, UniCharCount lineLength,
                    std::shared_ptr<const ShapedLine>* line);

// The hard breaks and tabs of the layout's text.
std::shared_ptr<const TextLandmarks> textLandmarks(ATSUTextLayout layout, const LineInputs& state);

// The prefix widths of the paragraph span shaped as one line, kept for the
// layout's next lines. The statuses of shapedLine.
OSStatus paragraphWidths(ATSUTextLayout layout, const LineInputs& state, const TextSpan& paragraph,
                         std::shared_ptr<const PrefixWidths>* widths);

}  // namespace platform::atsui
