// Shaped lines kept per layout, so measuring or drawing an unchanged line
// again does not shape it again. An entry holds while the layout's revision
// and the revisions of the styles of its runs stay what they were.
#pragma once

#include <memory>

#include "atsui/lines/line_shaping.h"

namespace platform::atsui {

// The line [lineStart, lineStart + lineLength) of the layout, shaped.
// kATSUInvalidTextLayoutErr for an unknown layout, kATSUInvalidTextRangeErr
// for a range outside its text, kATSUInvalidStyleErr when one of its styles
// was disposed, or what shaping gives.
OSStatus shapedLine(ATSUTextLayout layout, UniCharArrayOffset lineStart, UniCharCount lineLength,
                    std::shared_ptr<const ShapedLine>* line);

}  // namespace platform::atsui
