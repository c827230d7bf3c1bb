// Styles as objects: making, copying, disposing and clearing them, and their
// reference constant.
#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeStyles.h>
#include <PlatformTestControls.h>

#include "atsui/status.h"
#include "atsui/styles/fallback_styles.h"
#include "atsui/styles/style_store.h"
#include "framework/allocation_failures.h"

using namespace platform::atsui;

extern "C" {

OSStatus ATSUCreateStyle(ATSUStyle* oStyle) {
  // Cleared ahead of every return, so a caller that ignores the status finds null and not an old
  // reference.
  if (oStyle != nullptr) *oStyle = nullptr;
  if (OSStatus forced = PlatformForcedStatus("ATSUCreateStyle")) return forced;
  if (oStyle == nullptr) return paramErr;
  // The empty state has no attributes, features or variations, which is what ATSUStyleIsEmpty
  // calls clear.
  return createStyle({}, oStyle);
}

// iStyle is passed by value, so clearing *oStyle first does no harm even when the caller uses one
// variable for source and result.
OSStatus ATSUCreateAndCopyStyle(ATSUStyle iStyle, ATSUStyle* oStyle) {
  if (oStyle != nullptr) *oStyle = nullptr;
  if (OSStatus forced = PlatformForcedStatus("ATSUCreateAndCopyStyle")) return forced;
  if (oStyle == nullptr) return paramErr;
  return platform::statusOrMemFull([&] {
    // The source is read into a state of its own, which then moves into the new style; later
    // changes to either style do not reach the other.
    std::optional<StyleState> source = snapshotStyle(iStyle);
    if (!source) return OSStatus{kATSUInvalidStyleErr};
    return createStyle(std::move(*source), oStyle);
  });
}

OSStatus ATSUDisposeStyle(ATSUStyle iStyle) {
  if (OSStatus forced = PlatformForcedStatus("ATSUDisposeStyle")) return forced;
  // Goes first because it also tells whether the style was live: a second dispose stops here with
  // an error and does not reach the fallback styles.
  if (!disposeStyle(iStyle)) return kATSUInvalidStyleErr;
  // The style is already gone, so iStyle serves here only to say whose fallback styles to drop.
  disposeFallbackStylesOf(iStyle);
  return noErr;
}

// The style stays live under the same reference, so runs that use it remain valid. The reference
// constant is not cleared.
OSStatus ATSUClearStyle(ATSUStyle iStyle) {
  if (OSStatus forced = PlatformForcedStatus("ATSUClearStyle")) return forced;
  return changingStyle(iStyle, [](StyleState& state) {
    state.attributes.clear();
    state.features.clear();
    state.variations.clear();
    return OSStatus{noErr};
  });
}

// Looks at the same three groups that ATSUClearStyle empties; a style with only a reference
// constant is therefore still empty.
OSStatus ATSUStyleIsEmpty(ATSUStyle iStyle, Boolean* oIsClear) {
  if (OSStatus forced = PlatformForcedStatus("ATSUStyleIsEmpty")) return forced;
  if (oIsClear == nullptr) return paramErr;
  return readingStyle(iStyle, [&](const StyleState& state) {
    *oIsClear = state.attributes.empty() && state.features.empty() && state.variations.empty();
    return noErr;
  });
}

OSStatus ATSUSetStyleRefCon(ATSUStyle iStyle, URefCon iRefCon) {
  if (OSStatus forced = PlatformForcedStatus("ATSUSetStyleRefCon")) return forced;
  return setStyleRefCon(iStyle, iRefCon);
}

// As the published header has it, a style whose reference constant was never
// set answers paramErr (and 0).
OSStatus ATSUGetStyleRefCon(ATSUStyle iStyle, URefCon* oRefCon) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetStyleRefCon")) return forced;
  if (oRefCon == nullptr) return paramErr;
  return readingStyle(iStyle, [&](const StyleState& state) {
    *oRefCon = state.refCon;
    // The flag separates a constant set to 0, which answers noErr, from one never set; the value
    // alone would look the same.
    return okOr(state.refConSet, paramErr);
  });
}

}  // extern "C"
