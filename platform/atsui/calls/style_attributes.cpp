// Setting and reading a style's attributes.
#include <utility>
#include <vector>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeStyles.h>
#include <PlatformTestControls.h>

#include "atsui/status.h"
#include "atsui/styles/attribute_table.h"
#include "atsui/styles/style_values.h"
#include "framework/allocation_failures.h"

using namespace platform::atsui;

extern "C" {

// All or nothing: every triple is checked before any is stored.
OSStatus ATSUSetAttributes(ATSUStyle iStyle, ItemCount iAttributeCount,
                           const ATSUAttributeTag iTag[], const ByteCount iValueSize[],
                           const ATSUAttributeValuePtr iValue[]) {
  if (OSStatus forced = PlatformForcedStatus("ATSUSetAttributes")) return forced;
  if (!isLiveStyle(iStyle)) return kATSUInvalidStyleErr;
  // Comes after the style check, so a dead style is reported even when there is nothing to set,
  // and before the pointer checks, so null arrays are fine with a count of 0.
  if (iAttributeCount == 0) return noErr;
  if (iTag == nullptr || iValueSize == nullptr || iValue == nullptr) return paramErr;
  return platform::statusOrMemFull([&]() -> OSStatus {
    std::vector<StagedTag> staged;
    // Checking and copying the values happens into staged, outside the style; a refusal returns
    // with the style unchanged.
    if (OSStatus refused = stageTags(styleAttributes(), TagScope::Style, iAttributeCount, iTag,
                                     iValueSize, iValue, &staged)) {
      return refused;
    }
    return changingStyle(iStyle, [&](StyleState& state) {
      // Attributes not named keep their values. Entries are stored in order, so if staged holds
      // the same tag twice, the later value stands.
      for (StagedTag& attribute : staged) {
        state.attributes[attribute.first] = std::move(attribute.second);
      }
      return OSStatus{noErr};
    });
  });
}

// Reads one value in up to two calls: a null oValue asks for the size only, and a second call with
// enough room gets the bytes. The status tells whether the value was set on the style.
OSStatus ATSUGetAttribute(ATSUStyle iStyle, ATSUAttributeTag iTag, ByteCount iExpectedValueSize,
                          ATSUAttributeValuePtr oValue, ByteCount* oActualValueSize) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetAttribute")) return forced;
  AttributeValue value;
  if (OSStatus failed = effectiveAttribute(iStyle, iTag, &value)) return failed;
  // Written before the room is checked, so a caller refused for size learns what is needed: a
  // 4-byte value with room for 2 gives kATSUInvalidAttributeSizeErr, an actual size of 4 and an
  // untouched oValue. More room than needed is accepted.
  if (oActualValueSize != nullptr) *oActualValueSize = value.bytes.size();
  if (oValue != nullptr) {
    if (iExpectedValueSize < value.bytes.size()) return kATSUInvalidAttributeSizeErr;
    std::copy(value.bytes.begin(), value.bytes.end(), static_cast<uint8_t*>(oValue));
  }
  // By now size and bytes have been delivered, so kATSUNotSetErr comes with a usable value and is
  // not a failed read.
  return okOr(value.isSet, kATSUNotSetErr);
}

// The set attributes only, in tag order; count-only with a null array.
OSStatus ATSUGetAllAttributes(ATSUStyle iStyle, ATSUAttributeInfo oAttributeInfoArray[],
                              ItemCount iTagValuePairArraySize, ItemCount* oTagValuePairCount) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetAllAttributes")) return forced;
  if (oTagValuePairCount == nullptr) return paramErr;
  return readingStyle(iStyle, [&](const StyleState& state) {
    ItemCount written = 0;
    for (const auto& [tag, value] : state.attributes) {
      // Stops before writing past the array. The count below is still the full number: 5
      // attributes with room for 2 fill two entries and answer 5.
      if (oAttributeInfoArray == nullptr || written == iTagValuePairArraySize) break;
      oAttributeInfoArray[written++] = ATSUAttributeInfo{tag, value.size()};
    }
    *oTagValuePairCount = state.attributes.size();
    return OSStatus{noErr};
  });
}

// A tag that is not set is no error; the attributes go back to their defaults.
OSStatus ATSUClearAttributes(ATSUStyle iStyle, ItemCount iTagCount, const ATSUAttributeTag iTag[]) {
  if (OSStatus forced = PlatformForcedStatus("ATSUClearAttributes")) return forced;
  if (!isLiveStyle(iStyle)) return kATSUInvalidStyleErr;
  if (iTagCount == 0) return noErr;
  // kATSUClearAll needs no tag array, so null is allowed with it.
  if (iTagCount != kATSUClearAll && iTag == nullptr) return paramErr;
  return changingStyle(iStyle, [&](StyleState& state) {
    // The marker is no length and has to be told apart before the loop, which would otherwise run
    // far past the tags given.
    if (iTagCount == kATSUClearAll) {
      state.attributes.clear();
    } else {
      for (ItemCount i = 0; i < iTagCount; ++i) state.attributes.erase(iTag[i]);
    }
    return OSStatus{noErr};
  });
}

}  // extern "C"
