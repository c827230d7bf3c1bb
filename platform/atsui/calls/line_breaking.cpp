// Breaking a layout's text into lines at the width of a line.

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSLayoutTypes.h>
#include <ApplicationServices/ATSUnicodeLineBreaks.h>
#include <PlatformTestControls.h>

#include "atsui/layouts/layout_ranges.h"
#include "atsui/layouts/soft_break_recording.h"
#include "atsui/lines/line_fitting.h"
#include "atsui/lines/line_settings.h"
#include "framework/allocation_failures.h"
#include "framework/fixed_point.h"

using namespace platform::atsui;
using platform::toPoints;

namespace {

// The break of the line from *lineStart (kATSUFromTextBeginning resolved
// there) of the viewed layout, and whether it falls inside a word.
OSStatus breakOneLine(const LayoutView& view, UniCharArrayOffset* lineStart,
                      ATSUTextMeasurement width, FoundLineBreak* found) {
  const LineInputs& state = view.state();
  // Written back through the pointer because breakLine passes the same variable to
  // recordLineBreak, which needs a real offset and not the marker.
  if (*lineStart == kATSUFromTextBeginning) *lineStart = state.offset;
  if (!isLineStart(state, *lineStart)) return kATSUInvalidTextRangeErr;
  if (state.runs.empty()) return kATSUNoStyleRunsAssignedErr;
  if (OSStatus status = checkRunStyles(state)) return status;
  // Settings are read for this line start, so lines of one layout can differ in width and options.
  const LineSettings settings = readLineSettings(state, *lineStart);
  // The marker has to be tested before conversion, since it is no length; any other width is fixed
  // point and becomes points.
  const double points = width == kATSUUseLineControlWidth ? settings.width : toPoints(width);
  const LineBreakRequest request{*lineStart, points,
                                 (settings.options & kATSLineBreakToNearestCharacter) != 0};
  return findLineBreak(view, request, found);
}

// Finds one break and, if asked, stores it as a soft break. *lineBreak is written only on success,
// and kATSULineBreakInWord counts as success: the offset is valid and any soft break has been
// recorded.
OSStatus breakLine(ATSUTextLayout layout, UniCharArrayOffset lineStart, ATSUTextMeasurement width,
                   bool useAsSoftBreak, UniCharArrayOffset* lineBreak) {
  LayoutView view;
  if (OSStatus status = viewLayout(layout, &view)) return status;
  FoundLineBreak found{};
  if (OSStatus status = breakOneLine(view, &lineStart, width, &found)) return status;
  // The view was taken earlier and recording goes back to the layout itself, so it can still be
  // refused here. Recording also drops older soft breaks lying strictly between the line's start
  // and its new break.
  if (useAsSoftBreak && !recordLineBreak(layout, lineStart, found.offset)) {
    return kATSUInvalidTextLayoutErr;
  }
  *lineBreak = found.offset;
  return found.inWord ? OSStatus{kATSULineBreakInWord} : OSStatus{noErr};
}

// Line after line across the range, each break recorded; stops at a line
// that holds not even one character. Recording soft breaks leaves the line
// inputs as they were: one view serves all the lines.
OSStatus batchBreakLines(ATSUTextLayout layout, UniCharArrayOffset rangeStart,
                         UniCharCount rangeLength, ATSUTextMeasurement width,
                         ItemCount* breakCount) {
  LayoutView view;
  if (OSStatus status = viewLayout(layout, &view)) return status;
  const LineInputs& state = view.state();
  // The range limits where lines may start, not where they end: for a range 0-6 with breaks found
  // at 4 and 8, the line from 4 is still broken at 8, and both breaks are recorded.
  const std::optional<TextSpan> range = spanInText(state, rangeStart, rangeLength);
  if (!range) return kATSUInvalidTextRangeErr;
  ItemCount count = 0;
  OSStatus result = noErr;
  for (UniCharArrayOffset lineStart = range->start; lineStart < range->end;) {
    FoundLineBreak found{};
    // A failure part-way returns at once: breaks already recorded stay, and *breakCount is not
    // written.
    if (OSStatus status = breakOneLine(view, &lineStart, width, &found)) {
      return status;
    }
    // Without this stop the loop would ask for the same line forever. The lines before it still
    // count and the status is not an error.
    if (found.offset == lineStart) break;
    if (!recordLineBreak(layout, lineStart, found.offset)) return kATSUInvalidTextLayoutErr;
    // A break at the end of the text is not counted, matching recordLineBreak, which does not
    // store one there. Breaks at 4, 8 and 10 in a text ending at 10 give 2.
    if (found.offset < state.end()) ++count;
    // Kept once set: a single line broken inside a word marks the whole batch, even when later
    // lines break between words.
    if (found.inWord) result = kATSULineBreakInWord;
    lineStart = found.offset;
  }
  if (breakCount != nullptr) *breakCount = count;
  return result;
}

}  // namespace

extern "C" {

// The width may be kATSUUseLineControlWidth, which takes the line's own width setting. An output
// is required even when the break is also kept as a soft break.
OSStatus ATSUBreakLine(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineStart,
                       ATSUTextMeasurement iLineWidth, Boolean iUseAsSoftLineBreak,
                       UniCharArrayOffset* oLineBreak) {
  if (OSStatus forced = PlatformForcedStatus("ATSUBreakLine")) return forced;
  if (oLineBreak == nullptr) return paramErr;
  return platform::statusOrMemFull([&] {
    return breakLine(iTextLayout, iLineStart, iLineWidth, iUseAsSoftLineBreak != 0, oLineBreak);
  });
}

// The count may be null here, since the breaks themselves are kept in the layout and can be read
// with ATSUGetSoftLineBreaks.
OSStatus ATSUBatchBreakLines(ATSUTextLayout iTextLayout, UniCharArrayOffset iRangeStart,
                             UniCharCount iRangeLength, ATSUTextMeasurement iLineWidth,
                             ItemCount* oBreakCount) {
  if (OSStatus forced = PlatformForcedStatus("ATSUBatchBreakLines")) return forced;
  return platform::statusOrMemFull([&] {
    return batchBreakLines(iTextLayout, iRangeStart, iRangeLength, iLineWidth, oBreakCount);
  });
}

}  // extern "C"
