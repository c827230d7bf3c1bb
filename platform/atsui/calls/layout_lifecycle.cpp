// Layouts as objects: making, copying and disposing them, and their
// reference constant.

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeObjects.h>
#include <PlatformTestControls.h>

#include "atsui/layouts/layout_ranges.h"
#include "atsui/layouts/style_runs.h"
#include "atsui/status.h"
#include "framework/allocation_failures.h"

using namespace platform::atsui;

extern "C" {

OSStatus ATSUCreateTextLayout(ATSUTextLayout* oTextLayout) {
  // Cleared before the forced status and the other checks, so a call that fails early leaves a
  // null handle and not a stale one. The other creating calls here do the same.
  if (oTextLayout != nullptr) *oTextLayout = nullptr;
  if (OSStatus forced = PlatformForcedStatus("ATSUCreateTextLayout")) return forced;
  if (oTextLayout == nullptr) return paramErr;
  return createLayout(LayoutState{}, oTextLayout);
}

OSStatus ATSUCreateTextLayoutWithTextPtr(ConstUniCharArrayPtr iText, UniCharArrayOffset iTextOffset,
                                         UniCharCount iTextLength, UniCharCount iTextTotalLength,
                                         ItemCount iNumberOfRuns, const UniCharCount iRunLengths[],
                                         ATSUStyle iStyles[], ATSUTextLayout* oTextLayout) {
  if (oTextLayout != nullptr) *oTextLayout = nullptr;
  if (OSStatus forced = PlatformForcedStatus("ATSUCreateTextLayoutWithTextPtr")) return forced;
  // A null text pointer is accepted only for a buffer of total length 0.
  if (oTextLayout == nullptr || (iText == nullptr && iTextTotalLength != 0)) return paramErr;
  if (iNumberOfRuns != 0 && (iRunLengths == nullptr || iStyles == nullptr)) return paramErr;
  // Offset and length are resolved against the whole buffer here, and the code below uses only the
  // resulting span, not the raw arguments.
  const std::optional<TextSpan> span = spanInBuffer(iTextOffset, iTextLength, iTextTotalLength);
  if (!span) return kATSUInvalidTextRangeErr;
  return platform::statusOrMemFull([&]() -> OSStatus {
    LayoutState state;
    // Stores the caller's pointer, not the characters, so the buffer must stay valid for as long
    // as the layout is used.
    state.text = iText;
    state.offset = span->start;
    state.length = span->end - span->start;
    state.totalLength = iTextTotalLength;
    // The runs are laid out over the span's bounds, not over the whole buffer. A refusal returns
    // before createLayout, so no layout is made.
    if (OSStatus refused =
            layOutRuns(span->start, span->end, iNumberOfRuns, iRunLengths, iStyles, &state.runs)) {
      return refused;
    }
    return createLayout(std::move(state), oTextLayout);
  });
}

// The copy shares the text buffer and the styles; the reference constant
// stays with the original.
OSStatus ATSUCreateAndCopyTextLayout(ATSUTextLayout iTextLayout, ATSUTextLayout* oTextLayout) {
  if (oTextLayout != nullptr) *oTextLayout = nullptr;
  if (OSStatus forced = PlatformForcedStatus("ATSUCreateAndCopyTextLayout")) return forced;
  if (oTextLayout == nullptr) return paramErr;
  return platform::statusOrMemFull([&]() -> OSStatus {
    // The snapshot is a state of its own, so resetting the reference constant below does not touch
    // the original.
    std::optional<LayoutState> source = snapshotLayout(iTextLayout);
    if (!source) return kATSUInvalidTextLayoutErr;
    source->refCon = 0;
    return createLayout(std::move(*source), oTextLayout);
  });
}

OSStatus ATSUDisposeTextLayout(ATSUTextLayout iTextLayout) {
  if (OSStatus forced = PlatformForcedStatus("ATSUDisposeTextLayout")) return forced;
  // A handle that disposeLayout does not accept is reported as kATSUInvalidTextLayoutErr.
  return okOr(disposeLayout(iTextLayout), kATSUInvalidTextLayoutErr);
}

OSStatus ATSUSetTextLayoutRefCon(ATSUTextLayout iTextLayout, URefCon iRefCon) {
  if (OSStatus forced = PlatformForcedStatus("ATSUSetTextLayoutRefCon")) return forced;
  // The callback gets the line inputs as const and may change only the marks, so setting the
  // constant cannot alter text, runs or controls.
  return changingMarks(iTextLayout, [&](const LineInputs&, LayoutMarks& marks) {
    marks.refCon = iRefCon;
    return OSStatus{noErr};
  });
}

// A layout whose reference constant was never set answers 0.
OSStatus ATSUGetTextLayoutRefCon(ATSUTextLayout iTextLayout, URefCon* oRefCon) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetTextLayoutRefCon")) return forced;
  if (oRefCon == nullptr) return paramErr;
  // *oRefCon is written only inside the callback, which needs a readable layout; the status comes
  // from readingLayout.
  return readingLayout(iTextLayout, [&](const LayoutState& state) {
    *oRefCon = state.refCon;
    return noErr;
  });
}

}  // extern "C"
