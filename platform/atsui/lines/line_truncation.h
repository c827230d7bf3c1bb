// Lines longer than their width with a truncation control: the line as
// measured and drawn, with text taken out at its start, middle or end and an
// ellipsis in its place (U+2026 from the face of the text beside the cut,
// three periods when that face has none). The removed characters keep their
// glyph records, as deleted glyphs without advance. Line breaking measures
// the whole line, so the fitter uses the lines of line_cache.h directly.
#pragma once

#include <memory>

#include "atsui/lines/line_cache.h"

namespace platform::atsui {

// The line of shapedLine, truncated when its controls ask for it and it is
// wider than the line width: cut once while the line is kept. Statuses of
// shapedLine.
OSStatus truncatedLine(const LayoutView& view, UniCharArrayOffset lineStart,
                       UniCharCount lineLength, std::shared_ptr<const ShapedLine>* line);

}  // namespace platform::atsui
