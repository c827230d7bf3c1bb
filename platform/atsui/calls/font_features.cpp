// The feature types and selectors a font offers, and the names of each.
#include <algorithm>
#include <functional>
#include <vector>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeFonts.h>
#include <PlatformTestControls.h>

#include "atsui/faces/font_lookup.h"
#include "atsui/faces/offered_features.h"
#include "framework/allocation_failures.h"

using namespace platform::atsui;

namespace {

// Runs answer on the font's offered types; kATSUInvalidFontErr for a font
// ATSUI cannot use.
OSStatus withOfferedFeatures(
    const char* operation, ATSUFontID font,
    const std::function<OSStatus(const std::vector<OfferedFeatureType>&)>& answer) {
  // A forced status comes before the font is looked at. The feature list is built inside
  // statusOrMemFull because building it can allocate, and it lives only until answer returns.
  if (OSStatus forced = PlatformForcedStatus(operation)) return forced;
  if (!isUsableFont(font)) return kATSUInvalidFontErr;
  return platform::statusOrMemFull([&] { return answer(offeredFeatures(font)); });
}

// The pointer leads into types, so it must not be kept beyond the answer callback that was given
// the list.
const OfferedFeatureType* findType(const std::vector<OfferedFeatureType>& types,
                                   ATSUFontFeatureType type) {
  const auto found =
      std::find_if(types.begin(), types.end(),
                   [&](const OfferedFeatureType& offered) { return offered.type == type; });
  return found == types.end() ? nullptr : &*found;
}

}  // namespace

extern "C" {

OSStatus ATSUCountFontFeatureTypes(ATSUFontID iFont, ItemCount* oTypeCount) {
  // The required pointer is checked before anything else, so a null one gives paramErr even when
  // the font is invalid too.
  if (oTypeCount == nullptr) return paramErr;
  return withOfferedFeatures("ATSUCountFontFeatureTypes", iFont, [&](const auto& types) {
    *oTypeCount = types.size();
    return OSStatus{noErr};
  });
}

// A type the font does not offer has no selectors.
OSStatus ATSUCountFontFeatureSelectors(ATSUFontID iFont, ATSUFontFeatureType iType,
                                       ItemCount* oSelectorCount) {
  if (oSelectorCount == nullptr) return paramErr;
  return withOfferedFeatures("ATSUCountFontFeatureSelectors", iFont, [&](const auto& types) {
    // The missing type gives a count of 0 with noErr, unlike in ATSUGetFontFeatureNameCode, where
    // it is an error.
    const OfferedFeatureType* type = findType(types, iType);
    *oSelectorCount = type != nullptr ? type->selectors.size() : 0;
    return OSStatus{noErr};
  });
}

// Both outputs are optional. A caller can pass no array to learn the count, then call again with
// room for that many.
OSStatus ATSUGetFontFeatureTypes(ATSUFontID iFont, ItemCount iMaximumTypes,
                                 ATSUFontFeatureType oTypes[], ItemCount* oActualTypeCount) {
  return withOfferedFeatures("ATSUGetFontFeatureTypes", iFont, [&](const auto& types) {
    if (oTypes != nullptr) {
      // Bounded by the list and by the caller's room: with 5 types and room for 3, three are
      // written and the count below still says 5.
      for (ItemCount index = 0; index < types.size() && index < iMaximumTypes; ++index) {
        oTypes[index] = types[index].type;
      }
    }
    if (oActualTypeCount != nullptr) *oActualTypeCount = types.size();
    return OSStatus{noErr};
  });
}

// Selectors and their defaults are filled in parallel, so the same index in both arrays speaks of
// the same selector. Each output may be null independently of the others.
OSStatus ATSUGetFontFeatureSelectors(ATSUFontID iFont, ATSUFontFeatureType iType,
                                     ItemCount iMaximumSelectors,
                                     ATSUFontFeatureSelector oSelectors[],
                                     Boolean oSelectorIsOnByDefault[],
                                     ItemCount* oActualSelectorCount,
                                     Boolean* oIsMutuallyExclusive) {
  return withOfferedFeatures("ATSUGetFontFeatureSelectors", iFont, [&](const auto& types) {
    const OfferedFeatureType* type = findType(types, iType);
    // A named empty list lets the conditional below bind to an existing vector in both cases. With
    // a temporary in its place, the offered selectors would be copied.
    const std::vector<OfferedSelector> none;
    const std::vector<OfferedSelector>& selectors = type != nullptr ? type->selectors : none;
    // A type that is not offered runs this loop zero times, then reports a count of 0 and not
    // exclusive, with noErr.
    for (ItemCount index = 0; index < selectors.size() && index < iMaximumSelectors; ++index) {
      if (oSelectors != nullptr) oSelectors[index] = selectors[index].selector;
      if (oSelectorIsOnByDefault != nullptr) {
        oSelectorIsOnByDefault[index] = selectors[index].onByDefault;
      }
    }
    // The count of all selectors, not of those written, so a caller with too little room can tell.
    if (oActualSelectorCount != nullptr) *oActualSelectorCount = selectors.size();
    if (oIsMutuallyExclusive != nullptr) *oIsMutuallyExclusive = type != nullptr && type->exclusive;
    return OSStatus{noErr};
  });
}

// A type or selector the font does not offer is a bad argument; one it
// offers without naming it has no name.
OSStatus ATSUGetFontFeatureNameCode(ATSUFontID iFont, ATSUFontFeatureType iType,
                                    ATSUFontFeatureSelector iSelector, FontNameCode* oNameCode) {
  if (oNameCode == nullptr) return paramErr;
  return withOfferedFeatures("ATSUGetFontFeatureNameCode", iFont, [&](const auto& types) {
    const OfferedFeatureType* type = findType(types, iType);
    // The returns spell out OSStatus because a lambda without a declared return type needs the
    // same type from each of them.
    if (type == nullptr) return OSStatus{paramErr};
    // Starts as the type's own name, which is the answer when the caller passes kATSUNoSelector.
    std::optional<unsigned> name = type->nameId;
    if (iSelector != kATSUNoSelector) {
      const auto selector = std::find_if(
          type->selectors.begin(), type->selectors.end(),
          [&](const OfferedSelector& offered) { return offered.selector == iSelector; });
      if (selector == type->selectors.end()) return OSStatus{paramErr};
      // The selector's name replaces the type's entirely; there is no falling back to the type's
      // name.
      name = selector->nameId;
    }
    // On this and the other error paths the caller's name code is left as it was.
    if (!name) return OSStatus{kATSUNoFontNameErr};
    *oNameCode = *name;
    return OSStatus{noErr};
  });
}

}  // extern "C"
