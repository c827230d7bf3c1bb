// The soft line breaks a layout keeps: each the first offset of a line.
// Changing them leaves the shaped lines cached: a line is cached by its own
// range, and where the soft breaks are does not change how a range shapes.

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeLineBreaks.h>
#include <PlatformTestControls.h>

#include "atsui/layouts/layout_ranges.h"
#include "atsui/layouts/soft_break_recording.h"
#include "atsui/status.h"
#include "framework/allocation_failures.h"

namespace platform::atsui {

bool recordLineBreak(ATSUTextLayout layout, UniCharArrayOffset lineStart,
                     UniCharArrayOffset lineBreak) {
  const OSStatus status = changingMarks(layout, [&](const LineInputs& state, LayoutMarks& marks) {
    auto dropped = marks.softBreaks.upper_bound(lineStart);
    while (dropped != marks.softBreaks.end() && *dropped < lineBreak) {
      dropped = marks.softBreaks.erase(dropped);
    }
    if (lineBreak > lineStart && lineBreak > state.offset && lineBreak < state.end()) {
      marks.softBreaks.insert(lineBreak);
    }
    return noErr;
  });
  return status == noErr;
}

}  // namespace platform::atsui

using namespace platform::atsui;

extern "C" {

// A line can start anywhere after the first character, up to the end.
OSStatus ATSUSetSoftLineBreak(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineBreak) {
  if (OSStatus forced = PlatformForcedStatus("ATSUSetSoftLineBreak")) return forced;
  return platform::statusOrMemFull([&]() -> OSStatus {
    return changingMarks(iTextLayout, [&](const LineInputs& state, LayoutMarks& marks) -> OSStatus {
      if (iLineBreak <= state.offset || iLineBreak > state.end()) return kATSUInvalidTextRangeErr;
      marks.softBreaks.insert(iLineBreak);
      return OSStatus{noErr};
    });
  });
}

// Two-call pattern: with no array (or no room) only the count is given.
OSStatus ATSUGetSoftLineBreaks(ATSUTextLayout iTextLayout, UniCharArrayOffset iRangeStart,
                               UniCharCount iRangeLength, ItemCount iMaximumBreaks,
                               UniCharArrayOffset oBreaks[], ItemCount* oBreakCount) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetSoftLineBreaks")) return forced;
  if (oBreakCount == nullptr) return paramErr;
  return readingLayout(iTextLayout, [&](const LayoutState& state) -> OSStatus {
    const std::optional<TextSpan> span = spanInText(state, iRangeStart, iRangeLength);
    if (!span) return kATSUInvalidTextRangeErr;
    ItemCount count = 0;
    for (UniCharArrayOffset lineBreak : state.softBreaks) {
      if (!holdsBreak(state, *span, lineBreak)) continue;
      if (oBreaks != nullptr && count < iMaximumBreaks) oBreaks[count] = lineBreak;
      ++count;
    }
    *oBreakCount = count;
    return noErr;
  });
}

OSStatus ATSUClearSoftLineBreaks(ATSUTextLayout iTextLayout, UniCharArrayOffset iRangeStart,
                                 UniCharCount iRangeLength) {
  if (OSStatus forced = PlatformForcedStatus("ATSUClearSoftLineBreaks")) return forced;
  return changingMarks(iTextLayout, [&](const LineInputs& state, LayoutMarks& marks) -> OSStatus {
    const std::optional<TextSpan> span = spanInText(state, iRangeStart, iRangeLength);
    if (!span) return kATSUInvalidTextRangeErr;
    for (auto lineBreak = marks.softBreaks.begin(); lineBreak != marks.softBreaks.end();) {
      lineBreak = holdsBreak(state, *span, *lineBreak) ? marks.softBreaks.erase(lineBreak)
                                                       : std::next(lineBreak);
    }
    return noErr;
  });
}

}  // extern "C"
