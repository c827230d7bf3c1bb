// Offsets and ranges that layout calls take, resolved against the layout's
// text; kATSUFromTextBeginning and kATSUToTextEnd stand for its ends.
#pragma once

#include <optional>

#include "atsui/layouts/layout_store.h"

namespace platform::atsui {

struct TextSpan {
  UniCharArrayOffset start;
  UniCharArrayOffset end;
};

// The range of a text buffer a layout is to cover, or nullopt when it does
// not lie inside the buffer.
std::optional<TextSpan> spanInBuffer(UniCharArrayOffset offset, UniCharCount length,
                                     UniCharCount totalLength);

// [start, start + length) of the layout's text, or nullopt when it leaves it.
std::optional<TextSpan> spanInText(const LineInputs& state, UniCharArrayOffset start,
                                   UniCharCount length);

// Where a line may start: inside the text (at its start when it is empty).
bool isLineStart(const LineInputs& state, UniCharArrayOffset lineStart);

// Whether a soft break (the first offset of a line) lies in span; a span
// that reaches the end of the text holds a break there.
bool holdsBreak(const LineInputs& state, const TextSpan& span, UniCharArrayOffset lineBreak);

}  // namespace platform::atsui
