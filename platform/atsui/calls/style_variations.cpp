// A style's font variations: setting, reading and clearing axis values.
#include <algorithm>
#include <optional>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeStyles.h>
#include <PlatformTestControls.h>

#include "atsui/faces/font_axes.h"
#include "atsui/status.h"
#include "atsui/styles/style_store.h"
#include "atsui/styles/style_values.h"
#include "framework/allocation_failures.h"
#include "framework/fixed_point.h"

using namespace platform::atsui;

extern "C" {

// Adds the given axis values to those the style already has; axes not named keep theirs. An axis
// named twice in the arrays ends with its later value, since the pairs are stored in order.
OSStatus ATSUSetVariations(ATSUStyle iStyle, ItemCount iVariationCount,
                           const ATSUFontVariationAxis iAxes[],
                           const ATSUFontVariationValue iValue[]) {
  if (OSStatus forced = PlatformForcedStatus("ATSUSetVariations")) return forced;
  if (!isLiveStyle(iStyle)) return kATSUInvalidStyleErr;
  // A count of zero succeeds before the arrays are looked at, so they may be null then, but the
  // style must still be live.
  if (iVariationCount == 0) return noErr;
  if (iAxes == nullptr || iValue == nullptr) return paramErr;
  return platform::statusOrMemFull([&] {
    return changingStyle(iStyle, [&](StyleState& state) {
      FontVariations variations = state.variations;  // all or nothing
      for (ItemCount index = 0; index < iVariationCount; ++index) {
        variations[iAxes[index]] = iValue[index];
      }
      // The style gets the new map only once every pair is in the copy. If an insertion runs out
      // of memory, the style keeps its old values and the caller gets a status, as the exception
      // stops at statusOrMemFull.
      state.variations = std::move(variations);
      return noErr;
    });
  });
}

OSStatus ATSUGetFontVariationValue(ATSUStyle iStyle, ATSUFontVariationAxis iFontVariationAxis,
                                   ATSUFontVariationValue* oFontVariationValue) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetFontVariationValue")) return forced;
  if (oFontVariationValue == nullptr) return paramErr;
  // Carries the value out of the reading callback, and stays empty when the style has no setting
  // for the axis.
  std::optional<ATSUFontVariationValue> set;
  if (OSStatus status = readingStyle(iStyle, [&](const StyleState& state) {
        if (auto found = state.variations.find(iFontVariationAxis);
            found != state.variations.end()) {
          set = found->second;
        }
        return OSStatus{noErr};
      })) {
    return status;
  }
  if (set) {
    *oFontVariationValue = *set;
    return noErr;
  }
  // Read outside the style's lock: the font's axes come from the catalogue.
  if (const std::optional<FontAndSize> fontAndSize = effectiveFontAndSize(iStyle)) {
    // The default goes to the caller only for an axis the font has; for any other axis the output
    // is left as it was.
    for (const FontAxis& axis : fontAxes(fontAndSize->font)) {
      if (axis.tag == iFontVariationAxis) {
        *oFontVariationValue = platform::toFixed(axis.defaultValue);
      }
    }
  }
  // Returned even when a default was written above, so the status tells a value set on the style
  // from one that is merely the font's default.
  return kATSUNotSetErr;
}

OSStatus ATSUGetAllFontVariations(ATSUStyle iStyle, ItemCount iVariationCount,
                                  ATSUFontVariationAxis oVariationAxes[],
                                  ATSUFontVariationValue oFontVariationValues[],
                                  ItemCount* oActualVariationCount) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetAllFontVariations")) return forced;
  return readingStyle(iStyle, [&](const StyleState& state) {
    listSettings(state.variations, iVariationCount, oVariationAxes, oFontVariationValues,
                 oActualVariationCount);
    return OSStatus{noErr};
  });
}

// Removes the named axes from the style, or every axis for kATSUClearAll. Erasing an axis that
// isn't set does nothing, so unset or repeated tags are no error.
OSStatus ATSUClearFontVariations(ATSUStyle iStyle, ItemCount iAxisCount,
                                 const ATSUFontVariationAxis iAxis[]) {
  if (OSStatus forced = PlatformForcedStatus("ATSUClearFontVariations")) return forced;
  if (!isLiveStyle(iStyle)) return kATSUInvalidStyleErr;
  // Tested before the count is used as one: kATSUClearAll is a marker, and with it the array is
  // neither needed nor read.
  const bool all = iAxisCount == kATSUClearAll;
  if (!all && iAxisCount != 0 && iAxis == nullptr) return paramErr;
  return changingStyle(iStyle, [&](StyleState& state) {
    if (all) {
      state.variations.clear();
    } else {
      for (ItemCount index = 0; index < iAxisCount; ++index) state.variations.erase(iAxis[index]);
    }
    return noErr;
  });
}

}  // extern "C"
