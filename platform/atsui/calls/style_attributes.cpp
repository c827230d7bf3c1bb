// Setting and reading a style's attributes.
#include <new>
#include <utility>
#include <vector>

#include <ApplicationServices/ATSErrors.h>
#include <ApplicationServices/ATSUnicodeStyles.h>
#include <PlatformTestControls.h>

#include "atsui/status.h"
#include "atsui/styles/attribute_checks.h"
#include "atsui/styles/style_values.h"

using namespace platform::atsui;

namespace {

using Staged = std::pair<ATSUAttributeTag, AttributeBytes>;

// The bytes a style keeps for one triple, or the status that refuses it.
OSStatus stage(ATSUAttributeTag tag, ByteCount size, const void* value, Staged* staged) {
  const auto* bytes = static_cast<const uint8_t*>(value);
  if (isApplicationTag(tag)) {
    if (value == nullptr && size != 0) return paramErr;
    *staged = Staged(tag, AttributeBytes(bytes, bytes + size));
    return noErr;
  }
  const PublishedAttribute* attribute = findStyleAttribute(tag);
  if (attribute == nullptr) return kATSUInvalidAttributeTagErr;
  if (size < attribute->size) return kATSUInvalidAttributeSizeErr;
  if (value == nullptr) return paramErr;
  if (OSStatus refused = checkAttributeValue(*attribute, value)) return refused;
  // A larger buffer is accepted; the attribute is its first bytes.
  *staged = Staged(tag, AttributeBytes(bytes, bytes + attribute->size));
  return noErr;
}

OSStatus stageAll(ItemCount count, const ATSUAttributeTag tags[], const ByteCount sizes[],
                  const ATSUAttributeValuePtr values[], std::vector<Staged>* staged) {
  staged->resize(count);
  for (ItemCount i = 0; i < count; ++i) {
    if (OSStatus refused = stage(tags[i], sizes[i], values[i], &(*staged)[i])) return refused;
  }
  return noErr;
}

}  // namespace

extern "C" {

// All or nothing: every triple is checked before any is stored.
OSStatus ATSUSetAttributes(ATSUStyle iStyle, ItemCount iAttributeCount,
                           const ATSUAttributeTag iTag[], const ByteCount iValueSize[],
                           const ATSUAttributeValuePtr iValue[]) {
  if (OSStatus forced = PlatformForcedStatus("ATSUSetAttributes")) return forced;
  if (!isLiveStyle(iStyle)) return kATSUInvalidStyleErr;
  if (iAttributeCount == 0) return noErr;
  if (iTag == nullptr || iValueSize == nullptr || iValue == nullptr) return paramErr;
  try {
    std::vector<Staged> staged;
    if (OSStatus refused = stageAll(iAttributeCount, iTag, iValueSize, iValue, &staged)) {
      return refused;
    }
    return changingStyle(iStyle, [&](StyleState& state) {
      for (Staged& attribute : staged) {
        state.attributes[attribute.first] = std::move(attribute.second);
      }
      ++state.revision;
      return noErr;
    });
  } catch (const std::bad_alloc&) {
    return memFullErr;
  }
}

OSStatus ATSUGetAttribute(ATSUStyle iStyle, ATSUAttributeTag iTag, ByteCount iExpectedValueSize,
                          ATSUAttributeValuePtr oValue, ByteCount* oActualValueSize) {
  if (OSStatus forced = PlatformForcedStatus("ATSUGetAttribute")) return forced;
  AttributeValue value;
  if (OSStatus failed = effectiveAttribute(iStyle, iTag, &value)) return failed;
  if (oActualValueSize != nullptr) *oActualValueSize = value.bytes.size();
  if (oValue != nullptr) {
    if (iExpectedValueSize < value.bytes.size()) return kATSUInvalidAttributeSizeErr;
    std::copy(value.bytes.begin(), value.bytes.end(), static_cast<uint8_t*>(oValue));
  }
  return okOr(value.isSet, kATSUNotSetErr);
}

}  // extern "C"
