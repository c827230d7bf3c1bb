// The lines a layout's soft breaks cut its text into.
#pragma once

#include "atsui/layouts/layout_ranges.h"

namespace platform::atsui {

// The line holding offset (an offset of the text): from the last soft break
// at or before it, or the text's start, to the next break after it, or the
// text's end. The whole text when there are no breaks.
TextSpan lineHolding(const LineInputs& state, const SoftBreaks& softBreaks,
                     UniCharArrayOffset offset);

}  // namespace platform::atsui
