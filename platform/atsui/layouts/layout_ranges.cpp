/*
 * Resolves the sentinels for start and end first, then checks bounds, so callers get plain offsets
 * or a refusal.
 */
#include "atsui/layouts/layout_ranges.h"

namespace platform::atsui {

std::optional<TextSpan> spanInBuffer(UniCharArrayOffset offset, UniCharCount length,
                                     UniCharCount totalLength) {
  if (offset == kATSUFromTextBeginning) offset = 0;
  if (offset > totalLength) return std::nullopt;
  if (length == kATSUToTextEnd) length = totalLength - offset;
  // Comparing with the remainder avoids overflow in offset + length; the check above keeps the
  // subtraction from wrapping. With offset 3 of 10, length 8 exceeds 7 and is refused.
  if (length > totalLength - offset) return std::nullopt;
  return TextSpan{offset, offset + length};
}

std::optional<TextSpan> spanInText(const LineInputs& state, UniCharArrayOffset start,
                                   UniCharCount length) {
  if (start == kATSUFromTextBeginning) start = state.offset;
  if (start < state.offset || start > state.end()) return std::nullopt;
  if (length == kATSUToTextEnd) length = state.end() - start;
  if (length > state.end() - start) return std::nullopt;
  return TextSpan{start, start + length};
}

bool isLineStart(const LineInputs& state, UniCharArrayOffset lineStart) {
  return lineStart == state.offset || (lineStart > state.offset && lineStart < state.end());
}

// For text [0, 10), span [0, 4) does not hold a break at 4, but [4, 10) holds one at 10.
bool holdsBreak(const LineInputs& state, const TextSpan& span, UniCharArrayOffset lineBreak) {
  return lineBreak >= span.start &&
         (lineBreak < span.end || (lineBreak == span.end && span.end == state.end()));
}

}  // namespace platform::atsui
