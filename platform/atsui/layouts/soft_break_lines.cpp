#include "atsui/layouts/soft_break_lines.h"

#include <algorithm>
#include <iterator>

namespace platform::atsui {

// Breaks are kept inside the text, but the clamps keep a line inside it
// whatever the text was changed to.
TextSpan lineHolding(const LineInputs& state, const SoftBreaks& softBreaks,
                     UniCharArrayOffset offset) {
  TextSpan line{state.offset, state.end()};
  const auto next = softBreaks.upper_bound(offset);
  if (next != softBreaks.end()) line.end = std::min(line.end, *next);
  if (next != softBreaks.begin()) line.start = std::max(line.start, *std::prev(next));
  line.start = std::min(line.start, line.end);
  return line;
}

}  // namespace platform::atsui
