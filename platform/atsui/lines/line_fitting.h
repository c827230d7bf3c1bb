// Finding how much of a paragraph fits on one line: the last break
// opportunity (or character, when no word fits) whose line, shaped as it
// will be drawn, is no wider than the width. Trailing whitespace hangs past
// the width.
#pragma once

#include "atsui/layouts/layout_store.h"

namespace platform::atsui {

struct LineBreakRequest {
  UniCharArrayOffset lineStart;
  double width;       // points
  bool atCharacters;  // any character boundary is a break opportunity
};

struct FoundLineBreak {
  UniCharArrayOffset offset;  // the next line's start; lineStart when nothing fits
  bool inWord;                // not at a line break opportunity
};

// view: of a layout with style runs whose styles are live, and a line start
// inside its text. Statuses of shaping.
OSStatus findLineBreak(const LayoutView& view, const LineBreakRequest& request,
                       FoundLineBreak* found);

}  // namespace platform::atsui
