// A style's font features: setting, reading and clearing them.
#include <algorithm>
#include <iterator>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeStyles.h>
#include <PlatformTestControls.h>

#include "atsui/status.h"
#include "atsui/styles/feature_registry.h"
#include "atsui/styles/style_store.h"
#include "framework/allocation_failures.h"

using namespace platform::atsui;

extern "C" {

// Adds to the features already set and does not replace the set as a whole. Pairs are matched by
// index across the two arrays, so both need iFeatureCount entries.
OSStatus ATSUSetFontFeatures(ATSUStyle iStyle, ItemCount iFeatureCount,
                             const ATSUFontFeatureType iType[],
                             const ATSUFontFeatureSelector iSelector[]) {
  if (OSStatus forced = PlatformForcedStatus("ATSUSetFontFeatures")) return forced;
  if (!isLiveStyle(iStyle)) return kATSUInvalidStyleErr;
  if (iFeatureCount == 0) return noErr;
  if (iType == nullptr || iSelector == nullptr) return paramErr;
  return platform::statusOrMemFull([&] {
    return changingStyle(iStyle, [&](StyleState& state) {
      FontFeatures features = state.features;  // all or nothing
      for (ItemCount index = 0; index < iFeatureCount; ++index) {
        // Applied in the order given, each pair to the copy as the earlier ones left it, so order
        // can matter when pairs touch the same type.
        setFontFeature(features, {iType[index], iSelector[index]});
      }
      // Only a move is left at this point; if an allocation fails in the loop, the copy is lost
      // and the style keeps its old features.
      state.features = std::move(features);
      return noErr;
    });
  });
}

// An index past the set features is a bad argument; the outputs stay as
// they were.
OSStatus ATSUGetFontFeature(ATSUStyle iStyle, ItemCount iFeatureIndex,
                            ATSUFontFeatureType* oFeatureType,
                            ATSUFontFeatureSelector* oFeatureSelector) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetFontFeature")) return forced;
  return readingStyle(iStyle, [&](const StyleState& state) {
    // The index is a position among the features now set, not a lasting name: with 3 features, 0
    // to 2 are valid and 3 is refused, and removing one shifts those after it. To clear every
    // feature one at a time, a caller would read index 0 again and again.
    if (iFeatureIndex >= state.features.size()) return OSStatus{paramErr};
    const FontFeature& feature = *std::next(state.features.begin(), iFeatureIndex);
    // Either output may be null when the caller wants only the other half of the pair.
    if (oFeatureType != nullptr) *oFeatureType = feature.first;
    if (oFeatureSelector != nullptr) *oFeatureSelector = feature.second;
    return OSStatus{noErr};
  });
}

// The whole list in one call, where ATSUGetFontFeature gives one entry by index. Type and selector
// land in parallel arrays; listSettings applies the maximum and reports the actual count.
OSStatus ATSUGetAllFontFeatures(ATSUStyle iStyle, ItemCount iMaximumFeatureCount,
                                ATSUFontFeatureType oFeatureType[],
                                ATSUFontFeatureSelector oFeatureSelector[],
                                ItemCount* oActualFeatureCount) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetAllFontFeatures")) return forced;
  return readingStyle(iStyle, [&](const StyleState& state) {
    listSettings(state.features, iMaximumFeatureCount, oFeatureType, oFeatureSelector,
                 oActualFeatureCount);
    return OSStatus{noErr};
  });
}

// Clearing a feature that is not set is not an error.
OSStatus ATSUClearFontFeatures(ATSUStyle iStyle, ItemCount iFeatureCount,
                               const ATSUFontFeatureType iType[],
                               const ATSUFontFeatureSelector iSelector[]) {
  if (OSStatus forced = PlatformForcedStatus("ATSUClearFontFeatures")) return forced;
  if (!isLiveStyle(iStyle)) return kATSUInvalidStyleErr;
  // The marker is recognised before the pointer check, because clearing everything needs no
  // arrays; a count of 0 needs none either and changes nothing.
  const bool all = iFeatureCount == kATSUClearAll;
  if (!all && iFeatureCount != 0 && (iType == nullptr || iSelector == nullptr)) return paramErr;
  return changingStyle(iStyle, [&](StyleState& state) {
    if (all) {
      state.features.clear();
    } else {
      for (ItemCount index = 0; index < iFeatureCount; ++index) {
        // Type and selector have to match together: clearing type 1 with selector 2 leaves type 1
        // with selector 4 in place.
        state.features.erase({iType[index], iSelector[index]});
      }
    }
    return noErr;
  });
}

}  // extern "C"
