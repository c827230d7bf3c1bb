// A layout's switches that are not controls: transient font matching, the
// highlighting method, and its line cache.
#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeDrawing.h>
#include <ApplicationServices/ATSUnicodeFonts.h>
#include <ApplicationServices/ATSUnicodeObjects.h>
#include <PlatformTestControls.h>

#include "ats/callback_address.h"
#include "atsui/layouts/layout_ranges.h"
#include "atsui/status.h"

using namespace platform::atsui;

namespace {

// Redrawing needs a colour or a callback that is code of the process.
bool isUsableUnhighlightData(const ATSUUnhighlightData* data) {
  if (data == nullptr) return false;
  switch (data->dataType) {
    case kATSUBackgroundColor:
      return true;
    case kATSUBackgroundCallback:
      return platform::ats::isCallable(data->unhighlightData.backgroundUPP);
  }
  return false;
}

}  // namespace

extern "C" {

OSStatus ATSUSetTransientFontMatching(ATSUTextLayout iTextLayout, Boolean iTransientFontMatching) {
  if (OSStatus forced = PlatformForcedStatus("ATSUSetTransientFontMatching")) return forced;
  return changingLayout(iTextLayout, [&](LayoutState& state) -> OSStatus {
    const bool matching = iTransientFontMatching != 0;
    if (state.transientFontMatching == matching) return noErr;
    state.transientFontMatching = matching;
    return noErr;
  });
}

OSStatus ATSUGetTransientFontMatching(ATSUTextLayout iTextLayout, Boolean* oTransientFontMatching) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetTransientFontMatching")) return forced;
  if (oTransientFontMatching == nullptr) return paramErr;
  return readingLayout(iTextLayout, [&](const LayoutState& state) {
    *oTransientFontMatching = state.transientFontMatching;
    return noErr;
  });
}

OSStatus ATSUSetHighlightingMethod(ATSUTextLayout iTextLayout, ATSUHighlightMethod iMethod,
                                   const ATSUUnhighlightData* iUnhighlightData) {
  if (OSStatus forced = PlatformForcedStatus("ATSUSetHighlightingMethod")) return forced;
  if (!isLiveLayout(iTextLayout)) return kATSUInvalidTextLayoutErr;
  if (iMethod != kInvertHighlighting && iMethod != kRedrawHighlighting) return paramErr;
  if (iMethod == kRedrawHighlighting && !isUsableUnhighlightData(iUnhighlightData)) {
    return paramErr;
  }
  return changingMarks(iTextLayout, [&](const LineInputs&, LayoutMarks& marks) {
    marks.highlightMethod = iMethod;
    marks.unhighlightData =
        iMethod == kRedrawHighlighting ? *iUnhighlightData : ATSUUnhighlightData{};
    return OSStatus{noErr};
  });
}

// Nothing kept is no error; lines are kept against the revision, which the
// change moves on, so they are dropped.
OSStatus ATSUClearLayoutCache(ATSUTextLayout iTextLayout, UniCharArrayOffset iLineStart) {
  if (OSStatus forced = PlatformForcedStatus("ATSUClearLayoutCache")) return forced;
  return changingLayout(iTextLayout, [&](LayoutState& state) -> OSStatus {
    if (iLineStart != kATSUFromTextBeginning && !isLineStart(state, iLineStart)) {
      return kATSUInvalidTextRangeErr;
    }
    return noErr;
  });
}

// Layout work is done when asked for; there is nothing to do in the
// background.
OSStatus ATSUIdle(ATSUTextLayout iTextLayout) {
  if (OSStatus forced = PlatformForcedStatus("ATSUIdle")) return forced;
  return okOr(isLiveLayout(iTextLayout), kATSUInvalidTextLayoutErr);
}

}  // extern "C"
